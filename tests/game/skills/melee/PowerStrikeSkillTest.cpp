// The power strike on the real hero and dummies (content/skills/hero_power_strike.json: jab,
// hook, slam; the slam's clip Attack 4 has "check4Hit" at 0.35 and "check4Special" at 0.4):
// its own send choices and the shock wave by the bonus stat, and a clip with two "check4Hit"
// in the melee combo.

#include <gtest/gtest.h>

#include "game/skills/melee/PowerStrikeSkill.h"
#include "game/units/StatsUtility.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

TEST(PowerStrikeSkillTest, LastRegularHitKnocksDownWithoutFillingTheCombo) {
  MeleeWorld m;
  auto* skill = m.AddContent("hero_power_strike");
  ASSERT_NE(dynamic_cast<PowerStrikeSkill*>(skill), nullptr);
  EXPECT_EQ(skill->Type(), SkillType::Attack);
  ASSERT_TRUE(skill->IsAvailable());
  // continueFirstAttack leads from the jab into the hook; a press in the hook asks for the slam.
  const Timeline t = m.Run(skill, {30}, 120);
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Attack_0", "Attack_1", "Attack_4"}));
  EXPECT_EQ(t.end, SkillStatus::Success);
  ASSERT_EQ(t.received[0].size(), 3u);
  const DamageObject& slam = *t.received[0][2].hit;
  EXPECT_TRUE(slam.data.knockDown);
  EXPECT_FALSE(slam.overridedData.comboIsFull);
  EXPECT_TRUE(slam.overridedData.isLast);
}

TEST(PowerStrikeSkillTest, ShockWaveNeedsTheBonusStatAndSparesReactingUnits) {
  struct Case {
    const char* name;
    float bonus;
    bool waveBehind;  // the calm dummy behind the hero is struck by the wave
  };
  const Case cases[] = {{"bonus 99", 99, false}, {"bonus 99.9", 99.9f, false}, {"bonus 100", 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In front in reach (takes the combo and reacts), behind close, and far in front.
    MeleeWorld m({{-1.2f, 0, 0}, {0.9f, 0, 0}, {-4.5f, 0, 0}});
    m.RaiseStat(StatsUtility::AIR_LAUNCH_BONUS_ATTACK, c.bonus);
    auto* skill = m.AddContent("hero_power_strike");
    ASSERT_TRUE(skill->IsAvailable());
    const Timeline t = m.Run(skill, {30}, 120);
    EXPECT_EQ(t.received[0].size(), 3u) << "the reacting unit in front takes no wave";
    EXPECT_EQ(t.received[1].size(), c.waveBehind ? 1u : 0u);
    EXPECT_TRUE(t.received[2].empty());
    if (c.waveBehind && !t.received[1].empty()) {
      const DamageObject& wave = *t.received[1][0].hit;
      EXPECT_TRUE(wave.data.trueStrike);
      EXPECT_TRUE(wave.overridedData.isLast);
      EXPECT_TRUE(wave.overridedData.disableAutoRotation);
      EXPECT_EQ(wave.Inflictor(), m.hero);
    }
  }
}

TEST(MeleeComboTest, AClipWithTwoHitEventsTakesTwoPreparedHits) {
  // Attack 7 carries two "check4Hit": each takes one prepared hit and advances the combo once.
  MeleeWorld m;
  auto model = m.Model({Hit("hero_jab", {"Attack", 7}), Hit("hero_hook"), Hit("hero_uppercut")});
  ActiveAttackSkill* skill = m.Add(model);
  const Timeline t = m.Run(skill, {5}, 150);
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Attack_7", "Attack_2"}))
      << "the first clip spent the jab and the hook; the press plays the uppercut";
  ASSERT_EQ(t.received[0].size(), 3u);
  EXPECT_EQ(t.received[0][2].hit->attackTrigger.parameterValue, 2);
  EXPECT_EQ(t.end, SkillStatus::Success);
}

}  // namespace
