// The hero's dodge on the real hero (content/skills/hero_evade.json; clips Dodge 0..3 of
// 0.45 s with "addEvasion" and "startMove" at 0.05, "stopMove" at 0.3, "removeEvasion" at
// 0.35): the clip by direction and facing, the direction with and without the stick, the
// slide and its borders, the invulnerable window, and cutting a melee combo short.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/foundation/utility/IGameBordersService.h"
#include "game/levels/TriggerWall.h"
#include "game/skills/evade/PlayerEvadeSkill.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

class FixedBorders : public IGameBordersService {
 public:
  engine::Vector2 horizontal{10, -10};  // the left border at the larger x
  engine::Vector2 vertical{-2, 2};
  engine::Vector2 HorizontalAxis() const override { return horizontal; }
  engine::Vector2 VerticalAxis() const override { return vertical; }
  void SetVerticalAxis(engine::Vector2 value) override { vertical = value; }
  void InitLevel(std::shared_ptr<ILevelManager>) override {}
};

AbstractEvadeSkill* Evade(MeleeWorld& m) { return dynamic_cast<AbstractEvadeSkill*>(m.AddContent("hero_evade")); }

TEST(EvadeSkillTest, TheClipFollowsTheDirectionAndTheFacing) {
  struct Case {
    DIRECTION direction;
    DIRECTION facing;
    int clip;  // Dodge index: 0 left, 1 right, 2 top, 3 bottom; -1 none
  };
  const Case cases[] = {{DIRECTION::Left, DIRECTION::Right, 0},  {DIRECTION::Left, DIRECTION::Left, 1},
                        {DIRECTION::Right, DIRECTION::Right, 1}, {DIRECTION::Right, DIRECTION::Left, 0},
                        {DIRECTION::Up, DIRECTION::Right, 2},    {DIRECTION::Up, DIRECTION::Left, 3},
                        {DIRECTION::Down, DIRECTION::Right, 3},  {DIRECTION::Down, DIRECTION::Left, 2},
                        {static_cast<DIRECTION>(0), DIRECTION::Right, -1}};
  MeleeWorld m(std::vector<engine::Vector3>{});
  AbstractEvadeSkill* skill = Evade(m);
  ASSERT_NE(skill, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.direction)) + " facing " + std::to_string(static_cast<int>(c.facing)));
    m.hero->Movement()->Direction(c.facing);
    const AnimatorTriggerInfo clip = skill->EvadeAnimation(c.direction);
    if (c.clip < 0) {
      EXPECT_TRUE(clip.parameterName.empty());
    } else {
      EXPECT_EQ(clip.parameterName, "Dodge");
      EXPECT_EQ(clip.parameterValue, c.clip);
    }
  }
}

