// The loadout factories: build orders (the hero's owned skills before the preset's loadout,
// passive extras after the preset's), one skill per SkillName, the entries' numbers.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/skills/EnemyActiveSkillFactory.h"
#include "game/skills/SkillTaskManager.h"
#include "game/skills/PlayerActiveSkillsFactory.h"
#include "game/skills/PlayerPassiveSkillsFactory.h"
#include "game/skills/progression/SkillsDecoderConfiguration.h"
#include "tests/game/combat/CombatTestWorld.h"
#include "tests/game/skills/TaskManagerDoubles.h"
#include "tests/game/skills/progression/ProgressionTestSupport.h"

namespace {

using game::ActiveSkillContainer;
using game::BUTTONSTATE;
using game::SkillName;
using tasks_test::FakeModel;

// Reads the ids in the order of AllSkills, so one comparison checks which skills are held, their
// order and the number at the end of each id.
std::vector<std::string> Ids(const game::IActiveSkillsManager& manager) {
  std::vector<std::string> ids;
  for (game::IActiveSkill* skill : manager.AllSkills()) ids.push_back(skill->Id());
  return ids;
}

// The series count is the cooldown cut to a whole number, so a single argument gives two values to
// follow into the model: a cooldown of 3 also means a series count of 3.
ActiveSkillContainer Entry(std::shared_ptr<game::ActiveSkillModel> model, float cooldown = 0) {
  ActiveSkillContainer entry;
  entry.skillModel = std::move(model);
  entry.cooldown = cooldown;
  entry.attackSeriesCount = static_cast<int>(cooldown);
  return entry;
}

// Element i of the lists describes skill level i + 1. The passive list may be shorter than the
// active one, and levels past its end get no passive skills. A passive list beyond the number of
// active levels is dropped, so a skill with passives only still needs an empty active list for
// each level.
game::DecodedSkill Decoded(SkillName name, std::vector<std::vector<std::string>> levels,
                           std::vector<std::vector<std::string>> passive = {}) {
  game::DecodedSkill skill;
  skill.Name = name;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    game::DecodedSkillLevel level;
    level.activeSkills = levels[i];
    if (i < passive.size()) level.passiveSkills = passive[i];
    skill.SkillLevels.push_back(level);
  }
  return skill;
}

// Holds what the player factories read: the skill levels, the decoded grants for each level and a
// lookup from a granted name to its model. A test fills these before it builds a factory.
class ActiveSkillsFactoryTest : public ::testing::Test {
 protected:
  // Registers the model under its full skill name, the form in which the decoder grants it:
  // "Power" is found as "Power_skill_FakeSkillModel". A second model with the same name would
  // replace the first in the map.
  std::shared_ptr<FakeModel> Model(const std::string& name) {
    auto model = FakeModel::Make(journal, name, "Attack", BUTTONSTATE::PRESS);
    known[model->SkillName()] = model;
    return model;
  }
  // The lookup reads the map when it is called, so models registered later are found too. It holds
  // a pointer to the fixture and must not outlive it. An unregistered name gives null, which the
  // factory is expected to log.
  game::PlayerActiveSkillsFactory::ModelResolver Resolver() {
    return [this](const std::string& name) -> std::shared_ptr<game::ActiveSkillModel> {
      auto it = known.find(name);
      return it == known.end() ? nullptr : it->second;
    };
  }

  tasks_test::Journal journal;
  progression_test::SkillsWorld skillsWorld;
  std::map<std::string, std::shared_ptr<game::ActiveSkillModel>> known;
  game::SkillsDecoderConfiguration decoder;
};

