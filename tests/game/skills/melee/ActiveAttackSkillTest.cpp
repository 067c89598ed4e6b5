// The melee combo on the real hero and dummy: which attacks play for a script of presses and
// when, the hits each sends, kills and finishing blows, the hit wait, the hit box that
// reaches several units, the enemy's variant, the model's content form and its errors.
//
// The hero's clips (content/animators/hero.json): Attack 0 and 1 last 0.5 s with "check4Hit"
// at 0.22 and 0.24, Attack 2 lasts 0.6 s ("check4Hit" at 0.28), Attack 3 lasts 0.7 s with the
// hit box on from 0.25 to 0.4; Hit 0 lasts 0.5 s without events. Frames are 0.02 s.

#include <gtest/gtest.h>
#include "engine/core/BuildInfo.h"

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageCatalogue.h"
#include "game/combat/LongAttackController.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/ActiveSkillsManager.h"
#include "game/skills/melee/ActiveAttackSkill.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/skills/melee/BotActiveAttackSkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/SkillTestSupport.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

using namespace game;

using namespace melee_test;

namespace {

}  // namespace

// ---- presses and what plays ------------------------------------------------------------------

TEST(ActiveAttackSkillTest, PressScriptsDecideWhichAttacksPlay) {
  using Clips = std::vector<std::string>;
  struct Row {
    const char* name;
    // A factory and not a finished model, because the model is built through the world and each
    // row gets its own.
    std::function<std::shared_ptr<AttackSkillModel>(MeleeWorld&)> model;
    // Frame numbers of the run, at 0.02 s each: 5 is 0.1 s and falls in the first attack, 30 is
    // 0.6 s and falls in the second.
    std::set<int> presses;
    BUTTONSTATE phase;
    Clips clips;
    std::vector<float> starts;  // seconds after the first clip
    float end;                  // seconds after the first clip when the skill completes
  };
  auto content = [](MeleeWorld& m) { return m.HeroCombo(); };
  // The times follow from the clip lengths. Three attacks start at 0, 0.5 and 1.0 and end at 1.0 +
  // 0.6 = 1.6. Frame 24 is 0.48 s, just inside the first clip's 0.5 s, while frame 40 is 0.8 s,
  // when a combo without an earlier press is already over.
  const std::vector<Row> rows = {
      {"a press in each window plays the whole combo", content, {5, 30}, BUTTONSTATE::PRESS,
       Clips{"Attack_0", "Attack_1", "Attack_2"}, {0, 0.5f, 1.0f}, 1.6f},
      {"no press ends after the first attack", content, {}, BUTTONSTATE::PRESS, Clips{"Attack_0"}, {0}, 0.5f},
      {"a press in the first window only", content, {5}, BUTTONSTATE::PRESS, Clips{"Attack_0", "Attack_1"}, {0, 0.5f},
       1.0f},
      {"a press late in the window still counts", content, {24}, BUTTONSTATE::PRESS, Clips{"Attack_0", "Attack_1"},
       {0, 0.5f}, 1.0f},
      {"a press after the combo ended changes nothing", content, {40}, BUTTONSTATE::PRESS, Clips{"Attack_0"}, {0}, 0.5f},
      {"a press of another phase is ignored", content, {5, 30}, BUTTONSTATE::RELEASE, Clips{"Attack_0"}, {0}, 0.5f},
      {"an attack marked to follow needs no press",
       [](MeleeWorld& m) {
         // Only the middle attack carries the flag, yet with no press at all both steps happen,
         // into it and out of it.
         return m.Model({Hit("hero_jab"), Hit("hero_hook", {"Attack", 1}, [](DamageObject& h) { h.data.isAutoAttackNext = true; }),
                         Hit("hero_uppercut")});
       },
       {}, BUTTONSTATE::PRESS, Clips{"Attack_0", "Attack_1", "Attack_2"}, {0, 0.5f, 1.0f}, 1.6f},
      {"continueFirstAttack plays two on one press",
       [](MeleeWorld& m) {
         // The flag carries the combo over its first step only: the third attack still wants a
         // press, so the skill ends after two clips at 0.5 + 0.5 = 1.0.
         return m.Model({Hit("hero_jab"), Hit("hero_hook"), Hit("hero_uppercut")},
                        [](AttackSkillModel& a) { a.continueFirstAttack = true; });
       },
       {}, BUTTONSTATE::PRESS, Clips{"Attack_0", "Attack_1"}, {0, 0.5f}, 1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new world for each row keeps the cooldown, the dummy's health and the combo index of one
    // row out of the next.
    MeleeWorld m;
    std::shared_ptr<AttackSkillModel> model = r.model(m);
    ASSERT_NE(model, nullptr);
    ActiveAttackSkill* skill = m.Add(model);
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->IsAvailable());
    const Timeline t = m.Run(skill, r.presses, 120, {}, r.phase);
    EXPECT_EQ(t.Clips(), r.clips);
    ExpectTimes(t.played, r.starts);
    // received is indexed by watched unit. With no units named in Run these are the dummies, so 0
    // is the only dummy here.
    EXPECT_EQ(t.received[0].size(), r.clips.size()) << "one hit per attack";
    EXPECT_EQ(t.end, SkillStatus::Success);
    // A wrong clip list above does not stop the test, so an empty timeline has to be kept from
    // played[0].
    if (!t.played.empty()) {
      EXPECT_NEAR(t.endedAt - t.played[0].at, r.end, Frame + 1e-3f);
    }
    EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
    // The index must be back at the start, or the next use would begin in the middle of the combo.
    EXPECT_EQ(skill->CurrentAttackIndex(), 0);
  }
}

