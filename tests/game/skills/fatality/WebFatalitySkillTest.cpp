// The knee finish and the web flip strike on the real hero and a dummy (content/skills/
// hero_knee_finish.json and hero_web_flip_strike.json, the hero's "Fatality" clips): who can be
// the victim, the clips and the hits of a whole use, the web and its impact, and what an
// interruption leaves behind.

#include <gtest/gtest.h>

#include "game/skills/fatality/KneeFinishSkill.h"
#include "game/skills/fatality/WebFlipStrikeSkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/fatality/FatalityTestSupport.h"

namespace {

using namespace fatality_test;

// Runs the two web fatalities on a real hero and dummy: first which victims make each skill
// available, then whole uses, then special cases and interrupts. A whole use goes through Run,
// whose Timeline collects the clips played, the hits received and the end status, while a
// per-frame callback samples what the end result no longer shows. Webs are recorded rather than
// simulated, so a test compares the shots in RecordingWebs with the webs let go. Each case builds
// its own FatalityWorld, so no position, state or web carries over from the case before.
TEST(WebFatalitySkillTest, OnlyAStandingEnemyInFrontCanBeTheVictim) {
  struct Case {
    const char* name;
    engine::Vector3 at;
    UNITSTATE state;
    bool invulnerable;
    bool knee;
    bool flip;
  };
  // The hero faces negative x, so CloseX (-0.65) is in front of him and -CloseX behind. Two rows
  // tell the skills apart: at x -3 only the flip is available, and an invulnerable victim is
  // refused by the flip but accepted by the knee.
  const Case cases[] = {
      {"standing in reach", {CloseX, 0, 0}, UNITSTATE::IDLE, false, true, true},
      {"reeling from a hit", {CloseX, 0, 0}, UNITSTATE::HIT, false, true, true},
      {"behind", {-CloseX, 0, 0}, UNITSTATE::IDLE, false, false, false},
      {"in the air", {CloseX, 1.5f, 0}, UNITSTATE::IDLE, false, false, false},
      {"beyond the knee's reach, in the web's", {-3, 0, 0}, UNITSTATE::IDLE, false, false, true},
      {"knocked down", {CloseX, 0, 0}, UNITSTATE::KNOCKDOWN, false, false, false},
      {"lying", {CloseX, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED, false, false, false},
      {"hit on the ground", {CloseX, 0, 0}, UNITSTATE::GROUNDHIT, false, false, false},
      {"dead", {CloseX, 0, 0}, UNITSTATE::DEATH, false, false, false},
      {"invulnerable", {CloseX, 0, 0}, UNITSTATE::IDLE, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FatalityWorld f({c.at});
    DummyEnemy* dummy = f.m.dummy();
    dummy->State()->State(c.state);
    // With gravity left on, the raised dummy could start falling during the step below, and the
    // row would no longer test a victim in the air.
    if (c.at.y > 0) dummy->Movement()->Gravity(false);
    if (c.invulnerable) {
      auto decorator = std::make_shared<UpdateStatsDecorator>(
          std::vector<StatOperationModel>{StatOperationModel{StatsUtility::INVULNERABLE, StatOperation::Plus, 1}});
      dummy->StatsManager()->ChangeableStats.AddDecoratorAtEnd(decorator);
      // The world shares ownership of the decorator, which therefore outlives this block and is
      // still there when the skills are asked.
      f.m.decorators.push_back(decorator);
    }
    // State, gravity and stats are all set before this step, so both checks see a world that has
    // run a frame with them.
    f.m.w.Steps(1);
    EXPECT_EQ(f.m.AddContent("hero_knee_finish")->IsAvailable(), c.knee);
    EXPECT_EQ(f.m.AddContent("hero_web_flip_strike")->IsAvailable(), c.flip);
  }
}

// Each state of a chain starts when the previous one's clip has run out, up to a frame later.
void ExpectStatesInTurn(const std::vector<Played>& played, const std::vector<float>& expected) {
  // The loop indexes both lists, so the sizes must match first. A failed ASSERT here leaves only
  // this helper; the calling test goes on.
  ASSERT_EQ(played.size(), expected.size());
  // Half the allowed delay moves the centre and the other half widens the band, so state i may
  // start from one frame early to i + 1 frames late. For i = 4 the centre is 2 frames late and the
  // band 3 frames either way: -1 to +5.
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(played[i].at - played[0].at, expected[i] + i * Frame / 2, (i / 2.0f + 1) * Frame + 1e-3f)
        << played[i].clip;
}

// One whole use: the clips, the web, the hits the victim took and where the hero ended.
struct UseCase {
  const char* name;
  const char* model;
  std::vector<std::string> clips;
  // Start times counted from the first clip, not lengths: 0.4 then 0.85 means the second clip runs
  // for 0.45 s.
  std::vector<float> clipTimes;
  // The victim's hits in order: reaction, disableDeath, disableControlDistance, duration.
  struct HitRow {
    ReactionType reaction;
    bool disableDeath;
    bool disableControlDistance;
    float duration;
  };
  // The first row is the web's impact and the later ones are the strikes, matched by index against
  // the hits received.
  std::vector<HitRow> hits;
  float endsAt;
  float jumpOffsetX;  // kept from the victim beyond the two capsules
};

TEST(WebFatalitySkillTest, AUseWebsTheVictimThenStrikesAndLeavesTheHeroReady) {
  const UseCase cases[] = {
      {"knee finish",
       "hero_knee_finish",
       {"KneePrepare", "KneeJump", "KneeStrike", "KneeLand", "KneeGetUp"},
       {0, 0.4f, 0.85f, 1.35f, 1.75f},
       {{ReactionType::Default, false, true, 4}, {ReactionType::HitKnockdown, true, false, 0}},
       2.05f,
       0.1f},
      {"web flip strike",
       "hero_web_flip_strike",
       {"FlipShoot", "FlipPull", "FlipJump", "FlipStrike"},
       {0, 0.4f, 0.8f, 1.25f},
       {{ReactionType::Default, true, true, 4},
        {ReactionType::Default, true, true, 0},
        {ReactionType::HitAndStandUp, true, true, 0}},
       2.05f,
       0},
  };
  for (const UseCase& c : cases) {
    SCOPED_TRACE(c.name);
    FatalityWorld f;
    auto* skill = dynamic_cast<WebFatalitySkill*>(f.m.AddContent(c.model));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->Type(), SkillType::Fatality);
    ASSERT_TRUE(skill->IsAvailable());
    DummyEnemy* victim = f.m.dummy();
    bool victimWasHit = false, heroWasHit = false;
    // With the capsules just touching, the centres are the sum of the two radii apart. The hero
    // comes from the larger x, so the gap is added to the victim's x, and the knee keeps a further
    // 0.1.
    const float gap = f.m.hero->CapsuleScaledRadius() + victim->CapsuleScaledRadius();
    const float landX = CloseX + gap + c.jumpOffsetX;
    // Starts far above any real distance so that the first frame replaces it. The closest approach
    // over the run is kept because the hero need not still be at the landing point when the run
    // ends.
    float nearestToLanding = 1e9f;
    const Timeline t = f.m.Run(skill, {}, 130, {}, BUTTONSTATE::PRESS, [&](int frame, Timeline&) {
      // HIT is a passing state, so it is latched each frame; reading it after the run could miss
      // it.
      victimWasHit = victimWasHit || victim->State()->State() == UNITSTATE::HIT;
      heroWasHit = heroWasHit || f.m.hero->State()->State() == UNITSTATE::HIT;
      nearestToLanding = std::min(nearestToLanding, std::abs(f.m.hero->transform().position().x - landX));
      if (frame == 40) {
        EXPECT_FALSE(f.m.hero->Movement()->Gravity()) << "no gravity during the move";
      }
    });
    EXPECT_EQ(t.Clips(), c.clips);
    ExpectStatesInTurn(t.played, c.clipTimes);
    EXPECT_EQ(t.end, SkillStatus::Success);
    // Each state can add up to a frame of delay, so the tolerance grows with the chain: 6 frames
    // for the knee's five clips, 5 for the flip's four.
    EXPECT_NEAR(t.endedAt, c.endsAt, (c.clips.size() + 1) * Frame);

    // One web from the hero's right hand to the victim's chest, let go from the hero's end.
    ASSERT_EQ(f.webs->shots.size(), 1u);
    EXPECT_EQ(f.webs->shots[0].spawn, f.m.hero->UnitAnimator()->GetBone(HumanBodyBones::RightHand));
    EXPECT_EQ(f.webs->shots[0].target, victim->UnitAnimator()->GetBone(HumanBodyBones::Chest));
    EXPECT_FLOAT_EQ(f.webs->shots[0].flyDuration, 0.2f);
    ASSERT_EQ(f.webs->despawned.size(), 1u);
    EXPECT_TRUE(f.webs->despawned[0].detachSpawn);
    EXPECT_FALSE(f.webs->despawned[0].detachTarget);

    ASSERT_EQ(t.received[0].size(), c.hits.size());
    // The web flies for 0.2 s, so an impact at 0.35 s puts the shot about 0.15 s into the first
    // clip.
    EXPECT_NEAR(t.received[0][0].at - t.played[0].at, 0.35f, 2 * Frame) << "the impact follows the web's flight";
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      SCOPED_TRACE(i);
      const DamageObject& hit = *t.received[0][i].hit;
      EXPECT_EQ(hit.overridedData.reaction, c.hits[i].reaction);
      EXPECT_EQ(hit.overridedData.disableDeath, c.hits[i].disableDeath);
      EXPECT_EQ(hit.overridedData.disableControlDistance, c.hits[i].disableControlDistance);
      EXPECT_FLOAT_EQ(hit.overridedData.duration, c.hits[i].duration);
      EXPECT_EQ(hit.skillInvoker, SkillType::Fatality);
      EXPECT_EQ(hit.Inflictor(), f.m.hero);
    }
    EXPECT_TRUE(victimWasHit) << "the web's impact puts the victim in HIT";
    EXPECT_FALSE(heroWasHit) << "not the hero";
    // The leap lands beside the victim, on the hero's side.
    EXPECT_LT(nearestToLanding, 0.02f);
    EXPECT_EQ(f.m.hero->State()->State(), UNITSTATE::IDLE);
    EXPECT_TRUE(f.m.hero->Movement()->Gravity());
    EXPECT_NEAR(f.m.hero->transform().position().y, 0, 0.05f);
  }
}

TEST(WebFatalitySkillTest, TheKneeLeapsAboveTheVictimsHead) {
  FatalityWorld f;
  auto* skill = f.m.AddContent("hero_knee_finish");
  // Read before the run, since the victim's bones may move once the web and the knee reach him.
  const float head = f.m.dummy()->UnitAnimator()->GetBone(HumanBodyBones::Head)->position().y;
  float highest = 0;
  f.m.Run(skill, {}, 50, {}, BUTTONSTATE::PRESS,
          [&](int, Timeline&) { highest = std::max(highest, f.m.hero->transform().position().y); });
  EXPECT_NEAR(highest, head + 0.2f, 0.05f);
}

TEST(WebFatalitySkillTest, AnInvulnerableVictimIsOnlyStoppedByTheKneesWeb) {
  FatalityWorld f;
  auto* skill = f.m.AddContent("hero_knee_finish");
  // The order matters: the skill is checked on an ordinary victim, and the invulnerability comes
  // between that check and the web's impact.
  ASSERT_TRUE(skill->IsAvailable());
  auto decorator = std::make_shared<UpdateStatsDecorator>(
      std::vector<StatOperationModel>{StatOperationModel{StatsUtility::INVULNERABLE, StatOperation::Plus, 1}});
  f.m.dummy()->StatsManager()->ChangeableStats.AddDecoratorAtEnd(decorator);
  f.m.decorators.push_back(decorator);
  // Thirty frames take in the impact, which the interrupt cases below find already landed by frame
  // 24.
  const Timeline t = f.m.Run(skill, {}, 30);
  EXPECT_TRUE(t.received[0].empty()) << "no web hit";
  EXPECT_NE(f.m.dummy()->State()->State(), UNITSTATE::HIT);
}

TEST(WebFatalitySkillTest, AnInterruptLetsTheWebGoAndCancelsItsImpact) {
  struct Case {
    const char* name;
    const char* model;
    // The web is out by frame 12 but has not arrived, and by frame 24 it has, so the two values
    // fall on either side of the impact.
    int interruptAfter;  // frames
    std::size_t hitsBefore;
  };
  const Case cases[] = {{"knee, web in flight", "hero_knee_finish", 12, 0},
                        {"knee, after the impact", "hero_knee_finish", 24, 1},
                        {"flip, web in flight", "hero_web_flip_strike", 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FatalityWorld f;
    auto* skill = dynamic_cast<WebFatalitySkill*>(f.m.AddContent(c.model));
    // Hits are told apart by pointer: if LastHit still holds this same object at the end, no new
    // hit arrived.
    DamageObjectPtr before = combat_test::CombatTestWorld::Hub(f.m.dummy())->LastHit.dmg;
    skill->Use();
    f.m.w.Steps(c.interruptAfter);
    ASSERT_TRUE(skill->HasWeb());
    EXPECT_EQ(skill->IsImpactPending(), c.hitsBefore == 0);
    skill->Interrupt();
    // One shot less one despawn. The count is unsigned, so a web let go twice would wrap to a huge
    // number and fail here too.
    EXPECT_EQ(f.webs->Out(), 0u) << "let go at the end";
    EXPECT_FALSE(skill->HasWeb());
    EXPECT_FALSE(skill->IsImpactPending());
    // Runs well past the moment the impact was due (12 + 30 = 42 frames), so a hit that was still
    // scheduled would show up.
    f.m.w.Steps(30);
    const bool hit = combat_test::CombatTestWorld::Hub(f.m.dummy())->LastHit.dmg != before;
    EXPECT_EQ(hit, c.hitsBefore > 0) << "no impact after the interrupt";
    EXPECT_EQ(f.m.hero->State()->State(), UNITSTATE::IDLE);
    EXPECT_TRUE(f.m.hero->Movement()->Gravity());
  }
}

}  // namespace
