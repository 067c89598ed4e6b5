// The splash on the real hero and dummies (content/skills/hero_splash.json: Splash 0 of 0.7 s,
// "check4Hit" at 0.35, a 2.5 box around the hero, invulnerable while it plays): who is hit,
// and the invulnerability at every end.

#include <gtest/gtest.h>

#include "game/skills/splash/SplashSkill.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

// Plays the splash on a hero among dummies and checks who is hit, when it ends and what happens to
// the invulnerability stat. The helper reads that stat from the hero's changeable stats, where a
// value above 0 means invulnerable. Both tests read it while the skill plays and again afterwards,
// since it must be back at 0 whether the skill ran out or was interrupted.
float Invulnerable(MeleeWorld& m) { return m.hero->StatsManager()->ChangeableStats.GetStat(StatsUtility::INVULNERABLE); }

TEST(SplashSkillTest, EveryoneAroundWithinReachIsHitOnceAsConfigured) {
  // t.received is indexed in the order of these positions, so 0 and 1 are the near dummies and 2
  // the far one.
  MeleeWorld m({{-1.0f, 0, 0}, {1.0f, 0, 0}, {-4, 0, 0}});
  auto* skill = dynamic_cast<SplashSkill*>(m.AddContent("hero_splash"));
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(skill->IsAvailable());
  bool invulnerable = false;
  const Timeline t = m.Run(skill, {}, 50, {}, BUTTONSTATE::PRESS, [&](int f, Timeline&) {
    // Sampled inside the callback, because once Run returns the skill has ended and the stat is
    // expected to be 0 again.
    if (f == 10) invulnerable = Invulnerable(m) > 0;
  });
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Splash_0"}));
  EXPECT_EQ(t.end, SkillStatus::Success);
  EXPECT_NEAR(t.endedAt, 0.7f, 3 * Frame);
  EXPECT_EQ(t.received[0].size(), 1u) << "ahead";
  EXPECT_EQ(t.received[1].size(), 1u) << "behind";
  EXPECT_TRUE(t.received[2].empty()) << "out of reach";
  EXPECT_EQ(t.received[0][0].hit->skillInvoker, SkillType::Splash);
  EXPECT_TRUE(t.received[0][0].hit->data.knockDown);
  EXPECT_TRUE(invulnerable);
  EXPECT_EQ(Invulnerable(m), 0);
}

TEST(SplashSkillTest, AnInterruptedSplashLeavesNoInvulnerability) {
  MeleeWorld m;
  auto* skill = m.AddContent("hero_splash");
  skill->Use();
  m.w.Steps(5);
  // Without this check the 0 after the interrupt would also pass for a splash that never set the
  // stat.
  ASSERT_GT(Invulnerable(m), 0);
  skill->Interrupt();
  EXPECT_EQ(Invulnerable(m), 0);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
}

}  // namespace