TEST(ActiveAttackSkillTest, TheHerosFullComboKnocksTheDummyDownWithItsLastHit) {
  MeleeWorld m;
  ActiveAttackSkill* skill = m.Add(m.HeroCombo());
  std::vector<UNITSTATE> dummyStates;
  const Timeline t = m.Run(skill, {5, 30}, 120, {}, BUTTONSTATE::PRESS, [&](int, Timeline& tl) {
    // The callback runs during the whole combo, so a knockdown caused by the first or second hit
    // is caught in the frame it shows, not just at the end.
    if (tl.received[0].size() < 3) {
      EXPECT_NE(m.dummy()->State()->State(), UNITSTATE::KNOCKDOWN);
    }
    // States are collected because the run goes on for 2.4 s, long after the last hit at about
    // 1.28 s, and the dummy may have left KNOCKDOWN by then.
    dummyStates.push_back(m.dummy()->State()->State());
  });
  ASSERT_EQ(t.received[0].size(), 3u);
  // The first two hits must carry no mark of the last one: a knockdown here would put the dummy on
  // the ground before the combo is through.
  for (int i = 0; i < 2; ++i) {
    const DamageObject& hit = *t.received[0][i].hit;
    EXPECT_FALSE(hit.overridedData.isLast) << i;
    EXPECT_FALSE(hit.overridedData.comboIsFull) << i;
    EXPECT_FALSE(hit.data.knockDown) << i;
    EXPECT_EQ(hit.Inflictor(), m.hero);
    EXPECT_EQ(hit.Skill().get(), skill);
    EXPECT_EQ(hit.skillInvoker, SkillType::Attack);
    EXPECT_EQ(hit.priority, 1) << "the skill's break priority";
  }
  const DamageObject& last = *t.received[0][2].hit;
  EXPECT_TRUE(last.overridedData.isLast);
  EXPECT_TRUE(last.overridedData.comboIsFull);
  EXPECT_TRUE(last.data.knockDown);
  EXPECT_NE(std::find(dummyStates.begin(), dummyStates.end(), UNITSTATE::KNOCKDOWN), dummyStates.end())
      << "the dummy leaves IDLE for KNOCKDOWN";
}

