// The rage run on the real hero and dummies (content/skills/hero_rage_run.json: 0.1 s turn,
// wind-up 0.4 s, a run loop carrying the hero 7 a second, 1 s run-out, turn 0.4 s, a 3 s cap):
// the charge through an enemy, no target, walls ahead and behind, the cap and an interrupt.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/combat/AbstractLongAttack.h"
#include "game/combat/LongAttackController.h"
#include "game/skills/rage/RageRunSkill.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

// The charge with the hero's long-attack box, as the hero's template gives it.
RageRunSkill* Charge(MeleeWorld& m) {
  LongAttackController::AddTo(*m.hero);
  m.w.Steps(1);
  return dynamic_cast<RageRunSkill*>(m.AddContent("hero_rage_run"));
}
// The clips in order, a looping clip once.
std::vector<std::string> Distinct(const Timeline& t) {
  std::vector<std::string> out;
  for (const std::string& clip : t.Clips())
    if (out.empty() || out.back() != clip) out.push_back(clip);
  return out;
}
bool BoxOn(MeleeWorld& m) { return combat_test::CombatTestWorld::Hub(m.hero)->LongAttack()->IsChecking(); }

TEST(RageRunSkillTest, TheChargeRunsThroughTheTargetKnockingItDownThenWindsDown) {
  MeleeWorld m({{-4, 0, 0.6f}});
  RageRunSkill* skill = Charge(m);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(skill->IsAvailable());
  float minX = 0, z = 0;
  bool boxDuringRun = false;
  const Timeline t = m.Run(skill, {}, 200, {}, BUTTONSTATE::PRESS, [&](int f, Timeline&) {
    minX = std::min(minX, m.hero->transform().position().x);
    if (f == 30) boxDuringRun = BoxOn(m);
    if (f == 40) z = m.hero->transform().position().z;
  });
  EXPECT_EQ(Distinct(t), (std::vector<std::string>{"RageRunBegin", "RageRunLoop", "RageRunTurn"}));
  EXPECT_EQ(t.end, SkillStatus::Success);
  EXPECT_TRUE(boxDuringRun);
  EXPECT_FALSE(BoxOn(m));
  EXPECT_LT(minX, -4) << "it ran past the target";
  EXPECT_GT(z, 0.2f) << "it steered in depth toward the target";
  ASSERT_FALSE(t.received[0].empty());
  const DamageObject& hit = *t.received[0][0].hit;
  EXPECT_EQ(hit.overridedData.reaction, ReactionType::Knockdown);
  EXPECT_TRUE(hit.overridedData.isLast);
  EXPECT_EQ(hit.skillInvoker, SkillType::RageRun);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
}

TEST(RageRunSkillTest, WithoutATargetOrPastTheCapOnlyTheRunOutAndTheTurnFollow) {
  struct Case {
    const char* name;
    bool fleeing;  // the target stays 3 ahead of a hero kept off the walls: only the cap ends it
    float turnAt;  // when the turn begins, after the use
  };
  const Case cases[] = {{"no target", false, 0.1f + 0.4f + 1.0f}, {"fleeing target", true, 0.1f + 0.4f + 3.0f + 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m(c.fleeing ? std::vector<engine::Vector3>{{-3, 0, 0}} : std::vector<engine::Vector3>{});
    RageRunSkill* skill = Charge(m);
    const Timeline t = m.Run(skill, {}, 300, {}, BUTTONSTATE::PRESS, [&](int, Timeline&) {
      if (!c.fleeing) return;
      m.hero->transform().setPosition({0, 0, 0});
      m.dummy()->transform().setPosition({-3, 0, 0});
    });
    ASSERT_EQ(Distinct(t), (std::vector<std::string>{"RageRunBegin", "RageRunLoop", "RageRunTurn"}));
    EXPECT_NEAR(t.played.back().at, c.turnAt, 5 * Frame);  // (each wait ends on a frame)
    EXPECT_EQ(t.end, SkillStatus::Success);
  }
}

TEST(RageRunSkillTest, OnlyAStageWallAheadStopsTheChargeAndHoldsTheHero) {
  // The hero faces Right (toward -x): WallRight lies ahead, WallLeft behind.
  struct Wall {
    const char* name;
    bool stops;
  };
  const Wall cases[] = {{"WallRight", true}, {"WallLeft", false}};
  for (const Wall& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m({{-8, 0, 0}});
    RageRunSkill* skill = Charge(m);
    ASSERT_TRUE(skill->IsAvailable());
    skill->Use();
    m.w.Steps(30);  // charging
    engine::GameObject* wall = m.w.engine().Find(c.name);
    ASSERT_NE(wall, nullptr);
    m.hero->CollisionInvoked.Raise(wall);
    m.hero->CollisionInvoked.Raise(wall);
    EXPECT_EQ(skill->WallHited(), c.stops);
    EXPECT_EQ(skill->IsNeedRun(), !c.stops);
    m.w.Steps(2);
    const float x = m.hero->transform().position().x;
    m.w.Steps(10);
    if (c.stops) EXPECT_NEAR(m.hero->transform().position().x, x, 0.05f) << "held";
    else EXPECT_LT(m.hero->transform().position().x, x - 0.5f) << "still running";
    skill->Interrupt();
    EXPECT_FALSE(BoxOn(m));
    EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
  }
}

}  // namespace