TEST(EvadeSkillTest, TheHeroSlidesTowardTheStickOrAwayFromHisFacingWithinTheBorders) {
  struct Case {
    const char* name;
    DIRECTION facing;
    engine::Vector2 stick;
    float leftBorder;  // the larger x of the level's range
    float dx;          // the expected slide along x (sign and size)
    float dz;
  };
  // 0.25 s of slide at 0.15 per 0.02 s step: about 1.9.
  const Case cases[] = {{"default, facing Right: toward +x", DIRECTION::Right, {0, 0}, 10, 1.9f, 0},
                        {"default, facing Left: toward -x", DIRECTION::Left, {0, 0}, 10, -1.9f, 0},
                        {"stick right: along -x", DIRECTION::Left, {1, 0}, 10, -1.9f, 0},
                        {"stick up: along -z", DIRECTION::Right, {0, 1}, 10, 0, -1.7f},
                        {"the border stops it at the border minus the radius", DIRECTION::Right, {0, 0}, 1, 0.7f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m(std::vector<engine::Vector3>{});
    FixedBorders borders;
    borders.horizontal = {c.leftBorder, -10};
    m.hero->Construct(&borders);
    m.hero->Movement()->Direction(c.facing);
    auto* movement = dynamic_cast<PlayerMovement*>(m.hero->Movement());
    ASSERT_NE(movement, nullptr);
    movement->SetInput(c.stick);
    AbstractEvadeSkill* skill = Evade(m);
    ASSERT_TRUE(skill->IsAvailable());
    const engine::Vector3 start = m.hero->transform().position();
    float invulnerableAt = -1;
    const Timeline t = m.Run(skill, {}, 40, {}, BUTTONSTATE::PRESS, [&](int f, Timeline&) {
      if (invulnerableAt < 0 && m.hero->StatsManager()->ChangeableStats.GetStat(StatsUtility::INVULNERABLE) > 0)
        invulnerableAt = static_cast<float>(f) * Frame;
    });
    const engine::Vector3 end = m.hero->transform().position();
    EXPECT_NEAR(end.x - start.x, c.dx, 0.35f);
    EXPECT_NEAR(end.z - start.z, c.dz, 0.35f);
    EXPECT_EQ(t.end, SkillStatus::Success);
    EXPECT_NEAR(t.endedAt, 0.4f, 3 * Frame) << "completed at removeEvasion";
    EXPECT_GT(invulnerableAt, 0);
    EXPECT_EQ(m.hero->StatsManager()->ChangeableStats.GetStat(StatsUtility::INVULNERABLE), 0);
    EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
    m.hero->Construct(nullptr);
  }
}

TEST(EvadeSkillTest, TheSlideStopsAtAClosedStageWallEvenWhenItStartsAgainstIt) {
  // A stage's block wall 1 m thick with its inner face at x = -2.5; the hero faces Left (+x),
  // so the dodge slides toward -x, into the wall. Already leaning on it, the slide meets no
  // new contact: it must still end on this side of the wall.
  struct Case {
    const char* name;
    float startX;
  };
  const Case cases[] = {{"a step off the wall", -1.2f}, {"leaning on the wall", -2.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m(std::vector<engine::Vector3>{});
    FixedBorders borders;
    m.hero->Construct(&borders);
    ASSERT_NE(LevelWallsGenerator::CreateWall("StageWall", false, {-3, 0, 0}, {1, 10, 20}), nullptr);
    m.hero->transform().setPosition({c.startX, 0, 0});
    m.hero->Movement()->Direction(DIRECTION::Left);
    m.w.Steps(5);
    const float radius = m.hero->CapsuleScaledRadius();
    ASSERT_GE(m.hero->transform().position().x, -2.5f + radius - 0.01f);
    AbstractEvadeSkill* skill = Evade(m);
    ASSERT_TRUE(skill->IsAvailable());
    float lowest = m.hero->transform().position().x;
    const Timeline t = m.Run(skill, {}, 40, {}, BUTTONSTATE::PRESS, [&](int, Timeline&) {
      lowest = std::min(lowest, m.hero->transform().position().x);
    });
    EXPECT_EQ(t.end, SkillStatus::Success);
    m.w.Steps(5);
    EXPECT_NEAR(m.hero->transform().position().x, -2.5f + radius, 0.05f) << "at the wall's face";
    EXPECT_GT(lowest, -2.5f) << "never inside the wall past its face by his whole radius";
    m.hero->Construct(nullptr);
  }
}

TEST(EvadeSkillTest, AnEvadeCutsAMeleeComboShortThroughTheRules) {
  MeleeWorld m;
  auto combo = m.HeroCombo();
  ActiveAttackSkill* attack = m.Add(combo);
  AbstractEvadeSkill* evade = Evade(m);
  attack->Use();
  m.w.Steps(5);
  ASSERT_EQ(attack->Status(), SkillStatus::Running);
  EXPECT_FALSE(evade->IsAvailable()) << "outside a hand-over ATTACK refuses it";
  {
    AbstractActiveSkillBase::HandOverScope handOver(m.hero);
    EXPECT_TRUE(evade->IsAvailable());
  }
  attack->Interrupt();
  evade->UseHandedOver();
  EXPECT_EQ(evade->Status(), SkillStatus::Running);
  m.w.Steps(30);
  EXPECT_EQ(evade->Status(), SkillStatus::Success);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
}

}  // namespace