// Covers the merge of both sources: skills at level 1 or above put their grants first, then the
// preset adds what is not held yet.
TEST_F(ActiveSkillsFactoryTest, OwnedSkillsComeFirstInSkillOrderThenThePreset) {
  auto strike = Model("Strike");
  auto dodge = Model("Dodge");
  auto dodge2 = Model("Dodge2");
  auto power = Model("Power");
  auto combo = Model("Combo");
  auto locked = Model("Locked");
  // PowerStrike is listed before Evasion here, yet the Evasion grants are expected first, so the
  // order cannot come from this list. Level 2 of Evasion repeats the grant of level 1 and adds one
  // name that has no model.
  decoder.DecodedSkills = {Decoded(SkillName::PowerStrike, {{"Power_skill_FakeSkillModel"}}),
                           Decoded(SkillName::Evasion, {{"Dodge_skill_FakeSkillModel"},
                                                        {"Dodge_skill_FakeSkillModel", "Dodge2_skill_FakeSkillModel",
                                                         "Unknown_skill_FakeSkillModel"}}),
                           Decoded(SkillName::WebStrike, {{"Strike_skill_FakeSkillModel"}}),
                           Decoded(SkillName::AirCombo, {{"Locked_skill_FakeSkillModel"}})};
  game::SkillsService& service = skillsWorld.Start();
  service.SetSkillLevel(SkillName::PowerStrike, 1);
  service.SetSkillLevel(SkillName::Evasion, 2);
  service.SetSkillLevel(SkillName::WebStrike, 0);  // open to buy, not owned
  service.SetSkillLevel(SkillName::AirCombo, -1);  // locked

  game::SkillsList preset;
  // Combo stands before Power here, but Power is already held through PowerStrike, so only Combo
  // is new. The empty entry must add nothing.
  preset.activeSkills = {Entry(combo, 2), Entry(power, 3), ActiveSkillContainer{}};
  game::PlayerActiveSkillsFactory factory(nullptr, preset, service, decoder, Resolver());
  std::shared_ptr<game::IActiveSkillsManager> built = factory.Build();

  // Evasion at level 2 gives Dodge 0 and Dodge2 1, PowerStrike gives Power 2, and the preset adds
  // Combo 3. The unknown grant uses up no number, and Strike and Locked are absent because their
  // levels are 0 and -1.
  EXPECT_EQ(Ids(*built), (std::vector<std::string>{"Dodge_skill_FakeSkillModel_0", "Dodge2_skill_FakeSkillModel_1",
                                                   "Power_skill_FakeSkillModel_2", "Combo_skill_FakeSkillModel_3"}));
  EXPECT_TRUE(skillsWorld.world.log().Contains(engine::LogType::Error,
                                               "Skill model Unknown_skill_FakeSkillModel granted by Evasion level 2"));
  // The preset entry of an owned skill keeps the owned instance; its numbers reach the model.
  EXPECT_EQ(power->cooldown, 3);
  EXPECT_EQ(power->attackSeriesCount, 3);
}

// Evasion would grant Kick, but no level is set for it. Kick therefore comes from the preset alone
// and keeps its place after Combo instead of moving to the front.
TEST_F(ActiveSkillsFactoryTest, WithoutOwnedSkillsTheHeroGetsExactlyThePreset) {
  auto combo = Model("Combo");
  auto kick = Model("Kick");
  decoder.DecodedSkills = {Decoded(SkillName::Evasion, {{"Kick_skill_FakeSkillModel"}})};
  game::SkillsList preset;
  preset.activeSkills = {Entry(combo), Entry(kick)};

  game::PlayerActiveSkillsFactory factory(nullptr, preset, skillsWorld.Start(), decoder, Resolver());

  EXPECT_EQ(Ids(*factory.Build()),
            (std::vector<std::string>{"Combo_skill_FakeSkillModel_0", "Kick_skill_FakeSkillModel_1"}));
}

// Punch is named twice, with 1 and then 2. The first entry fixes its place and id, while the last
// one decides the numbers: number 0 in the list, with cooldown and series count 2.
TEST_F(ActiveSkillsFactoryTest, EnemyLoadoutHoldsOneSkillPerModelWithTheLastEntrysNumbers) {
  auto punch = Model("Punch");
  game::SkillsList preset;
  preset.activeSkills = {Entry(punch, 1), Entry(Model("Kick"), 4), Entry(punch, 2)};

  game::EnemyActiveSkillFactory factory(nullptr, preset);

  EXPECT_EQ(Ids(*factory.Build()),
            (std::vector<std::string>{"Punch_skill_FakeSkillModel_0", "Kick_skill_FakeSkillModel_1"}));
  EXPECT_EQ(punch->cooldown, 2);
  EXPECT_EQ(punch->attackSeriesCount, 2);
}

