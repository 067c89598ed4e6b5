/*
 * Checks how the skills manager holds a unit's skills and what callers get when a skill is not
 * there. A model is added under an id made of its key, its type name and a running number; the
 * skill is then fetched, used or removed by that id or by the model. Lookups that find nothing
 * return an EmptySkill instead of null, so callers can go on without a check. Skills that are
 * running are interrupted when they are removed, cleaned or reset. The last tests cover the null
 * object itself and the small types around it: skill names, the invoked skill response and the
 * resource list.
 */
#include "game/skills/ActiveSkillsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/skills/EmptySkill.h"
#include "game/core/InvokedSkillResponse.h"
#include "game/core/SkillName.h"
#include "game/skills/SkillsResources.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using game::SkillStatus;
using skills_test::ScriptedSkill;
using skills_test::ScriptedSkillModel;
using skills_test::SkillWorld;

// Key and type name together decide whether a model is already held, not the address of the model
// object. The number grows only when a skill is really created: after three adds of the same Jab,
// the other type gets 1, not 3.
TEST(ActiveSkillsManagerTest, OneInstancePerKeyUnderOneId) {
  SkillWorld f;
  ScriptedSkillModel& jab = f.Model("Jab");
  ScriptedSkillModel& sameTypeAndKey = f.Model("Jab");
  ScriptedSkillModel& otherType = f.Model("Jab");
  otherType.typeName = "OtherSkillModel";

  EXPECT_EQ(f.manager->Add(&jab), "Jab_skill_ScriptedSkillModel_0");
  EXPECT_EQ(f.manager->Add(&jab), "Jab_skill_ScriptedSkillModel_0");
  EXPECT_EQ(f.manager->Add(&sameTypeAndKey), "Jab_skill_ScriptedSkillModel_0");
  EXPECT_EQ(f.manager->Add(&otherType), "Jab_skill_OtherSkillModel_1");
  EXPECT_EQ(f.manager->AllSkills().size(), 2u);
  EXPECT_EQ(f.manager->Get(&sameTypeAndKey), f.manager->Get("Jab_skill_ScriptedSkillModel_0"));
  // A null model gives an empty id and leaves the list as it was.
  EXPECT_EQ(f.manager->Add(nullptr), "");
  EXPECT_EQ(f.manager->AllSkills().size(), 2u);
}

// Clean empties the list but does not restart the numbering: A had 0 and comes back as 3. An id
// kept from before the Clean therefore cannot point at a newer skill.
TEST(ActiveSkillsManagerTest, IdsCountOnAfterClean) {
  SkillWorld f;
  std::vector<std::string> ids;
  for (const char* key : {"A", "B", "C"}) ids.push_back(f.manager->Add(&f.Model(key)));
  EXPECT_EQ(ids, (std::vector<std::string>{"A_skill_ScriptedSkillModel_0", "B_skill_ScriptedSkillModel_1",
                                           "C_skill_ScriptedSkillModel_2"}));
  // This shared pointer keeps the skill alive past the Clean, so that its final status can still
  // be read.
  game::ActiveSkillPtr running = f.manager->Get(ids[1]);
  running->Use();
  f.manager->Clean();
  EXPECT_TRUE(f.manager->AllSkills().empty());
  EXPECT_EQ(running->Status(), SkillStatus::Failed);  // interrupted by the Clean
  EXPECT_EQ(f.manager->Add(&f.models[0]), "A_skill_ScriptedSkillModel_3");
}

// Every way of missing is tried, by id and by model, through Get and through Use. None of them may
// return null or add anything to the held skills.
TEST(ActiveSkillsManagerTest, MissingSkillsAreFreshEmptySkills) {
  SkillWorld f;
  ScriptedSkillModel& held = f.Model("Held");
  ScriptedSkillModel& notHeld = f.Model("NotHeld");
  f.manager->Add(&held);

  // The empty std::string goes to the lookup by id, and nullptr goes to the one by model.
  const std::vector<game::ActiveSkillPtr> misses = {f.manager->Get("unknown"), f.manager->Get("unknown"),
                                                    f.manager->Get(std::string()), f.manager->Get(&notHeld),
                                                    f.manager->Get(nullptr), f.manager->Use("unknown"),
                                                    f.manager->Use(&notHeld)};
  for (std::size_t i = 0; i < misses.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(misses[i], nullptr);
    EXPECT_NE(dynamic_cast<game::EmptySkill*>(misses[i].get()), nullptr);
    EXPECT_EQ(misses[i]->Id(), "Empty skill");
    EXPECT_EQ(misses[i]->Status(), SkillStatus::Failed);
  }
  // Two misses are two objects. An EmptySkill accepts a new id and new priorities, so a shared one
  // would carry one caller's changes over to the next.
  EXPECT_NE(misses[0], misses[1]);
  EXPECT_EQ(f.manager->AllSkills().size(), 1u);
}

