// The ultimate on the real hero and a dummy (content/skills/hero_ultimate.json: Attacks 8, 9
// and 10, 0.6 s each with one "check4Hit"): the attack-power threshold and its spending, the
// attacks in order for the sum of their lengths, a restart from the first after an
// interrupt, and a combo without attacks.

#include <gtest/gtest.h>

#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/skills/ultimate/UltimateSkill.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

int Power(MeleeWorld& m) { return m.hero->StatsManager()->Resources->Amount(UnitResourcesList::attackPower); }
// Writes the amount straight into the storage, so a test can place it just below or above the
// threshold without earning it through hits.
void SetPower(MeleeWorld& m, int value) {
  m.hero->StatsManager()->Resources->Storage().Set(UnitResourcesList::attackPower, value);
}

TEST(UltimateSkillTest, NeedsTheThresholdSpendsItAndPlaysEveryAttackInOrder) {
  MeleeWorld m;
  auto* skill = dynamic_cast<UltimateSkill*>(m.AddContent("hero_ultimate"));
  ASSERT_NE(skill, nullptr);
  const int threshold = UltimateSkill::AttackPowerForUltimate();
  SetPower(m, threshold - 1);
  EXPECT_FALSE(skill->IsAvailable());
  // Five above the threshold, so that spending it leaves exactly 5, the value checked on frame 1.
  SetPower(m, threshold + 5);
  ASSERT_TRUE(skill->IsAvailable());

  const Timeline t = m.Run(skill, {}, 120, {}, BUTTONSTATE::PRESS, [&](int f, Timeline&) {
    if (f == 1) {
      EXPECT_EQ(Power(m), 5) << "spent at the start";
    }
  });
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Attack_8", "Attack_9", "Attack_10"}));
  // Each attack starts when the one before it has run its 0.6 s, which also gives the total: 3 x
  // 0.6 = 1.8 s.
  ExpectTimes(t.played, {0, 0.6f, 1.2f});
  EXPECT_NEAR(t.endedAt, 1.8f, 4 * Frame) << "the sum of the three lengths (a wait may end a frame late)";
  EXPECT_EQ(t.end, SkillStatus::Success);
  ASSERT_EQ(t.received[0].size(), 3u);
  // Only the final attack's hit is marked as the last one; the first must not be.
  EXPECT_FALSE(t.received[0][0].hit->overridedData.isLast);
  EXPECT_TRUE(t.received[0][2].hit->overridedData.isLast);
  EXPECT_EQ(t.received[0][0].hit->skillInvoker, SkillType::Ultimate);
  // Back at the first attack after success, just as after an interrupt, ready for another use.
  EXPECT_EQ(skill->CurrentAttackIndex(), 0);
}

TEST(UltimateSkillTest, AnInterruptedUltimateStartsAgainFromTheFirstAttack) {
  MeleeWorld m;
  auto* skill = dynamic_cast<UltimateSkill*>(m.AddContent("hero_ultimate"));
  SetPower(m, 200);
  skill->Use();
  m.w.Steps(40);  // into the second attack
  EXPECT_EQ(skill->CurrentAttackIndex(), 1);
  skill->Interrupt();
  // Checked without a step in between: the index and the hero's state are reset inside Interrupt
  // itself.
  EXPECT_EQ(skill->CurrentAttackIndex(), 0);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
  m.w.Steps(60);
  const Timeline t = m.Run(skill, {}, 20);
  // Guards the call to front() below, which is undefined on an empty list.
  ASSERT_FALSE(t.played.empty());
  EXPECT_EQ(t.played.front().clip, "Attack_8");
}

TEST(UltimateSkillTest, AComboWithoutAttacksCompletesAtOnce) {
  MeleeWorld m;
  auto model = std::make_shared<UltimateSkillModel>();
  model->key = "Empty";
  // The series count says 1 while the combo holds no attacks, so the skill has to cope with the
  // empty list and not rely on the count.
  model->attackSeriesCount = 1;
  model->combo = std::make_shared<ComboModel>();
  IActiveSkill* skill = m.heroSkills->Get(m.heroSkills->Add(model.get())).get();
  SetPower(m, 200);
  EXPECT_FALSE(skill->IsAvailable());
  // Use does not refuse an unavailable skill. It starts and succeeds within the call, with no
  // frame stepped, and leaves the hero idle.
  skill->Use();
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
}

}  // namespace
