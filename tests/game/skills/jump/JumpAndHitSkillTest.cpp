// The jump and hit on the real hero and dummies (content/skills/hero_jump_and_hit.json: range
// [0.5, 6], Leap 0 crouch 0.25 s, 1 flight 0.45 s, 2 strike 0.4 s with "check4Hit" at 0.15):
// where the hero lands, what it sends, which enemies it takes, and an interrupted flight.

#include <gtest/gtest.h>

#include <cmath>

#include "game/skills/jump/JumpAndHitSkill.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

// The cast gives null when the content key builds a skill of another type, so the first test
// asserts on it before going on.
JumpAndHitSkill* Leap(MeleeWorld& m) { return dynamic_cast<JumpAndHitSkill*>(m.AddContent("hero_jump_and_hit")); }

TEST(JumpAndHitSkillTest, TheHeroLandsAtContactOnItsOwnSideAndStrikesTheTargetAlone) {
  struct Case {
    const char* name;
    std::vector<engine::Vector3> dummies;
    std::size_t target;
    // DIRECTION::Right points toward smaller x, so a hero that lands on the larger-x side (+1)
    // must face Right to look at its target.
    float landSide;  // +1: the hero ends at the larger x of the target
    DIRECTION facing;
  };
  // The third case sets distance against side: the dummy behind is 3 away and the one ahead about
  // 4.03 (4 in x, 0.5 in z), yet the one ahead is taken.
  const Case cases[] = {{"ahead", {{-3.5f, 0, 0}}, 0, 1, DIRECTION::Right},
                        {"behind only", {{3.5f, 0, 0}}, 0, -1, DIRECTION::Left},
                        {"ahead before behind", {{3.0f, 0, 0}, {-4.0f, 0, 0.5f}}, 1, 1, DIRECTION::Right}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m(c.dummies);
    JumpAndHitSkill* skill = Leap(m);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->Type(), SkillType::WebStrike);
    ASSERT_TRUE(skill->IsAvailable());
    // Target() is read after IsAvailable(), because the availability test is what settles the
    // target.
    EXPECT_EQ(skill->Target(), m.dummies[c.target]);
    const Timeline t = m.Run(skill, {}, 80);
    EXPECT_EQ(t.Clips(), (std::vector<std::string>{"LeapPrepare", "Leap", "LeapStrike"}));
    EXPECT_EQ(t.end, SkillStatus::Success);
    EXPECT_NEAR(t.endedAt, 1.1f, 3 * Frame);
    for (std::size_t i = 0; i < c.dummies.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(t.received[i].size(), i == c.target ? 1u : 0u);
    }
    const DamageObject& strike = *t.received[c.target][0].hit;
    EXPECT_EQ(strike.skillInvoker, SkillType::WebStrike);
    EXPECT_TRUE(strike.data.knockDown);
    AbstractUnit* victim = m.dummies[c.target];
    // Contact is the sum of both capsule radii. The check uses the dummy's starting position from
    // the table, so nothing the knockdown does to the victim shifts the expected landing point.
    const float contact = m.hero->CapsuleScaledRadius() + victim->CapsuleScaledRadius();
    EXPECT_NEAR(m.hero->transform().position().x, c.dummies[c.target].x + c.landSide * contact, 0.15f);
    EXPECT_EQ(m.hero->Movement()->Direction(), c.facing);
    EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
    EXPECT_EQ(skill->Target(), nullptr);
  }
}

TEST(JumpAndHitSkillTest, AnEnemyOutsideTheRangeIsNoTargetAndOneThatLeftIsDropped) {
  for (const float x : {-7.5f, 7.5f}) {  // beyond the reach ahead and behind
    MeleeWorld m({{x, 0, 0}});
    EXPECT_FALSE(Leap(m)->IsAvailable()) << x;
  }
  MeleeWorld m({{-3.5f, 0, 0}});
  JumpAndHitSkill* skill = Leap(m);
  ASSERT_TRUE(skill->IsAvailable());
  // The first test already holds this dummy as its target. The second has to measure the distance
  // again, and 8 is past the range's end of 6, so the held target must go too.
  m.dummy()->transform().setPosition({-8, 0, 0});
  m.w.Steps(1);
  EXPECT_FALSE(skill->IsAvailable()) << "a target that left the range between two tests";
  EXPECT_EQ(skill->Target(), nullptr);
}

TEST(JumpAndHitSkillTest, AnInterruptedFlightLandsAtItsEndAtOnceAndSendsNothing) {
  MeleeWorld m({{-3.5f, 0, 0}});
  JumpAndHitSkill* skill = Leap(m);
  ASSERT_TRUE(skill->IsAvailable());
  const Timeline t = m.Run(skill, {}, 20, {}, BUTTONSTATE::PRESS, [&](int f, Timeline&) {
    // Frame 20 is 0.4 s: past the crouch (0.25 s), before the flight ends (0.7 s) and well before
    // the strike's hit event (0.85 s). The run stops here too, so the hero has no frames left in
    // which to finish the flight normally.
    if (f == 20) skill->Interrupt();  // in the flight
  });
  EXPECT_EQ(skill->Status(), SkillStatus::Failed);
  EXPECT_TRUE(t.received[0].empty());
  const float contact = m.hero->CapsuleScaledRadius() + m.dummy()->CapsuleScaledRadius();
  EXPECT_NEAR(m.hero->transform().position().x, -3.5f + contact, 0.05f);
  EXPECT_NEAR(m.hero->transform().position().y, 0, 0.05f);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
}

}  // namespace