TEST(ActiveAttackSkillTest, TheHerosLastRegularHitKnocksDownEvenWhenItsAttackDoesNot) {
  MeleeWorld m;
  // The hook is not configured to knock down, so the knockdown seen on the second hit can only
  // come from the skill, which adds it to the hero's last hit.
  ActiveAttackSkill* skill = m.Add(m.Model({Hit("hero_jab"), Hit("hero_hook")}));
  const Timeline t = m.Run(skill, {5}, 80);
  ASSERT_EQ(t.received[0].size(), 2u);
  EXPECT_FALSE(t.received[0][0].hit->data.knockDown);
  EXPECT_TRUE(t.received[0][1].hit->data.knockDown);
  EXPECT_TRUE(t.received[0][1].hit->overridedData.comboIsFull);
  // The catalogue entry serves other users of the hook as well. If the skill wrote the knockdown
  // into it, a hook in the middle of another combo would knock down too.
  EXPECT_FALSE(DamageCatalogue::Default().Get("hero_hook")->data.knockDown) << "the configured hit is untouched";
}

TEST(ActiveAttackSkillTest, OnlyTheLastPreparedHitCarriesTheComboFocusBonus) {
  {
    SCOPED_TRACE("check4Hit");
    MeleeWorld m;
    // The stat adds half to the focus of the hit it applies to, as a factor of 1 + 0.5.
    m.hero->StatsManager()->ChangeableStats.AddStat(Stat(StatsUtility::ATTACK_POWER_COMBO_BONUS_SCALER, 0.5f));
    ActiveAttackSkill* skill = m.Add(m.HeroCombo());
    const Timeline t = m.Run(skill, {5, 30}, 120);
    ASSERT_EQ(t.received[0].size(), 3u);
    // Had the bonus reached the jab, its focus would be 3 x 1.5 = 4.5, cut to 4. A plain 3 shows
    // that it did not.
    EXPECT_EQ(t.received[0][0].hit->data.focus, 3);
    EXPECT_EQ(t.received[0][1].hit->data.focus, 3);
    EXPECT_EQ(t.received[0][2].hit->data.focus, 7) << "5 x 1.5 truncated";
  }
  {
    SCOPED_TRACE("the hit box");
    MeleeWorld m;
    // Attack 3 strikes through a hit box that stays on for a while, not through a "check4Hit"
    // event, and this controller has to be on the hero for such a clip to hit.
    LongAttackController::AddTo(*m.hero);
    m.hero->StatsManager()->ChangeableStats.AddStat(Stat(StatsUtility::ATTACK_POWER_COMBO_BONUS_SCALER, 0.5f));
    ActiveAttackSkill* skill = m.Add(m.Model({Hit("hero_jab"), Hit("hero_hook", {"Attack", 3})}));
    const Timeline t = m.Run(skill, {5}, 100);
    ASSERT_EQ(t.Clips(), (std::vector<std::string>{"Attack_0", "Attack_3"}));
    ASSERT_EQ(t.received[0].size(), 2u);
    // This is the last attack, but its hit does not take the path that adds the bonus: 3 x 1.5
    // would give 4 after truncation. It is still marked as the last hit, so the two properties are
    // independent.
    EXPECT_EQ(t.received[0][1].hit->data.focus, 3) << "the box's hit is the attack as configured";
    EXPECT_TRUE(t.received[0][1].hit->overridedData.isLast);
  }
}

// ---- hits that do not come, and hits that reach many ----------------------------------------

TEST(ActiveAttackSkillTest, AnAttackWithoutAHitLeadsOnAfterTheHitWaitAndPlaysAgain) {
  // The combo moves to its next attack on a reported hit, not on the press alone. Without a hit
  // the press is still honoured, but the index stays, so the same attack plays a second time and
  // the hook is not reached.
  MeleeWorld m;
  // Hit 0 is a clip without events: its hit is never reported.
  ActiveAttackSkill* skill = m.Add(m.Model({Hit("hero_jab", {"Hit", 0}), Hit("hero_hook")}));
  const Timeline t = m.Run(skill, {5}, 120);
  ASSERT_EQ(t.Clips(), (std::vector<std::string>{"Hit_0", "Hit_0"})) << "the same attack again";
  // 0.5 s of clip, then the hit wait: frames of 0.02 s until more than 0.15 s passed.
  ExpectTimes(t.played, {0, 0.66f});
  // Each round takes 0.5 s plus eight frames, because seven frames are only 0.14 s and eight are
  // 0.16 s. The second round has no press, so the skill ends after 2 x 0.66 = 1.32 s.
  EXPECT_NEAR(t.endedAt - t.played[0].at, 1.32f, Frame + 1e-3f);
  EXPECT_TRUE(t.received[0].empty());
}

