// The grounded attack on the real hero and a dummy (content/skills/hero_grounded_attack.json:
// a stomp, Attack 6 with one "check4Hit", and a double stomp, Attack 7 with two): available
// only against a downed enemy in front, one attack drawn per use from the seeded source, one
// ground hit per hit event, and a combo without attacks.

#include <gtest/gtest.h>

#include <set>

#include "game/skills/grounded/GroundedAttackSkill.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

TEST(GroundedAttackSkillTest, AvailableOnlyAgainstADownedEnemyInFront) {
  struct Case {
    const char* name;
    engine::Vector3 at;
    UNITSTATE state;
    bool available;
  };
  const Case cases[] = {{"standing", {-1.2f, 0, 0}, UNITSTATE::IDLE, false},
                        {"down in front", {-1.2f, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED, true},
                        {"down behind", {1.2f, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m({c.at});
    m.dummy()->State()->State(c.state);
    auto* skill = m.AddContent("hero_grounded_attack");
    ASSERT_NE(dynamic_cast<GroundedAttackSkill*>(skill), nullptr);
    EXPECT_EQ(skill->IsAvailable(), c.available);
  }
}

TEST(GroundedAttackSkillTest, EachUseDrawsAnAttackAndEachHitEventStrikesTheGround) {
  MeleeWorld m;
  m.dummy()->State()->State(UNITSTATE::KNOCKDOWNGROUNDED);
  auto* skill = dynamic_cast<GroundedAttackSkill*>(m.AddContent("hero_grounded_attack"));
  ASSERT_NE(skill, nullptr);
  // The draw covers both attacks over a few uses.
  std::set<int> drawn;
  for (int i = 0; i < 20; ++i) {
    skill->Use();
    ASSERT_NE(skill->SelectedDamage(), nullptr);
    drawn.insert(skill->SelectedDamage()->attackTrigger.parameterValue);
    skill->Interrupt();
    m.hero->State()->State(UNITSTATE::IDLE);
  }
  EXPECT_EQ(drawn, (std::set<int>{6, 7}));

  // Use until each attack has played once: the stomp hits once, the double stomp twice (the
  // downed dummy's health drops once per hit).
  std::set<int> played;
  HealthSystem* health = m.dummy()->Health();
  for (int i = 0; i < 20 && played.size() < 2; ++i) {
    m.dummy()->State()->State(UNITSTATE::KNOCKDOWNGROUNDED);
    health->SetCurrentHp(health->MaxHp());
    m.w.Steps(30);  // the cooldown
    int drops = 0;
    float last = health->CurrentHp();
    const Timeline t = m.Run(skill, {}, 40, {}, BUTTONSTATE::PRESS, [&](int, Timeline&) {
      if (health->CurrentHp() < last) ++drops;
      last = health->CurrentHp();
      m.dummy()->State()->State(UNITSTATE::KNOCKDOWNGROUNDED);  // stays down between the stomps
    });
    const int clip = skill->SelectedDamage()->attackTrigger.parameterValue;
    if (!played.insert(clip).second) continue;
    SCOPED_TRACE(clip);
    EXPECT_EQ(t.end, SkillStatus::Success);
    EXPECT_NEAR(t.endedAt, 0.6f, 2 * Frame);
    EXPECT_EQ(drops, clip == 7 ? 2 : 1);
  }
  EXPECT_EQ(played.size(), 2u);
}

TEST(GroundedAttackSkillTest, AComboWithoutAttacksIsNeverAvailable) {
  MeleeWorld m;
  m.dummy()->State()->State(UNITSTATE::KNOCKDOWNGROUNDED);
  auto model = std::make_shared<GroundedAttackSkillModel>();
  model->key = "Empty";
  model->attackSeriesCount = 1;
  model->combo = std::make_shared<ComboModel>();
  IActiveSkill* skill = m.heroSkills->Get(m.heroSkills->Add(model.get())).get();
  EXPECT_FALSE(skill->IsAvailable());
  model->combo = nullptr;
  EXPECT_FALSE(skill->IsAvailable());
  skill->Use();  // a use anyway fails cleanly
  EXPECT_EQ(skill->Status(), SkillStatus::Failed);
  EXPECT_EQ(m.hero->State()->State(), UNITSTATE::IDLE);
}

}  // namespace
