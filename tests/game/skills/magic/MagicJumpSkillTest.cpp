// The magic jump on the real hero and dummies (content/skills/hero_magic_jump.json: take-off
// 0.3 s, flight 0.9 s rising for its first half to 3, landing 0.5 s with "check4Hit" at 0.1):
// where it lands (on a standing target, ahead of a running one, in place), the marker, the
// invulnerability, an interrupted flight and a stopped controller.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/skills/magic/MagicJumpController.h"
#include "game/skills/magic/MagicJumpSkill.h"
#include "game/units/SimpleBlobShadow.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

MagicJumpSkill* Jump(MeleeWorld& m) { return dynamic_cast<MagicJumpSkill*>(m.AddContent("hero_magic_jump")); }
float Invulnerable(MeleeWorld& m) { return m.hero->StatsManager()->ChangeableStats.GetStat(StatsUtility::INVULNERABLE); }

TEST(MagicJumpSkillTest, TheHeroComesDownWhereItsTargetWillBe) {
  struct Case {
    const char* name;
    std::vector<engine::Vector3> dummies;
    float runningSpeed;  // the dummy's movement speed (0: standing)
    float landX;
  };
  // The landing point is taken at the top (0.45 s before the end): a running dummy (facing
  // +x; its run speed is added below) is led by its run speed x 1.25 x 0.45.
  // It comes down at capsule contact on its own side (added below), never on the target's spot.
  const Case cases[] = {{"standing target", {{-4, 0, 0}}, 0, -4},
                        {"running target", {{-4, 0, 0}}, 1, -4},
                        {"nobody: in place", {}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m(c.dummies);
    float landX = c.landX;
    if (!c.dummies.empty()) {
      m.dummy()->Movement()->movementSpeed = c.runningSpeed;  // (it does not really move)
      landX += m.hero->CapsuleScaledRadius() + m.dummy()->CapsuleScaledRadius();
      if (c.runningSpeed != 0) landX += 1.25f * 0.45f * m.dummy()->Movement()->move.runSpeed;
    }
    MagicJumpSkill* skill = Jump(m);
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->IsAvailable());
    float top = 0;
    bool markerAtTop = false, vulnerableInFlight = false;
    const Timeline t = m.Run(skill, {}, 100, {}, BUTTONSTATE::PRESS, [&](int f, Timeline&) {
      top = std::max(top, m.hero->transform().position().y);
      if (f > 3 && f < 80 && Invulnerable(m) <= 0) vulnerableInFlight = true;
      if (f == 45) markerAtTop = skill->Controller()->AimObject()->activeSelf();  // after the top (0.75 s)
    });
    EXPECT_EQ(t.Clips(), (std::vector<std::string>{"MagicJumpBegin", "MagicJumpFly", "MagicJumpLand"}));
    EXPECT_EQ(t.end, SkillStatus::Success);
    EXPECT_NEAR(t.endedAt, 1.7f, 3 * Frame);
    EXPECT_NEAR(top, 3, 0.3f);
    EXPECT_NEAR(m.hero->transform().position().x, landX, 0.15f);
    EXPECT_FALSE(vulnerableInFlight);
    EXPECT_EQ(Invulnerable(m), 0);
    EXPECT_EQ(markerAtTop, !c.dummies.empty());
    EXPECT_FALSE(skill->Controller()->AimObject()->activeSelf());
    if (!c.dummies.empty() && c.runningSpeed == 0) {
      ASSERT_EQ(t.received[0].size(), 1u) << "the landing slam";
      EXPECT_EQ(t.received[0][0].hit->skillInvoker, SkillType::MagicJump);
    }
    EXPECT_TRUE(m.hero->Movement()->Gravity());
    EXPECT_TRUE(m.hero->Shadow()->gameObject().activeSelf());
  }
}

TEST(MagicJumpSkillTest, AnInterruptedJumpIsVulnerableAtOnceWhileTheFlightGoesOn) {
  MeleeWorld m({{-4, 0, 0}});
  MagicJumpSkill* skill = Jump(m);
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  m.w.Steps(30);  // in the flight
  ASSERT_GT(Invulnerable(m), 0);
  skill->Interrupt();
  EXPECT_EQ(Invulnerable(m), 0);
  EXPECT_TRUE(m.hero->Movement()->Gravity());
  EXPECT_TRUE(m.hero->Shadow()->gameObject().activeSelf());
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
  EXPECT_TRUE(skill->Controller()->IsJumping());
  m.w.Steps(40);
  EXPECT_FALSE(skill->Controller()->IsJumping());
  EXPECT_NEAR(m.hero->transform().position().x, -4 + m.hero->CapsuleScaledRadius() + m.dummy()->CapsuleScaledRadius(), 0.15f);
}

class NearBorders : public IGameBordersService {
 public:
  engine::Vector2 HorizontalAxis() const override { return {10, -5}; }  // the right end at x = -5
  engine::Vector2 VerticalAxis() const override { return {-2, 2}; }
  void SetVerticalAxis(engine::Vector2) override {}
  void InitLevel(std::shared_ptr<ILevelManager>) override {}
};

TEST(MagicJumpSkillTest, ALedLandingStaysInsideTheLevel) {
  NearBorders borders;
  MeleeWorld m({{-4, 0, 0}});
  m.hero->Construct(&borders);
  m.dummy()->Movement()->Direction(DIRECTION::Right);  // running toward the right end
  m.dummy()->Movement()->movementSpeed = 1;
  MagicJumpSkill* skill = Jump(m);
  ASSERT_TRUE(skill->IsAvailable());
  m.Run(skill, {}, 100);
  EXPECT_GE(m.hero->transform().position().x, -5 + m.hero->CapsuleScaledRadius() - 1e-3f);  // led to -6.8 unclamped
}

TEST(MagicJumpSkillTest, AStoppedControllerTakesTheNextJump) {
  MeleeWorld m({{-4, 0, 0}});
  MagicJumpSkill* skill = Jump(m);
  MagicJumpController* controller = skill->Controller();
  controller->Jump(&m.dummy()->transform(), {}, skill->Data(), 0.9f);
  m.w.Steps(5);
  ASSERT_TRUE(controller->IsJumping());
  controller->Jump(&m.dummy()->transform(), {}, skill->Data(), 0.9f);  // ignored while flying
  controller->StopJump();
  EXPECT_FALSE(controller->IsJumping());
  EXPECT_FALSE(controller->AimObject()->activeSelf());
  controller->Jump(&m.dummy()->transform(), {}, skill->Data(), 0.9f);
  EXPECT_TRUE(controller->IsJumping());
}

}  // namespace