TEST(ActiveAttackSkillTest, AHitBoxReachingSeveralUnitsAdvancesTheComboOnce) {
  MeleeWorld m({{-1.2f, 0, -0.7f}, {-1.2f, 0, 0}, {-1.2f, 0, 0.7f}});
  LongAttackController::AddTo(*m.hero);
  // The collider is replaced so that one sweep takes in all three dummies, which stand 0.7 apart
  // in z.
  DamageObjectPtr sweep = Hit("hero_jab", {"Attack", 3}, [](DamageObject& h) { h.collider = DamageCollider(1.5f, 1, 1); });
  ActiveAttackSkill* skill = m.Add(m.Model({sweep, Hit("hero_jab"), Hit("hero_hook")}));
  const Timeline t = m.Run(skill, {5}, 100);
  // One sweep sends three hits. If each of them moved the index, the combo of three attacks would
  // run past its end and the jab would not play. The single press leads to the jab, and the hook
  // has none.
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Attack_3", "Attack_0"})) << "the sweep, then the jab";
  for (std::size_t i = 0; i < 3; ++i) {
    // One hit from the sweep and one from the jab for each dummy: the box stays on for several
    // frames but must not strike the same unit again.
    ASSERT_EQ(t.received[i].size(), 2u) << "dummy " << i;
    EXPECT_EQ(t.received[i][0].hit->attackTrigger.parameterValue, 3) << "the box's hit";
  }
  EXPECT_EQ(t.end, SkillStatus::Success);
}

TEST(ActiveAttackSkillTest, TheTargetFoundAtTheTestIsHitOutsideTheBoxOnlyWhileFaced) {
  for (const bool turnAway : {false, true}) {
    SCOPED_TRACE(turnAway ? "turned away" : "faced");
    // Out of the jab's box (it reaches x = -1.1) but in the finder's reach.
    MeleeWorld m({{-1.65f, 0, 0}});
    ActiveAttackSkill* skill = m.Add(m.HeroCombo());
    // The availability test stores the dummy as the current target, and that stored target is what
    // lets a hit land outside the jab's box.
    ASSERT_TRUE(skill->IsAvailable());
    ASSERT_EQ(skill->CurrentTarget(), m.dummy());
    const Timeline t = m.Run(skill, {}, 40, {}, BUTTONSTATE::PRESS, [&](int f, Timeline&) {
      // Frame 5 is 0.1 s, before the hit event at 0.22 s. Left is toward larger x, away from the
      // dummy, so facing must be judged when the hit comes and not when the attack starts.
      if (turnAway && f == 5) m.hero->Movement()->SetDirection(DIRECTION::Left);
    });
    EXPECT_EQ(t.received[0].size(), turnAway ? 0u : 1u);
    EXPECT_EQ(skill->CurrentTarget(), nullptr) << "forgotten at the end";
  }
}

// ---- kills -----------------------------------------------------------------------------------