// A model that is not held reports Failed, like the empty skill, and logs nothing. A null model is
// a separate case that reports Inactive and logs an error, so the log is checked both before and
// after that call.
TEST(ActiveSkillsManagerTest, GetSkillStatus) {
  SkillWorld f;
  ScriptedSkillModel& held = f.Model("Held");
  ScriptedSkillModel& notHeld = f.Model("NotHeld");
  f.manager->Add(&held);
  EXPECT_EQ(f.manager->GetSkillStatus(&held), SkillStatus::Inactive);
  EXPECT_EQ(f.manager->GetSkillStatus(&notHeld), SkillStatus::Failed);
  EXPECT_FALSE(f.w.log().Contains("You try check skill status by empty model"));
  EXPECT_EQ(f.manager->GetSkillStatus(nullptr), SkillStatus::Inactive);
  EXPECT_TRUE(f.w.log().Contains("You try check skill status by empty model"));
  f.manager->Use(&held);
  EXPECT_EQ(f.manager->GetSkillStatus(&held), SkillStatus::Running);
}

TEST(ActiveSkillsManagerTest, RemoveInterruptsARunningSkillBeforeItLeaves) {
  SkillWorld f;
  ScriptedSkillModel& model = f.Model("Jab");
  const std::string id = f.manager->Add(&model);
  // The model is already held, so this gives the existing skill in its test type and adds no
  // second one, as the count of 1 further down confirms.
  ScriptedSkill* skill = f.Add(model);
  std::vector<std::pair<SkillStatus, std::size_t>> seen;  // status, skills held at that moment
  // The number of held skills is taken inside the callback, because only there can the test see
  // whether the interruption comes before or after the skill leaves the list.
  skill->setStatusAction().Add([&f, &seen](SkillStatus s) { seen.emplace_back(s, f.manager->AllSkills().size()); });
  f.manager->Use(id);
  ASSERT_EQ(skill->Status(), SkillStatus::Running);

  // An unknown model and an id that differs only in its number must both leave the held skill
  // alone.
  f.manager->Remove(&f.Model("Other"));  // not held: nothing
  f.manager->Remove("Jab_skill_ScriptedSkillModel_9");
  EXPECT_EQ(f.manager->AllSkills().size(), 1u);

  // Remove drops the manager's hold on the skill; this pointer keeps the object alive until the
  // end of the test.
  game::ActiveSkillPtr keep = f.manager->Get(id);
  f.manager->Remove(id);
  EXPECT_TRUE(f.manager->AllSkills().empty());
  // The second pair is the point of the test: at the moment of Failed the count is still 1, so
  // listeners run while the skill can still be found.
  EXPECT_EQ(seen, (std::vector<std::pair<SkillStatus, std::size_t>>{{SkillStatus::Running, 1},
                                                                    {SkillStatus::Failed, 1}}));
  // By model as well.
  f.manager->Add(&model);
  f.manager->Remove(&model);
  EXPECT_TRUE(f.manager->AllSkills().empty());
}

TEST(ActiveSkillsManagerTest, ActiveSkillsIsANewListOfRunningSkills) {
  SkillWorld f;
  ScriptedSkill* a = f.AddNew("A");
  ScriptedSkill* b = f.AddNew("B");
  ScriptedSkill* c = f.AddNew("C");
  a->Use();
  // A and C are meant to run at the same time, so the hero is set to IDLE again before C is used.
  f.hero->State()->State(game::UNITSTATE::IDLE);
  c->Use();
  EXPECT_EQ(f.manager->AllSkills(), (std::vector<game::IActiveSkill*>{a, b, c}));
  // The list is a copy, which makes it possible to interrupt the skills while walking through it.
  // It still has two elements afterwards, although a new call returns none.
  const std::vector<game::IActiveSkill*> running = f.manager->ActiveSkills();
  EXPECT_EQ(running, (std::vector<game::IActiveSkill*>{a, c}));
  for (game::IActiveSkill* skill : running) skill->Interrupt();
  EXPECT_EQ(running.size(), 2u);
  EXPECT_TRUE(f.manager->ActiveSkills().empty());

  a->Use();
  // Unlike Clean, Reset keeps all three skills in the list and only stops the one that is running.
  f.manager->Reset();
  EXPECT_EQ(a->Status(), SkillStatus::Failed);
  EXPECT_EQ(b->Status(), SkillStatus::Inactive);  // not running: untouched
  EXPECT_EQ(f.manager->AllSkills().size(), 3u);
}

