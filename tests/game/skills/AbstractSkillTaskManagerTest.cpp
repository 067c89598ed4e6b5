// The task managers' loadout side: entries added at construction and at run time, their
// numbers written into the model, one skill per SkillName, removal, and the entry lookups.

#include "game/skills/AbstractSkillTaskManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/fixtures/TestWorld.h"
#include "tests/game/skills/TaskManagerDoubles.h"

namespace {

using game::ActiveSkillContainer;
using game::BUTTONSTATE;
using game::SkillStatus;
using tasks_test::FakeModel;

// The base with a family lookup that only records what it was asked.
class PlainTaskManager : public game::AbstractSkillTaskManager {
 public:
  using AbstractSkillTaskManager::AbstractSkillTaskManager;
  using AbstractSkillTaskManager::GetPreparedSkill;
  std::vector<std::string> familiesAsked;
  game::ActiveSkillPtr familySkill;

  game::ActiveSkillPtr GetPreparedSkill() override { return nullptr; }
  game::ActiveSkillPtr GetPreparedSkill(const std::string& family) override {
    familiesAsked.push_back(family);
    return familySkill;
  }
};

ActiveSkillContainer Entry(std::shared_ptr<game::ActiveSkillModel> model, float cooldown = 0, int series = 0) {
  ActiveSkillContainer entry;
  entry.skillModel = std::move(model);
  entry.cooldown = cooldown;
  entry.cooldownInAttacksSeries = cooldown / 10;
  entry.attackSeriesCount = series;
  entry.breakPriority = series + 1;
  entry.globalAttackPriority = series + 2;
  return entry;
}

class AbstractSkillTaskManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeModel> Model(const std::string& name) {
    return FakeModel::Make(journal, name, "Attack", BUTTONSTATE::PRESS);
  }
  PlainTaskManager& Make(const std::vector<ActiveSkillContainer>& entries) {
    tasks = std::make_unique<PlainTaskManager>(nullptr, skills, entries);
    return *tasks;
  }

  tasks_test::Journal journal;
  testing_support::TestWorld world;
  std::shared_ptr<tasks_test::FakeSkillsManager> skills = std::make_shared<tasks_test::FakeSkillsManager>();
  std::unique_ptr<PlainTaskManager> tasks;
};

TEST_F(AbstractSkillTaskManagerTest, EntriesWriteTheirNumbersAndAUnitHoldsOneSkillPerName) {
  auto jab = Model("Jab");
  auto jabAgain = Model("Jab");  // another model of the same type and key
  auto kick = Model("Kick");
  Make({Entry(jab, 1, 2), Entry(kick, 3, 1), Entry(jab, 4, 5), Entry(jabAgain, 6, 7)});

  ASSERT_EQ(skills->skills.size(), 2u);
  EXPECT_EQ(skills->skills[0]->Id(), "Jab_skill_FakeSkillModel_0");
  EXPECT_EQ(skills->skills[1]->Id(), "Kick_skill_FakeSkillModel_1");
  // The model asset carries the last entry that named it.
  EXPECT_EQ(jab->cooldown, 4);
  EXPECT_FLOAT_EQ(jab->cooldownInAttacksSeries, 0.4f);
  EXPECT_EQ(jab->attackSeriesCount, 5);
  EXPECT_EQ(jab->breakPriority, 6);
  EXPECT_EQ(jab->globalAttackPriority, 7);
  // Both models map to the one skill.
  EXPECT_EQ(tasks->GetSkill(Entry(jabAgain)), jab->skill);
  EXPECT_EQ(jabAgain->attackSeriesCount, 7);
}

TEST_F(AbstractSkillTaskManagerTest, RunTimeAddAndRemove) {
  auto jab = Model("Jab");
  auto stage = Model("Stage");
  Make({Entry(jab)});

  EXPECT_EQ(tasks->AddSkill(Entry(stage)), stage->skill);
  EXPECT_EQ(tasks->AddSkill(Entry(stage)), stage->skill);
  EXPECT_EQ(skills->adds, 2);

  stage->skill->SetStatus(SkillStatus::Running);
  tasks->RemoveSkill(Entry(stage));
  EXPECT_EQ(stage->skill->Status(), SkillStatus::Failed);  // interrupted before it left
  EXPECT_EQ(skills->removed, (std::vector<std::string>{"Stage_skill_FakeSkillModel_1"}));

  // Removed once, the entry is no longer mapped: a second removal changes nothing, and a new
  // add makes a new skill id.
  tasks->RemoveSkill(Entry(stage));
  tasks->RemoveSkill(Entry(Model("Never")));
  tasks->RemoveSkill(ActiveSkillContainer{});
  EXPECT_EQ(skills->removed.size(), 1u);
  tasks->AddSkill(Entry(stage));
  EXPECT_EQ(skills->skills.back()->Id(), "Stage_skill_FakeSkillModel_2");
}

TEST_F(AbstractSkillTaskManagerTest, EntryLookups) {
  auto jab = Model("Jab");
  auto unheld = Model("Unheld");
  Make({Entry(jab), ActiveSkillContainer{}});

  EXPECT_EQ(tasks->AddSkill(ActiveSkillContainer{}), nullptr);
  EXPECT_EQ(tasks->GetSkill(ActiveSkillContainer{}), nullptr);
  EXPECT_EQ(tasks->GetPreparedSkill(ActiveSkillContainer{}), nullptr);

  EXPECT_EQ(tasks->GetPreparedSkill(Entry(jab)), jab->skill);
  jab->skill->available = false;
  EXPECT_EQ(tasks->GetPreparedSkill(Entry(jab)), nullptr);
  EXPECT_EQ(tasks->GetSkill(Entry(jab)), jab->skill);  // whether available or not
  // A model the unit does not hold gives the empty skill, which is never prepared.
  EXPECT_EQ(tasks->GetSkill(Entry(unheld))->Id(), "Empty skill");
  EXPECT_EQ(tasks->GetPreparedSkill(Entry(unheld)), nullptr);

  // An entry with a family asks for any prepared skill of that family, in both lookups.
  ActiveSkillContainer anyWeb = Entry(jab);
  anyWeb.family = "Web";
  tasks->familySkill = unheld->skill;
  EXPECT_EQ(tasks->GetPreparedSkill(anyWeb), unheld->skill);
  EXPECT_EQ(tasks->GetSkill(anyWeb), unheld->skill);
  EXPECT_EQ(tasks->familiesAsked, (std::vector<std::string>{"Web", "Web"}));
}

}  // namespace