TEST(ActiveAttackSkillTest, AKillSkipsToOneFinishingBlowAndEndsWithTheShortCooldown) {
  // Two dummies side by side: the first dies on the second attack, the second takes the
  // finishing blow.
  MeleeWorld m({{-1.2f, 0, -0.4f}, {-1.2f, 0, 0.4f}});
  // The victim is watched through its health, while the expected hits are read from the survivor,
  // which stands in reach of all three blows.
  DummyEnemy* victim = m.dummies[0];
  // The kill comes on index 1. Index 2 is skipped because it is not marked as final, index 3
  // plays, and index 4 is left out. Index 3 uses clip 2, which no other entry has, so the clip
  // list shows which one was chosen.
  ActiveAttackSkill* skill = m.Add(m.Model({
      Hit("hero_jab", {"Attack", 0}),
      Hit("hero_hook", {"Attack", 1}),
      Hit("hero_jab", {"Attack", 0}),
      Hit("hero_hook", {"Attack", 2}, [](DamageObject& h) { h.data.canBeFinal = true; }),
      Hit("hero_hook", {"Attack", 1}),
  }));
  std::shared_ptr<IActiveSkill> follow = m.Scripted();
  float cooldownAtEnd = -1;
  const Timeline t = m.Run(skill, {5, 30, 60}, 140, {}, BUTTONSTATE::PRESS, [&](int, Timeline& tl) {
    // The health is cut to 1 once the second clip plays, so that the hook kills whatever its
    // damage. The test for more than 1 keeps a victim already at 0 from being raised to 1 again.
    if (tl.played.size() == 2 && victim->Health()->CurrentHp() > 1) victim->Health()->SetCurrentHp(1);
    if (tl.played.size() == 3) skill->AddNextSkillToSequence(follow);  // during the finishing blow
    // The cooldown counts down from the end of the skill, so only the first reading after it is
    // kept. The -1 means not read yet.
    if (tl.endedAt >= 0 && cooldownAtEnd < 0) cooldownAtEnd = skill->Cooldown();
  });
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Attack_0", "Attack_1", "Attack_2"}))
      << "the fourth attack (can be final) plays as the finishing blow";
  ExpectTimes(t.played, {0, 0.5f, 1.0f});
  EXPECT_EQ(t.end, SkillStatus::Success);
  // The finishing blow's 0.6 s, then frames until more than finalAttackDuration passed.
  EXPECT_NEAR(t.endedAt - t.played[2].at, 0.92f, Frame + 1e-3f);
  // One frame of tolerance covers the time that may already have run off the cooldown when it is
  // read.
  EXPECT_NEAR(cooldownAtEnd, ActiveAttackSkill::CooldownAfterKill, Frame + 1e-3f) << "not the model's 5 s";
  EXPECT_NE(follow->Status(), SkillStatus::Running) << "a kill drops the queued skill";
  ASSERT_EQ(t.received[1].size(), 3u);
  const DamageObject& blow = *t.received[1][2].hit;
  // The configured hook does not knock down, so the skill adds this to the finishing blow, as it
  // does to a regular last hit.
  EXPECT_TRUE(blow.data.knockDown);
  EXPECT_TRUE(blow.overridedData.isLast);
  EXPECT_EQ(blow.attackTrigger.parameterValue, 2);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
}

