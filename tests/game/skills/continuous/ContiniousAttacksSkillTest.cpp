// The continuous attacks on the real hero and dummies (content/skills/hero_continuous_attacks.json:
// range [0, 1.5] ahead, one clip Flurry 0 of 2.0 s with "check4Hit" at 0.3, 0.7, 1.1, 1.5):
// who may be the target, the hits and where they go, the split form and a clip short of hits.

#include <gtest/gtest.h>

#include "game/skills/continuous/ContiniousAttacksSkill.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

TEST(ContiniousAttacksSkillTest, OnlyAStandingLivingEnemyAheadOnTheGroundIsATarget) {
  struct Case {
    const char* name;
    engine::Vector3 at;
    UNITSTATE state;
    bool available;
  };
  const Case cases[] = {{"ahead", {-1.2f, 0, 0}, UNITSTATE::IDLE, true},
                        {"hit but standing", {-1.2f, 0, 0}, UNITSTATE::HIT, true},
                        {"behind", {1.2f, 0, 0}, UNITSTATE::IDLE, false},
                        {"in the air", {-1.2f, 1.5f, 0}, UNITSTATE::IDLE, false},
                        {"beyond hitZRange in depth", {-1.2f, 0, 3}, UNITSTATE::IDLE, false},
                        {"knocked down", {-1.2f, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED, false},
                        {"getting up", {-1.2f, 0, 0}, UNITSTATE::STANDUP, false},
                        {"dead", {-1.2f, 0, 0}, UNITSTATE::DEATH, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m({c.at});
    m.dummy()->State()->State(c.state);
    auto* skill = m.AddContent("hero_continuous_attacks");
    ASSERT_NE(dynamic_cast<ContiniousAttacksSkill*>(skill), nullptr);
    EXPECT_EQ(skill->Type(), SkillType::Fatality);
    EXPECT_EQ(skill->IsAvailable(), c.available);
  }
}

TEST(ContiniousAttacksSkillTest, EveryHitGoesToTheTargetAloneAndOnlyTheLastFlipsIt) {
  // The target, and a second dummy right beside it that a box hit would reach too.
  MeleeWorld m({{-1.2f, 0, 0}, {-1.4f, 0, 0.2f}});
  auto* skill = m.AddContent("hero_continuous_attacks");
  ASSERT_TRUE(skill->IsAvailable());
  const Timeline t = m.Run(skill, {}, 150);
  EXPECT_EQ(t.Clips(), (std::vector<std::string>{"Flurry_0"}));
  EXPECT_EQ(t.end, SkillStatus::Success);
  EXPECT_NEAR(t.endedAt, 2.0f, 3 * Frame);
  ASSERT_EQ(t.received[0].size(), 4u);
  EXPECT_TRUE(t.received[1].empty());
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const DamageObject& hit = *t.received[0][i].hit;
    EXPECT_TRUE(hit.overridedData.disableDeath);
    EXPECT_EQ(hit.finalState, UNITSTATE::STANDUP);
    EXPECT_EQ(hit.overridedData.isLast, i == 3);
    EXPECT_EQ(hit.overridedData.reaction == ReactionType::HitAndStandUp, i == 3);
    EXPECT_EQ(hit.skillInvoker, SkillType::Fatality);
  }
  EXPECT_NEAR(t.received[0][0].at, 0.3f, 3 * Frame);
  EXPECT_TRUE(m.dummy()->Health()->Noramalized() > 0) << "the blows cannot kill";
}

TEST(ContiniousAttacksSkillTest, AnInterruptedFlurryGivesItsVictimBackItsFooting) {
  MeleeWorld m;
  auto* skill = m.AddContent("hero_continuous_attacks");
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  m.w.Steps(40);  // two blows in
  ASSERT_EQ(m.dummy()->State()->State(), UNITSTATE::HIT);
  skill->Interrupt();
  m.w.Steps(60);
  EXPECT_EQ(m.dummy()->State()->State(), UNITSTATE::IDLE) << "not left in a state of the cut flurry";
}

TEST(ContiniousAttacksSkillTest, TheSplitFormPlaysEachAttackAndAShortClipStillEnds) {
  struct Case {
    const char* name;
    bool single;
    AnimatorTriggerInfo clip;  // the single clip
    std::vector<std::string> clips;
    std::size_t hits;
    float endsAt;
  };
  const Case cases[] = {
      {"split", false, {}, {"Attack_0", "Attack_1"}, 2, 1.0f},
      // Attack 7 has two "check4Hit" for three attacks: it ends 0.5 s after its 0.6 s.
      {"single clip short of hits", true, {"Attack", 7}, {"Attack_7"}, 2, 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeleeWorld m;
    auto model = std::make_shared<ContiniousAttacksSkillModel>();
    model->key = "TestFlurry";
    model->attackSeriesCount = 1;
    auto combo = std::make_shared<ComboModel>();
    combo->optimalUsageDistance = {0, 1.5f};
    combo->UseSingleAnimation = c.single;
    combo->SingleAnimation = c.clip;
    combo->attacks = {Hit("hero_jab", {"Attack", 0}), Hit("hero_jab", {"Attack", 1})};
    if (c.single) combo->attacks.push_back(Hit("hero_jab", {"Attack", 1}));
    model->combo = combo;
    auto* skill = dynamic_cast<ContiniousAttacksSkill*>(m.heroSkills->Get(m.heroSkills->Add(model.get())).get());
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->IsAvailable());
    const Timeline t = m.Run(skill, {}, 100);
    EXPECT_EQ(t.Clips(), c.clips);
    EXPECT_EQ(t.received[0].size(), c.hits);
    EXPECT_EQ(t.end, SkillStatus::Success);
    EXPECT_NEAR(t.endedAt, c.endsAt, 3 * Frame);
  }
}

}  // namespace

namespace {

// A unit's skills may be made before its combat hub (the game's unit assembly does so): the
// target finders of the flurry and the leap bind to the hub when they are first asked.
TEST(SkillTargetFinderBindingTest, SkillsMadeBeforeTheHubStillFindTheirTargets) {
  struct Case {
    const char* model;
    engine::Vector3 enemyAt;
  };
  for (const Case& c : {Case{"hero_continuous_attacks", {-1.2f, 0, 0}}, Case{"hero_jump_and_hit", {-3.5f, 0, 0}}}) {
    SCOPED_TRACE(c.model);
    combat_test::CombatTestWorld w;
    w.Stage();
    PlayerController* hero = w.units.Hero();
    static const auto files = ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    std::shared_ptr<ActiveSkillModel> model = files(c.model);
    ASSERT_NE(model, nullptr);
    std::shared_ptr<IActiveSkill> skill = model->CreateSkill(hero);  // no hub yet
    hero->gameObject().AddComponent<PlayerCombatManager>()->BuildReactions();
    MeleeWorld::Equip(hero);
    w.Enemy(c.enemyAt);
    w.Steps(2);
    EXPECT_TRUE(skill->IsAvailable());
  }
}

}  // namespace