// Passive names are gathered in skill order, not in decoder order, and keep their order within a
// level. Evasion has one configured level but is set to 3, so the grants of that one level are
// used.
TEST_F(ActiveSkillsFactoryTest, PassiveExtrasFollowSkillOrder) {
  // The single empty active list creates level 1, without which the passive names would have no
  // level to go into.
  decoder.DecodedSkills = {Decoded(SkillName::ExtraFocusOnLowHP, {{}}, {{"LowHp_passive_skill_Bonus"}}),
                           Decoded(SkillName::Evasion, {{}}, {{"Calm_passive_skill_Stats", "Swift_passive_skill_Stats"}})};
  game::SkillsService& service = skillsWorld.Start();
  service.SetSkillLevel(SkillName::ExtraFocusOnLowHP, 1);
  service.SetSkillLevel(SkillName::Evasion, 3);  // beyond the configured levels: the last one

  game::PlayerPassiveSkillsFactory factory(nullptr, game::SkillsList{}, service, decoder);

  EXPECT_EQ(factory.ExtraPassiveSkills(), (std::vector<std::string>{"Calm_passive_skill_Stats", "Swift_passive_skill_Stats",
                                                                    "LowHp_passive_skill_Bonus"}));
  // The built manager must also get through init, one tick and clean, in that order, with an empty
  // preset.
  std::shared_ptr<game::IPassiveSkillsManager> passive = factory.Build();
  ASSERT_NE(passive, nullptr);
  passive->Init();
  passive->Tick(0.02f);
  passive->Clean();
}

}  // namespace

namespace {

// The name is what two combos can share, while the distance tells afterwards which of them the
// skill was built from.
std::shared_ptr<game::ComboModel> Combo(const std::string& name, engine::Vector2 distance) {
  auto combo = std::make_shared<game::ComboModel>();
  combo->name = name;
  combo->optimalUsageDistance = distance;
  return combo;
}

// Leaves skillModel empty, so the factory has only the combo to build a skill from.
ActiveSkillContainer ComboEntry(game::ComboModelPtr combo, float cooldown) {
  ActiveSkillContainer entry;
  entry.combo = std::move(combo);
  entry.cooldown = cooldown;
  entry.attackSeriesCount = 1;
  return entry;
}

// Two separate combo objects with one name must end as one skill, both when the factory builds the
// loadout and when the task manager later goes through the same entries.
TEST(ComboLoadoutTest, CombosOfOneNameAreOneBasicAttackForTheFactoryAndTheTaskManager) {
  combat_test::CombatTestWorld w;
  w.Stage();
  game::PlayerController* hero = w.Hero();
  auto first = Combo("Basic", {0, 1.5f});
  auto second = Combo("Basic", {0, 3});
  game::SkillsList preset;
  preset.activeSkills = {ComboEntry(first, 2), ComboEntry(second, 3)};

  std::shared_ptr<game::IActiveSkillsManager> built = game::EnemyActiveSkillFactory(hero, preset).Build();

  // This has to stop the test on a mismatch, because front() below needs a list that is not empty.
  ASSERT_EQ(Ids(*built), (std::vector<std::string>{"Basic_skill_AttackSkillModel_0"}));
  // The factory is gone; its run-time model lives on with the skill.
  game::IActiveSkill* skill = built->AllSkills().front();
  EXPECT_EQ(skill->Family(), "Attack");
  // The range of 0 to 1.5 and the cooldown of 2 both belong to the first entry; the 3 and 3 of the
  // second are not taken over.
  EXPECT_EQ(skill->UsageRange(), engine::Vector2(0, 1.5f));
  EXPECT_FLOAT_EQ(skill->CooldownDuration(), 2);

  // The task manager gets the already filled skills manager together with the same entries. Both
  // entries must map to the existing skill, and the count of 1 at the end shows that its
  // construction added no second one.
  game::SkillTaskManager tasks(hero, built, preset.activeSkills, std::make_shared<game::ActiveSkillsUsageSequence>());
  EXPECT_EQ(tasks.GetSkill(preset.activeSkills[0]).get(), skill);
  EXPECT_EQ(tasks.GetSkill(preset.activeSkills[1]).get(), skill);
  EXPECT_EQ(built->AllSkills().size(), 1u);
}

}  // namespace