TEST(ActiveAttackSkillTest, AKillOnAKnockdownOrTheLastAttackEndsWithoutAnotherAnimation) {
  struct Row {
    const char* name;
    std::vector<std::function<DamageObjectPtr()>> attacks;
    // A zero-based index, so killOn + 1 is both the number of clips played and the number of hits
    // received.
    std::size_t killOn;  // the attack whose hit kills
  };
  // Both rows kill on index 1 for different reasons. In the first an uppercut is left, but the
  // killing hit already knocks down, so no finishing blow is wanted. In the second no attack is
  // left.
  const std::vector<Row> rows = {
      {"a knockdown before the end",
       {[] { return Hit("hero_jab"); },
        [] { return Hit("hero_hook", {"Attack", 1}, [](DamageObject& h) { h.data.knockDown = true; }); },
        [] { return Hit("hero_uppercut"); }},
       1},
      {"the last attack", {[] { return Hit("hero_jab"); }, [] { return Hit("hero_hook"); }}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    MeleeWorld m;
    std::vector<DamageObjectPtr> attacks;
    for (const auto& make : r.attacks) attacks.push_back(make());
    ActiveAttackSkill* skill = m.Add(m.Model(attacks));
    float cooldownAtEnd = -1;
    const Timeline t = m.Run(skill, {5, 30}, 120, {}, BUTTONSTATE::PRESS, [&](int, Timeline& tl) {
      // When clip killOn has started, the hits before it have landed, so cutting the health to 1
      // now makes exactly that attack the killing one.
      if (tl.played.size() == r.killOn + 1 && m.dummy()->Health()->CurrentHp() > 1) m.dummy()->Health()->SetCurrentHp(1);
      if (tl.endedAt >= 0 && cooldownAtEnd < 0) cooldownAtEnd = skill->Cooldown();
    });
    EXPECT_EQ(t.played.size(), r.killOn + 1) << "nothing plays after the kill";
    ASSERT_EQ(t.received[0].size(), r.killOn + 1);
    EXPECT_LE(m.dummy()->Health()->CurrentHp(), 0);
    EXPECT_EQ(t.end, SkillStatus::Success);
    // The wait is counted from the killing hit and not from the end of its clip. With the hook
    // hitting at 0.5 + 0.24 = 0.74 s, the skill ends near 1.06 s, a little after the clip's own
    // end at 1.0 s.
    EXPECT_NEAR(t.endedAt - t.received[0].back().at, 0.32f, Frame + 1e-3f) << "finalAttackDuration after the kill";
    EXPECT_NEAR(cooldownAtEnd, ActiveAttackSkill::CooldownAfterKill, Frame + 1e-3f);
  }
}

// ---- chaining --------------------------------------------------------------------------------

TEST(ActiveAttackSkillTest, AQueuedSkillEndsTheComboAfterItsAttackAndTakesOver) {
  MeleeWorld m;
  ActiveAttackSkill* skill = m.Add(m.HeroCombo());
  std::shared_ptr<IActiveSkill> follow = m.Scripted();
  const Timeline t = m.Run(skill, {5}, 40, {}, BUTTONSTATE::PRESS, [&](int f, Timeline&) {
    // Frame 10 is 0.2 s, after the press at 0.1 s has already asked for the second attack. The
    // first attack still plays to its end, and only then is the queued skill preferred to the
    // press.
    if (f == 10) skill->AddNextSkillToSequence(follow);
  });
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Attack_0"})) << "the press is overruled by the queued skill";
  EXPECT_EQ(t.end, SkillStatus::Success);
  EXPECT_EQ(follow->Status(), SkillStatus::Running);
  // The combo must not set the hero to IDLE when it ends this way, since the follower is already
  // running and would lose its state.
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::ATTACK) << "the successor's state stands";
}

// ---- the enemy's combo -----------------------------------------------------------------------

TEST(BotActiveAttackSkillTest, TheEnemyPlaysItsWholeComboOnlyAgainstAGroundedTarget) {
  MeleeWorld m;
  // The dummy gets its own skills manager, so here it is the one that attacks and the hero is the
  // target.
  ActiveSkillsManager* enemySkills = MeleeWorld::Equip(m.dummy());
  ActiveAttackSkill* skill =
      m.Add(enemySkills, m.Model({Hit("enemy_punch", {"Attack", 0}), Hit("enemy_punch", {"Attack", 1})}));
  ASSERT_NE(dynamic_cast<BotActiveAttackSkill*>(skill), nullptr) << "an enemy gets the enemy's variant";
  auto* bot = dynamic_cast<BotActiveAttackSkill*>(skill);
  m.w.Steps(2);
  EXPECT_TRUE(bot->IsAvailable());

  m.hero->transform().setPosition({0, 3, 0});
  // The world has to run a frame after the hero is moved before the availability test can see it
  // in the air. The way back down gets five frames below.
  m.w.Steps(1);
  EXPECT_FALSE(bot->CanAttackInAir());
  EXPECT_FALSE(bot->IsAvailable()) << "never against an airborne hero";
  m.hero->transform().setPosition({0, 0, 0});
  m.w.Steps(5);
  ASSERT_TRUE(bot->IsAvailable());

  // The dummy's clips: Attack 0 and 1 last 0.6 s.
  const Timeline t = m.Run(skill, {}, 100, {m.hero});
  // The run was given no presses and told to watch the hero, so received[0] now holds the hits the
  // hero took.
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Attack_0", "Attack_1"})) << "no press needed";
  ExpectTimes(t.played, {0, 0.6f});
  ASSERT_EQ(t.received[0].size(), 2u);
  const DamageObject& last = *t.received[0][1].hit;
  // The enemy's last hit is marked as last, but the knockdown and the full-combo mark that the
  // hero's combo adds are left off.
  EXPECT_TRUE(last.overridedData.isLast);
  EXPECT_FALSE(last.data.knockDown) << "the enemy's last hit keeps the configured values";
  EXPECT_FALSE(last.overridedData.comboIsFull);
  EXPECT_EQ(t.end, SkillStatus::Success);
  EXPECT_EQ(m.dummy()->State()->State(), UNITSTATE::IDLE);
}

