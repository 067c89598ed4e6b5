// The air launcher on the real hero and dummies (content/skills/hero_air_launcher.json:
// usageRange [0, 1.2] between the capsules, the uppercut clip Attack 5 with "check4Hit" at
// 0.25): which enemy is launched and with what, the bonus by the stat, availability, a combo
// without attacks, and the hand-over to a queued skill.

#include <gtest/gtest.h>

#include "game/skills/air/AirLauncherSkill.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

TEST(AirLauncherSkillTest, TheNearestCandidateInFrontIsLaunchedAndTheBonusFollowsTheStat) {
  struct Case {
    const char* name;
    float bonus;
    std::vector<std::size_t> waved;  // dummies struck by the bonus
  };
  const Case cases[] = {{"no bonus", 99.9f, {}}, {"bonus", 100, {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nearest in front, farther in front, behind, and out of every reach.
    MeleeWorld m({{-0.9f, 0, 0}, {-1.5f, 0, 0}, {0.9f, 0, 0}, {-5, 0, 0}});
    m.RaiseStat(StatsUtility::AIR_LAUNCH_BONUS_ATTACK, c.bonus);
    auto* skill = m.AddContent("hero_air_launcher");
    ASSERT_NE(dynamic_cast<AirLauncherSkill*>(skill), nullptr);
    EXPECT_EQ(skill->Type(), SkillType::AirLauncher);
    ASSERT_TRUE(skill->IsAvailable());
    const Timeline t = m.Run(skill, {}, 60);
    EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Attack_5"}));
    EXPECT_EQ(t.end, SkillStatus::Success);
    EXPECT_NEAR(t.endedAt, 0.6f, 2 * Frame);
    ASSERT_FALSE(t.received[0].empty());
    if (c.waved.empty()) {
      // (With the bonus the wave reaches the launched dummy in the same frame while it has no
      // air-launch reaction running, and the frame's last hit is the wave.)
      const DamageObject& launch = *t.received[0][0].hit;
      EXPECT_EQ(launch.overridedData.reaction, ReactionType::AirLaunch);
      EXPECT_TRUE(launch.data.trueStrike);
      EXPECT_TRUE(launch.data.knockDown);
      EXPECT_TRUE(launch.overridedData.isLast);
      EXPECT_TRUE(launch.isPartOfWholeHit);
      EXPECT_EQ(launch.overridedData.direction, DIRECTION::Right);
      EXPECT_EQ(launch.skillInvoker, SkillType::AirLauncher);
    }
    for (std::size_t i : {1u, 2u})
      EXPECT_EQ(t.received[i].size(), std::count(c.waved.begin(), c.waved.end(), i) ? 1u : 0u) << "dummy " << i;
    EXPECT_TRUE(t.received[3].empty());
    EXPECT_FALSE(m.w.log().Contains(engine::LogType::Error, "error while use attack"));
  }
}

TEST(AirLauncherSkillTest, AvailableOnlyWithACandidateInFront) {
  struct Case {
    const char* name;
    engine::Vector3 at;
    UNITSTATE state;
    bool available;
  };
  const Case cases[] = {{"in reach", {-1.2f, 0, 0}, UNITSTATE::IDLE, true},
                        {"behind", {1.2f, 0, 0}, UNITSTATE::IDLE, false},
                        {"too far", {-2.5f, 0, 0}, UNITSTATE::IDLE, false},
                        {"knocked down", {-1.2f, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED, false},
                        {"hit but standing", {-1.2f, 0, 0}, UNITSTATE::HIT, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m({c.at});
    m.dummy()->State()->State(c.state);
    auto* skill = m.AddContent("hero_air_launcher");
    EXPECT_EQ(skill->IsAvailable(), c.available);
  }
}

TEST(AirLauncherSkillTest, ACompletedLaunchHandsTheUnitToTheQueuedSkill) {
  MeleeWorld m;
  auto* skill = m.AddContent("hero_air_launcher");
  std::shared_ptr<IActiveSkill> next = m.Scripted();
  skill->Use();
  skill->AddNextSkillToSequence(next);
  m.w.Steps(40);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_EQ(next->Status(), SkillStatus::Running);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::ATTACK) << "the successor's state stays";
}

TEST(AirLauncherSkillTest, AComboWithoutAttacksInterruptsEveryUse) {
  MeleeWorld m;
  auto model = std::make_shared<AirLauncherSkillModel>();
  model->key = "Empty";
  model->usageRange = {0, 1.2f};
  model->attackSeriesCount = 1;
  model->combo = std::make_shared<ComboModel>();
  m.models.push_back(model);
  auto* skill = m.Add(model);
  skill->Use();
  EXPECT_EQ(skill->Status(), SkillStatus::Failed);
  EXPECT_TRUE(m.w.log().Contains(engine::LogType::Error, "error while use attack index:0 attacks count:0"));
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
}

}  // namespace