// The null object must answer each query with a harmless value and take each command without
// effect, since callers use it like a real skill.
TEST(EmptySkillTest, NullObject) {
  game::EmptySkill skill;
  EXPECT_EQ(skill.Id(), "Empty skill");
  EXPECT_EQ(skill.Status(), SkillStatus::Failed);
  EXPECT_EQ(skill.UseTrigger(), game::BUTTONSTATE::None);
  EXPECT_EQ(skill.Type(), game::SkillType::EmptySkill);
  EXPECT_FALSE(game::HasAllFlags(game::SkillType::Attack, skill.Type()));
  EXPECT_EQ(skill.Key(), "");
  EXPECT_EQ(skill.Family(), "");
  EXPECT_EQ(skill.UsePriority(), 0);
  EXPECT_EQ(skill.BreakPriority(), 0);
  EXPECT_FALSE(skill.IsRange());
  EXPECT_EQ(skill.Cooldown(), 0);
  EXPECT_EQ(skill.CooldownDuration(), 0);
  EXPECT_EQ(skill.UsageRange(), engine::Vector2(0, 0));
  EXPECT_FALSE(skill.IsAvailable());
  // Even a very high priority cannot interrupt it, as there is nothing to stop.
  EXPECT_FALSE(skill.TryInterrupt(1000));
  EXPECT_FALSE(skill.TryContinue(game::BUTTONSTATE::PRESS));
  EXPECT_FALSE(skill.TargetInRange());

  // Counts status notifications. None of the commands below may tell a listener anything or move
  // the status away from Failed, not even Use or SkillComplete.
  int told = 0;
  skill.setStatusAction().Add([&told](SkillStatus) { ++told; });
  skill.Use();
  skill.UseHandedOver();
  skill.Interrupt();
  skill.SkillComplete();
  skill.Reset();
  skill.AddNextSkillToSequence(std::make_shared<game::EmptySkill>());
  EXPECT_EQ(told, 0);
  EXPECT_EQ(skill.Status(), SkillStatus::Failed);

  // The plain properties do store what is set. Setting a cooldown duration starts no cooldown, so
  // Cooldown stays at 0 while the duration reads 2.5.
  skill.Id("x");
  skill.UsePriority(4);
  skill.BreakPriority(5);
  skill.CooldownDuration(2.5f);
  EXPECT_EQ(skill.Id(), "x");
  EXPECT_EQ(skill.UsePriority(), 4);
  EXPECT_EQ(skill.BreakPriority(), 5);
  EXPECT_EQ(skill.CooldownDuration(), 2.5f);
  EXPECT_EQ(skill.Cooldown(), 0);
}

// Name texts must match the enumerators exactly, and the values must run from 0 to SkillNameCount
// - 1 without a gap for the loop to hold.
TEST(SkillVocabularyTest, SkillNamesRoundTrip) {
  EXPECT_EQ(game::SkillNameText(game::SkillName::WebStrike), "WebStrike");
  EXPECT_EQ(game::SkillNameText(game::SkillName::ExtraFocusOnLowHP), "ExtraFocusOnLowHP");
  EXPECT_EQ(game::SkillNameText(game::SkillName::Skill20), "Skill20");
  EXPECT_EQ(static_cast<int>(game::SkillName::PowerStrike), 18);
  for (int i = 0; i < game::SkillNameCount; ++i) {
    // Starting from Skill20 means that a parse which reports success without writing its result
    // fails the comparison for every other name.
    game::SkillName parsed = game::SkillName::Skill20;
    ASSERT_TRUE(game::ParseSkillName(game::SkillNameText(static_cast<game::SkillName>(i)), parsed)) << i;
    EXPECT_EQ(static_cast<int>(parsed), i);
  }
  // Wrong case, a trailing space and a bare number are refused, and a refused text must leave the
  // output as it was.
  game::SkillName out = game::SkillName::Evasion;
  for (const char* bad : {"", "webstrike", "WebStrike ", "20", "None"}) {
    EXPECT_FALSE(game::ParseSkillName(bad, out)) << bad;
    EXPECT_EQ(out, game::SkillName::Evasion);
  }
  // A value without a name is written as its number. That text is for display only, since a number
  // is not accepted when parsing.
  EXPECT_EQ(game::SkillNameText(static_cast<game::SkillName>(42)), "42");
}

// The text holds the family and the cooldown but not the response type, which has to be read from
// its field.
TEST(SkillVocabularyTest, InvokedSkillResponseText) {
  const game::InvokedSkillResponse response("Attack", 0.5f, game::SkillResponseType::SuccessUsage);
  EXPECT_EQ(response.inputFamilyName, "Attack");
  EXPECT_EQ(response.responce, game::SkillResponseType::SuccessUsage);
  EXPECT_EQ(response.ToString(), "InvokedSkillResponse family:Attack cooldown:0.5");
}

// The first match in list order wins, so "fist" hides "fist2". The entry with no model comes first
// on purpose: the search has to step over it to reach the others. A family without a resource
// gives null.
TEST(SkillVocabularyTest, SkillsResourcesFindTheFirstResourceOfAFamily) {
  auto attack = std::make_shared<ScriptedSkillModel>();
  auto otherAttack = std::make_shared<ScriptedSkillModel>();
  auto web = std::make_shared<ScriptedSkillModel>();
  web->skillFamily = "Web";
  game::SkillsResources resources;
  resources.resourcesList = {{nullptr, "broken"}, {attack, "fist"}, {otherAttack, "fist2"}, {web, "web"}};
  ASSERT_NE(resources.GetResource("Attack"), nullptr);
  EXPECT_EQ(resources.GetResource("Attack")->icon, "fist");
  EXPECT_EQ(resources.GetResource("Web")->icon, "web");
  EXPECT_EQ(resources.GetResource("Ultimate"), nullptr);
}

}  // namespace