// ---- configuration errors --------------------------------------------------------------------

TEST(ActiveAttackSkillTest, ACombolessOrEmptyComboNeverPlays) {
  // The three blocks share one world and one log, which keeps earlier errors. Each block therefore
  // looks for a text of its own, so that an earlier block's error cannot satisfy it.
  MeleeWorld m;
  {
    SCOPED_TRACE("no combo");
    std::shared_ptr<AttackSkillModel> model = m.Model({});
    // A missing combo is a different case from an empty one. It is reported as soon as the skill
    // is added, and the range must still be readable, as (0, 0).
    model->combo = nullptr;
    ActiveAttackSkill* skill = m.Add(model);
    EXPECT_TRUE(m.w.log().Contains(engine::LogType::Error, "has no combo"));
    EXPECT_FALSE(skill->IsAvailable());
    EXPECT_EQ(skill->UsageRange(), engine::Vector2(0, 0));
  }
  {
    SCOPED_TRACE("an empty combo");
    ActiveAttackSkill* skill = m.Add(m.Model({}));
    // Use() is called without asking IsAvailable() first, because the skill itself has to refuse:
    // it logs, fails and leaves the unit in IDLE.
    skill->Use();
    EXPECT_TRUE(m.w.log().Contains(engine::LogType::Error, "error while use attack index:0 attacks count:0"));
    EXPECT_EQ(skill->Status(), SkillStatus::Failed);
    EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
  }
  {
    SCOPED_TRACE("an enemy's empty combo");
    ActiveSkillsManager* enemySkills = MeleeWorld::Equip(m.dummy());
    ActiveAttackSkill* skill = m.Add(enemySkills, m.Model({}));
    skill->Use();
    // The enemy's variant refuses with a message of its own. It reports canAttackInAir True for
    // the empty combo, although a combo of punches answers false.
    EXPECT_TRUE(m.w.log().Contains(
        engine::LogType::Error,
        "Can't start attack in IDLE state, index of attack 0 combo TestCombo playerOnGround True canAttackInAir True"));
    EXPECT_EQ(skill->Status(), SkillStatus::Failed);
    EXPECT_EQ(m.dummy()->State()->State(), UNITSTATE::IDLE);
  }
}

TEST(ActiveAttackSkillTest, DisableOutOfRangeAttackWantsATargetInReach) {
  MeleeWorld m({{-4, 0, 0}});
  // Two skills that differ in one flag face the same distant dummy, so the flag alone explains why
  // only one of them is available. Without it an attack may be started with nobody in reach.
  ActiveAttackSkill* anywhere = m.Add(m.Model({Hit("hero_jab")}));
  ActiveAttackSkill* inReach =
      m.Add(m.Model({Hit("hero_jab")}, [](AttackSkillModel& a) { a.disableOutOfRangeAttack = true; }));
  EXPECT_TRUE(anywhere->IsAvailable());
  EXPECT_FALSE(inReach->IsAvailable());
  m.dummy()->transform().setPosition({-1.2f, 0, 0});
  m.w.Steps(1);
  EXPECT_TRUE(inReach->IsAvailable());
  // The test that finds the skill available also stores the dummy that made it so.
  EXPECT_EQ(inReach->CurrentTarget(), m.dummy());
}

// ---- content ---------------------------------------------------------------------------------

TEST(AttackSkillModelTest, TheContentModelsReadThroughTheRegistryAndFitTheAnimators) {
  MeleeWorld m;
  ASSERT_TRUE(ActiveSkillModelRegistry::Default().Has(AttackSkillModel::TypeName));
  struct Row {
    const char* file;
    AbstractUnit* unit;
    // The expected "Attack" parameter values, in combo order. Their number is also the expected
    // number of attacks.
    std::vector<int> triggers;
    bool enemy;
  };
  for (const Row& r : {Row{"hero_melee_combo.json", m.hero, {0, 1, 2}, false},
                       Row{"enemy_punch.json", m.dummy(), {0}, true}}) {
    SCOPED_TRACE(r.file);
    std::shared_ptr<AttackSkillModel> model = AttackSkillModel::Load(ContentPath(r.file));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->skillFamily, "Attack");
    ASSERT_NE(model->combo, nullptr);
    ASSERT_EQ(model->combo->attacks.size(), r.triggers.size());
    for (std::size_t i = 0; i < r.triggers.size(); ++i) {
      const AnimatorTriggerInfo& trigger = model->combo->attacks[i]->attackTrigger;
      EXPECT_EQ(trigger.parameterName, "Attack");
      EXPECT_EQ(trigger.parameterValue, r.triggers[i]);
      // The content names an attack by trigger only. A trigger without a clip on this unit's
      // animator would have no duration, so a positive one shows that the two files fit together.
      EXPECT_GT(r.unit->UnitAnimator()->preset.GetDuration(trigger), 0) << "the clip exists";
    }
    std::shared_ptr<IActiveSkill> skill = model->CreateSkill(r.unit);
    // The model is of the same type for both units. CreateSkill picks the variant from the unit it
    // is given, so the dummy gets the enemy's.
    EXPECT_EQ(dynamic_cast<BotActiveAttackSkill*>(skill.get()) != nullptr, r.enemy);
    EXPECT_EQ(skill->Type(), SkillType::Attack);
    EXPECT_EQ(skill->Key(), model->key + "_skill_AttackSkillModel");
  }
  // The shipped combo configures the knockdown on its last attack itself, besides the one the
  // skill adds to the hero's last hit.
  EXPECT_TRUE(AttackSkillModel::Load(ContentPath("hero_melee_combo.json"))->combo->attacks.back()->data.knockDown);
}

TEST(AttackSkillModelTest, BadContentIsRefusedWithItsPath) {
  struct Row {
    const char* json;
    const char* path;
  };
  // One row each for a name that is not in the catalogue, a string where a number belongs and a
  // number where an object belongs. The path must lead to the exact value, down to the array
  // index.
  const std::vector<Row> rows = {
      {R"({"type": "AttackSkillModel", "combo": {"attacks": ["no_such_hit"]}})", "$.combo.attacks[0]"},
      {R"({"type": "AttackSkillModel", "finalAttackDuration": "long"})", "$.finalAttackDuration"},
      {R"({"type": "AttackSkillModel", "combo": 3})", "$.combo"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.json);
    std::optional<engine::Json> json = engine::ParseJson(r.json);
    // All rows are well-formed JSON, so the refusal must come from reading the model and not from
    // parsing.
    ASSERT_TRUE(json.has_value());
    // A reader keeps its error, so each row needs a new one or the first path would be reported
    // again.
    engine::JsonReader reader("test.json");
    EXPECT_EQ(ActiveSkillModelRegistry::Default().Read(*json, reader), nullptr);
    // This has to hold before the next check, which reads through Error().
    ASSERT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Error()->path, r.path);
  }
}
