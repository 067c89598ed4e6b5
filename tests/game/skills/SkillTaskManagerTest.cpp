// The hero's task manager: the decision table of HandleEvent with scripted skills, the
// "Ultimate" button, Initialize, the prepared-skill lookups, and the hand-overs with skills on
// the real skill base.

#include "game/skills/SkillTaskManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/skills/ActiveSkillsManager.h"
#include "game/core/InvokedSkillResponse.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"
#include "tests/game/skills/SkillTestSupport.h"
#include "tests/game/skills/TaskManagerDoubles.h"

namespace {

using game::BUTTONSTATE;
using game::InvokedSkillResponse;
using game::SkillResponseType;
using game::SkillStatus;
using tasks_test::FakeModel;
using tasks_test::FakeSkill;
using tasks_test::Journal;
using ModelPtr = std::shared_ptr<game::ActiveSkillModel>;

// Only these three parts of a response are compared. The defaulted == compares the cooldown
// exactly, so a test must expect the very float the skill was given, as 0.3f against 0.3f.
struct Answer {
  std::string family;
  SkillResponseType type;
  float cooldown;
  bool operator==(const Answer&) const = default;
};

std::vector<Answer> Answers(const std::vector<InvokedSkillResponse>& responses) {
  std::vector<Answer> out;
  for (const auto& r : responses) out.push_back({r.inputFamilyName, r.responce, r.cooldown});
  return out;
}

// Records what reaches the input screen directly.
class RecordingTaskManager : public game::SkillTaskManager {
 public:
  using SkillTaskManager::SkillTaskManager;
  // Borrowed, not owned: the vector must outlive the manager. While it is null, responses for the
  // screen are dropped.
  std::vector<InvokedSkillResponse>* screen = nullptr;

 protected:
  void SendToInputScreen(const InvokedSkillResponse& response) override {
    if (screen) screen->push_back(response);
  }
};

class SkillTaskManagerTest : public ::testing::Test {
 protected:
  SkillTaskManagerTest() {
    w.Stage();
    hero = w.Hero();
    w.Steps(1);
    // The listener captures `this` and writes to `responses`, which is declared before the world
    // and so still exists while the world is torn down.
    combat_test::CombatTestWorld::Hub(hero)->SendSkillResponse.Add(
        [this](const InvokedSkillResponse& r) { responses.push_back(r); });
  }

  // A model of the hero's loadout (its skill is added when the manager is made).
  std::shared_ptr<FakeModel> Held(const std::string& name, const std::string& family, BUTTONSTATE trigger) {
    auto model = Unheld(name, family, trigger);
    loadout.push_back(model);
    return model;
  }
  // A model the hero does not hold.
  std::shared_ptr<FakeModel> Unheld(const std::string& name, const std::string& family, BUTTONSTATE trigger) {
    auto model = FakeModel::Make(journal, name, family, trigger);
    model->skill->handOverUnit = hero;
    return model;
  }
  // The order of `models` is the order in which the start step tries them. A second call for the
  // same family adds another entry and does not extend the first.
  void Sequence(const std::string& family, std::vector<ModelPtr> models) {
    rules->skillsExecutionOrderByFamily.push_back({family, std::move(models)});
  }
  // While `skill` runs, an input queues the first of `next` that is available and matches the
  // input's family and phase. The running skill is not broken; its successor waits in `next`.
  void Chain(ModelPtr skill, std::vector<ModelPtr> next) {
    rules->skillRunsAsSequence.push_back({std::move(skill), std::move(next)});
  }
  // Candidates are chosen as for a chain, but the chosen one takes over at once: `skill` is
  // interrupted and the successor is started as handed over.
  void Interrupts(ModelPtr skill, std::vector<ModelPtr> next) {
    rules->skillInterruptors.push_back({std::move(skill), std::move(next)});
  }
  // The manager over the loadout; the construction's "Ultimate" answer is dropped.
  RecordingTaskManager& Make() {
    // The containers keep the order of the Held calls, and that becomes the registry order in
    // which running skills are walked. A test with several running skills depends on it.
    std::vector<game::ActiveSkillContainer> containers;
    for (const auto& model : loadout) {
      game::ActiveSkillContainer container;
      container.skillModel = model;
      containers.push_back(container);
    }
    tasks = std::make_unique<RecordingTaskManager>(hero, skills, containers, rules);
    // Set only after construction, so what the constructor sends to the screen is not recorded.
    // The journal and the responses are cleared next, which lets a test compare them whole with
    // what its own inputs cause.
    tasks->screen = &screen;
    journal.clear();
    responses.clear();
    return *tasks;
  }
  void Input(const std::string& family, BUTTONSTATE state) { tasks->HandleEvent(family, state); }
  // Only writes the stored value. Once a manager exists, its check comes with the frame, so a test
  // must step the world before it looks for an answer.
  void SetPower(int value) {
    hero->StatsManager()->Resources->Storage().Set(game::UnitResourcesList::attackPower, value);
  }

  // The order of these members matters, as they are destroyed from last to first. The skills keep
  // a raw pointer to `journal` and the manager one to `screen`, so both vectors stand before them;
  // `tasks` stands last and goes while the hero and the world still exist.
  Journal journal;
  std::vector<InvokedSkillResponse> responses;
  std::vector<InvokedSkillResponse> screen;
  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  std::shared_ptr<tasks_test::FakeSkillsManager> skills = std::make_shared<tasks_test::FakeSkillsManager>();
  std::shared_ptr<game::ActiveSkillsUsageSequence> rules = std::make_shared<game::ActiveSkillsUsageSequence>();
  std::vector<ModelPtr> loadout;
  std::unique_ptr<RecordingTaskManager> tasks;
};

// --- nothing runs: the start step ---------------------------------------------------------

TEST_F(SkillTaskManagerTest, PressCountsAsReleaseWhenTheFamilyHasNoPressOrHoldSkill) {
  auto a = Held("A", "Attack", BUTTONSTATE::RELEASE);
  auto b = Held("B", "Attack", BUTTONSTATE::RELEASE);
  a->skill->available = false;
  Sequence("Attack", {a, b});
  Make();

  // "Attack" holds only RELEASE skills, so this press is handled as a release: A matches but is
  // not ready, B comes next and starts. The 0.5f in the answer is FakeSkill's default cooldown.
  Input("Attack", BUTTONSTATE::PRESS);

  EXPECT_EQ(journal, (Journal{"Use:B"}));
  EXPECT_EQ(Answers(responses), (std::vector<Answer>{{"Attack", SkillResponseType::SuccessUsage, 0.5f}}));
  // The release of the same tap finds B running: nothing starts again.
  journal.clear();
  responses.clear();
  Input("Attack", BUTTONSTATE::RELEASE);
  // B refuses to continue because `continues` is false, and it has no chain or interrupt rule, so
  // the input ends there without an answer.
  EXPECT_EQ(journal, (Journal{"TryContinue:B"}));
  EXPECT_TRUE(responses.empty());
}

// A and H are unavailable and still prevent the conversion, which goes by the triggers in the
// family and not by readiness. If readiness counted, the two presses would become releases and
// start B and R.
TEST_F(SkillTaskManagerTest, APressOrHoldSkillInTheFamilyKeepsPhasesApart) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto b = Held("B", "Attack", BUTTONSTATE::RELEASE);
  auto h = Held("H", "Web", BUTTONSTATE::HOLD);
  auto r = Held("R", "Web", BUTTONSTATE::RELEASE);
  a->skill->available = false;
  h->skill->available = false;
  Sequence("Attack", {a, b});
  Sequence("Web", {h, r});
  Make();

  Input("Attack", BUTTONSTATE::PRESS);  // only A may start on a press, and it is not ready
  Input("Web", BUTTONSTATE::PRESS);     // a HOLD skill: no conversion, nothing starts on a press
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(responses.empty());

  Input("Attack", BUTTONSTATE::RELEASE);
  EXPECT_EQ(journal, (Journal{"Use:B"}));
}

TEST_F(SkillTaskManagerTest, UnheldAndUnavailableSkillsArePassedOverSilently) {
  auto unheld = Unheld("U", "Attack", BUTTONSTATE::PRESS);  // the registry gives the empty skill
  auto a = Held("A", "Attack", BUTTONSTATE::RELEASE);
  auto b = Held("B", "Attack", BUTTONSTATE::RELEASE);
  a->skill->available = false;
  Sequence("Attack", {unheld, a, b});
  Make();

  // The empty skill's trigger (None) neither matches nor blocks the press conversion.
  Input("Attack", BUTTONSTATE::PRESS);
  EXPECT_EQ(journal, (Journal{"Use:B"}));

  // B must leave Running first. Otherwise the next press would ask it to continue and write
  // "TryContinue:B" instead of reaching the start step, where no skill is ready now.
  b->skill->SetStatus(SkillStatus::Inactive);
  b->skill->available = false;
  journal.clear();
  responses.clear();
  Input("Attack", BUTTONSTATE::PRESS);
  Input("Launch", BUTTONSTATE::PRESS);  // a family without a sequence
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(responses.empty());
}

TEST_F(SkillTaskManagerTest, TheStartAnswerTellsWhetherTheSkillReallyStarted) {
  // One press per row: `before` is the status the skill has when the press arrives, `outcome` is
  // what its Use does, and `expected` is the answer the manager must give.
  struct Row {
    FakeSkill::UseOutcome outcome;
    SkillStatus before;
    SkillResponseType expected;
  };
  const std::vector<Row> rows = {
      {FakeSkill::UseOutcome::Start, SkillStatus::Inactive, SkillResponseType::SuccessUsage},
      {FakeSkill::UseOutcome::StartThenFail, SkillStatus::Inactive, SkillResponseType::StartFailure},
      {FakeSkill::UseOutcome::Refuse, SkillStatus::Inactive, SkillResponseType::StartFailure},
      // A refused use of a skill that succeeded before is still no start.
      {FakeSkill::UseOutcome::Refuse, SkillStatus::Success, SkillResponseType::StartFailure},
  };
  auto b = Held("B", "Attack", BUTTONSTATE::PRESS);
  b->skill->cooldown = 1.25f;
  Sequence("Attack", {b});
  Make();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    b->skill->SetStatus(rows[i].before);
    b->skill->useOutcome = rows[i].outcome;
    responses.clear();
    Input("Attack", BUTTONSTATE::PRESS);
    EXPECT_EQ(Answers(responses), (std::vector<Answer>{{"Attack", rows[i].expected, 1.25f}}));
    // Takes the skill out of Running, so that the next row's press goes to the start step and not
    // to the continue step.
    b->skill->SetStatus(SkillStatus::Inactive);
  }
}

// Both paths are set up to give an answer if the death check were left out: B is ready to start,
// and A would accept a continue. The empty journal also shows that A is not even asked.
TEST_F(SkillTaskManagerTest, ADeadUnitGetsNothing) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto b = Held("B", "Web", BUTTONSTATE::PRESS);
  a->skill->continues = true;
  Sequence("Attack", {a});
  Sequence("Web", {b});
  Make();
  hero->StatsManager()->IsDead(true);

  Input("Web", BUTTONSTATE::PRESS);  // nothing runs
  a->skill->SetStatus(SkillStatus::Running);
  Input("Attack", BUTTONSTATE::PRESS);  // a skill runs and would continue

  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(responses.empty());
}

// --- a skill runs: continue, chain, interrupt ---------------------------------------------

TEST_F(SkillTaskManagerTest, ContinueComesBeforeChain) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto c = Held("C", "Attack", BUTTONSTATE::PRESS);
  a->skill->continues = true;
  a->skill->cooldown = 0.3f;
  Chain(a, {c});
  Make();
  a->skill->SetStatus(SkillStatus::Running);

  Input("Attack", BUTTONSTATE::PRESS);

  // There is no "AddNext:A" entry: once A accepts the input, the chain rule is not reached,
  // although C is ready. The answer carries the cooldown of A, the skill that continued.
  EXPECT_EQ(journal, (Journal{"TryContinue:A"}));
  EXPECT_EQ(a->skill->next, nullptr);
  EXPECT_EQ(Answers(responses), (std::vector<Answer>{{"Attack", SkillResponseType::SuccessUsage, 0.3f}}));
}

// W would accept a continue, but its family is "Web". Only A is asked; it refuses, and the input
// does not fall back to W.
TEST_F(SkillTaskManagerTest, OnlySkillsOfTheFamilyAreAskedToContinue) {
  auto web = Held("W", "Web", BUTTONSTATE::PRESS);
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  web->skill->continues = true;
  Make();
  web->skill->SetStatus(SkillStatus::Running);
  a->skill->SetStatus(SkillStatus::Running);

  Input("Attack", BUTTONSTATE::PRESS);

  EXPECT_EQ(journal, (Journal{"TryContinue:A"}));
  EXPECT_TRUE(responses.empty());
}

TEST_F(SkillTaskManagerTest, ChainQueuesTheFirstAvailableCandidateOfThePhaseAndFamily) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto otherFamily = Held("F", "Web", BUTTONSTATE::PRESS);
  auto otherPhase = Held("G", "Attack", BUTTONSTATE::RELEASE);
  auto c = Held("C", "Attack", BUTTONSTATE::PRESS);
  auto d = Held("D", "Attack", BUTTONSTATE::PRESS);
  auto e = Held("E", "Attack", BUTTONSTATE::PRESS);
  c->skill->available = false;
  // Each of the first three candidates fails for one reason: F by family, G by phase, C by
  // readiness. D is the first that fits, and E shows that the search stops there.
  Chain(a, {otherFamily, otherPhase, c, d, e});
  Make();
  a->skill->SetStatus(SkillStatus::Running);

  Input("Attack", BUTTONSTATE::PRESS);
  EXPECT_EQ(a->skill->next, d->skill);
  EXPECT_TRUE(responses.empty());

  // A further chain input changes nothing: the first queued stays; nothing is sent.
  d->skill->available = false;
  // With D no longer ready, E is now the first fitting candidate. D must stay queued all the same,
  // because FakeSkill keeps the first successor it was given.
  Input("Attack", BUTTONSTATE::PRESS);
  EXPECT_EQ(a->skill->next, d->skill);
  EXPECT_TRUE(responses.empty());
  // rfind with position 0 tests for a prefix, so this rules out "Use:" as well as "UseHandedOver:"
  // entries: queuing must not start a skill.
  for (const std::string& entry : journal) EXPECT_EQ(entry.rfind("Use", 0), std::string::npos) << entry;
}

// D and E report themselves available only while a hand-over scope is open for the hero, so they
// can be chosen only if the manager opens that scope around its availability checks.
TEST_F(SkillTaskManagerTest, ChainAndInterruptCandidatesAreJudgedAsHandOvers) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto d = Held("D", "Attack", BUTTONSTATE::PRESS);
  auto e = Held("E", "Evade", BUTTONSTATE::PRESS);
  d->skill->availableOnlyInHandOver = true;  // available only while ATTACK is accepted
  e->skill->availableOnlyInHandOver = true;
  Chain(a, {d});
  Interrupts(a, {e});
  Make();
  a->skill->SetStatus(SkillStatus::Running);

  Input("Attack", BUTTONSTATE::PRESS);
  EXPECT_EQ(a->skill->next, d->skill);
  Input("Evade", BUTTONSTATE::PRESS);
  EXPECT_EQ(e->skill->Status(), SkillStatus::Running);
  // The scope must be closed again when the input has been handled, or later checks for this unit
  // would still be judged as hand-overs.
  EXPECT_FALSE(game::AbstractActiveSkillBase::HandOverScope::IsActive(hero));
}

TEST_F(SkillTaskManagerTest, InterruptBreaksTheRunningSkillWithoutPriorityAndHandsOver) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto otherFamily = Held("F", "Web", BUTTONSTATE::PRESS);
  auto otherPhase = Held("R", "Evade", BUTTONSTATE::RELEASE);
  auto notReady = Held("N", "Evade", BUTTONSTATE::PRESS);
  auto e = Held("E", "Evade", BUTTONSTATE::PRESS);
  notReady->skill->available = false;
  Interrupts(a, {otherFamily, otherPhase, notReady, e});
  Make();
  a->skill->SetStatus(SkillStatus::Running);  // its break priority (100) is never asked

  Input("Evade", BUTTONSTATE::PRESS);

  // The order counts: A is broken before E starts. There is no "TryContinue:A" because A is not of
  // the "Evade" family, and no "TryInterrupt:A" because the rule overrides priority. E enters
  // through UseHandedOver, not Use, and sends no answer.
  EXPECT_EQ(journal, (Journal{"Interrupt:A", "UseHandedOver:E"}));
  EXPECT_EQ(a->skill->Status(), SkillStatus::Failed);
  EXPECT_EQ(e->skill->Status(), SkillStatus::Running);
  EXPECT_TRUE(responses.empty());
}

// Both rules fit the same input. C is queued and A goes on running; if the interrupt rule came
// first, A would be Failed and E would run.
TEST_F(SkillTaskManagerTest, ChainComesBeforeInterrupt) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto c = Held("C", "Attack", BUTTONSTATE::PRESS);
  auto e = Held("E", "Attack", BUTTONSTATE::PRESS);
  Chain(a, {c});
  Interrupts(a, {e});
  Make();
  a->skill->SetStatus(SkillStatus::Running);

  Input("Attack", BUTTONSTATE::PRESS);

  EXPECT_EQ(a->skill->next, c->skill);
  EXPECT_EQ(a->skill->Status(), SkillStatus::Running);
  EXPECT_EQ(e->skill->Status(), SkillStatus::Inactive);
}

// W is ready and has a sequence, so it would start if nothing ran. A running skill of another
// family keeps the input away from the start step, even though A itself is not asked anything.
TEST_F(SkillTaskManagerTest, WhileASkillRunsAnotherFamilyWithoutARuleDoesNothing) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto web = Held("W", "Web", BUTTONSTATE::PRESS);
  Sequence("Web", {web});
  Make();
  a->skill->SetStatus(SkillStatus::Running);

  Input("Web", BUTTONSTATE::PRESS);

  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(responses.empty());
  EXPECT_EQ(web->skill->Status(), SkillStatus::Inactive);
}

// Both running skills have a rule that fits the input, and the first in the registry settles it.
// The order of the rule list has no say: S's rule stands first there, yet A's successor is queued.
TEST_F(SkillTaskManagerTest, SeveralRunningSkillsAreWalkedInRegistryOrder) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto s = Held("S", "Stage", BUTTONSTATE::PRESS);
  auto c = Held("C", "Attack", BUTTONSTATE::PRESS);
  auto d = Held("D", "Attack", BUTTONSTATE::PRESS);
  Chain(s, {d});  // listed first, but S comes after A in the registry
  Chain(a, {c});
  Make();
  a->skill->SetStatus(SkillStatus::Running);
  s->skill->SetStatus(SkillStatus::Running);

  Input("Attack", BUTTONSTATE::PRESS);
  EXPECT_EQ(a->skill->next, c->skill);
  EXPECT_EQ(s->skill->next, nullptr);

  // Without a rule of its own, A passes the input on to S's rule.
  rules->skillRunsAsSequence.pop_back();
  // C has to be cleared by hand, because FakeSkill would keep it and the check below could not
  // show that A received nothing this time.
  a->skill->next = nullptr;
  Input("Attack", BUTTONSTATE::PRESS);
  EXPECT_EQ(a->skill->next, nullptr);
  EXPECT_EQ(s->skill->next, d->skill);
}

// --- lookups --------------------------------------------------------------------------------

TEST_F(SkillTaskManagerTest, PreparedSkills) {
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  auto noRange = Held("N", "Attack", BUTTONSTATE::PRESS);
  auto web = Held("W", "Web", BUTTONSTATE::PRESS);
  auto b = Held("B", "Attack", BUTTONSTATE::PRESS);
  a->skill->available = false;
  noRange->skill->usageRange = {0, 0};
  Sequence("Attack", {a, noRange, web, b});
  Make();

  // Without a family the first available skill of the sequences is given, even with an empty usage
  // range. A is not ready, so that is N.
  EXPECT_EQ(tasks->GetPreparedSkill(), noRange->skill);
  // With a family the skill must also belong to it and have a usage range: A is not ready, N has
  // the range {0, 0}, W is of "Web", so B is given. Once B is not ready either, the result is null
  // and not N.
  EXPECT_EQ(tasks->GetPreparedSkill("Attack"), b->skill);
  EXPECT_EQ(tasks->GetPreparedSkill("Launch"), nullptr);
  b->skill->available = false;
  EXPECT_EQ(tasks->GetPreparedSkill("Attack"), nullptr);
}

// --- the "Ultimate" button ----------------------------------------------------------------

TEST_F(SkillTaskManagerTest, UltimateFollowsAttackPowerOncePerChange) {
  SetPower(10);
  // Built here and not through Make, which would clear the constructor's answer that the next
  // check needs.
  tasks = std::make_unique<RecordingTaskManager>(hero, skills, std::vector<game::ActiveSkillContainer>{}, rules);
  tasks->screen = &screen;
  EXPECT_EQ(Answers(responses), (std::vector<Answer>{{"Ultimate", SkillResponseType::ErrorCondition, 0}}));

  responses.clear();
  // Five values give four answers. 64 is still too low and 65 is enough; the repeated 65 is no
  // change and sends nothing. 70 sends Available again, since a changed value counts and not a
  // changed state; 10 drops back to ErrorCondition.
  for (int power : {64, 65, 65, 70, 10}) {
    SetPower(power);
    w.Steps(1);
  }
  const std::vector<Answer> expected = {{"Ultimate", SkillResponseType::ErrorCondition, 0},
                                        {"Ultimate", SkillResponseType::Available, 0},
                                        {"Ultimate", SkillResponseType::Available, 0},
                                        {"Ultimate", SkillResponseType::ErrorCondition, 0}};
  EXPECT_EQ(Answers(responses), expected);
  EXPECT_EQ(Answers(screen), expected);  // and straight to the input screen as well

  // A change undone before the frame's check sends nothing.
  responses.clear();
  SetPower(90);
  SetPower(10);
  w.Steps(1);
  EXPECT_TRUE(responses.empty());
}

// Four screen entries for two calls prove the single subscription: each call gives one direct
// entry and one through the hub. If the second call subscribed again, its answer would come
// through the hub twice, which makes five.
TEST_F(SkillTaskManagerTest, InitializeSubscribesOnceAndSendsTheUltimateStateEveryTime) {
  SetPower(80);
  auto a = Held("A", "Attack", BUTTONSTATE::PRESS);
  Sequence("Attack", {a});
  Make();
  screen.clear();
  tasks->Initialize();
  tasks->Initialize();
  const Answer ready{"Ultimate", SkillResponseType::Available, 0};
  EXPECT_EQ(Answers(responses), (std::vector<Answer>{ready, ready}));
  // Each reaches the screen directly and once through the hub, however often Initialize ran.
  EXPECT_EQ(Answers(screen), (std::vector<Answer>{ready, ready, ready, ready}));

  // Every other answer of the hub reaches the screen once.
  screen.clear();
  Input("Attack", BUTTONSTATE::PRESS);
  EXPECT_EQ(Answers(screen), (std::vector<Answer>{{"Attack", SkillResponseType::SuccessUsage, 0.5f}}));
  tasks->UpdateFatalityState();
  // Two answers from Initialize, one from the "Attack" press and one from UpdateFatalityState,
  // which sends the state though the power has not changed.
  EXPECT_EQ(responses.size(), 4u);
}

// The power changes only after the manager is gone. A watch left behind on the hero would run in
// the following frames and either send an answer or touch the destroyed manager.
TEST_F(SkillTaskManagerTest, TheAttackPowerWatchEndsWithTheManager) {
  Make();
  tasks.reset();
  SetPower(90);
  w.Steps(2);
  EXPECT_TRUE(responses.empty());
}

// --- hand-overs with skills on the skill base ---------------------------------------------

class SkillTaskManagerHandOverTest : public ::testing::Test {
 protected:
  SkillTaskManagerHandOverTest() {
    w.Stage();
    hero = w.Hero();
    manager = std::make_shared<game::ActiveSkillsManager>(hero);
    // Both models have the same type name, so their keys must differ, or the manager would treat
    // them as one skill. Keys and families are set before the manager and the task manager are
    // made from them.
    combo->key = "Combo";
    dodge->key = "Dodge";
    dodge->skillFamily = "Evade";
    rules->skillsExecutionOrderByFamily = {{"Attack", {combo}}, {"Evade", {dodge}}};
    game::ActiveSkillContainer comboEntry;
    comboEntry.skillModel = combo;
    comboEntry.attackSeriesCount = 1;
    game::ActiveSkillContainer dodgeEntry = comboEntry;
    dodgeEntry.skillModel = dodge;
    tasks = std::make_shared<game::SkillTaskManager>(hero, manager, std::vector{comboEntry, dodgeEntry}, rules);
    combat_test::CombatTestWorld::Hub(hero)->Build(manager, nullptr, nullptr, tasks);
    combat_test::CombatTestWorld::Hub(hero)->Init();
    w.Steps(2);
  }
  // Gives null if the manager holds a skill of another type for the model. The result is a bare
  // pointer that relies on the manager keeping the skill.
  skills_test::ScriptedSkill* Skill(const ModelPtr& model) {
    return dynamic_cast<skills_test::ScriptedSkill*>(manager->Get(model.get()).get());
  }

  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  std::shared_ptr<skills_test::ScriptedSkillModel> combo = std::make_shared<skills_test::ScriptedSkillModel>();
  std::shared_ptr<skills_test::ScriptedSkillModel> dodge = std::make_shared<skills_test::ScriptedSkillModel>();
  std::shared_ptr<game::ActiveSkillsUsageSequence> rules = std::make_shared<game::ActiveSkillsUsageSequence>();
  std::shared_ptr<game::ActiveSkillsManager> manager;
  std::shared_ptr<game::SkillTaskManager> tasks;
};

TEST_F(SkillTaskManagerHandOverTest, AnInterruptRuleHandsTheUnitInAttackToItsSuccessor) {
  rules->skillInterruptors = {{combo, {dodge}}};
  tasks->HandleEvent("Attack", BUTTONSTATE::PRESS);
  // These are preconditions for the hand-over: Combo's OnUse has put the hero in ATTACK, and its
  // routine waits until told, so it is still running when "Evade" arrives.
  ASSERT_EQ(Skill(combo)->Status(), SkillStatus::Running);
  ASSERT_EQ(hero->State()->State(), game::UNITSTATE::ATTACK);

  tasks->HandleEvent("Evade", BUTTONSTATE::PRESS);

  EXPECT_EQ(Skill(combo)->Status(), SkillStatus::Failed);
  EXPECT_EQ(Skill(dodge)->Status(), SkillStatus::Running);
}

TEST_F(SkillTaskManagerHandOverTest, AChainedSkillStartsWhenItsPredecessorCompletes) {
  rules->skillRunsAsSequence = {{combo, {dodge}}};
  // A chain candidate must be of the input's family. Dodge was set up as "Evade", so without this
  // the second "Attack" press would not queue it.
  dodge->skillFamily = "Attack";
  tasks->HandleEvent("Attack", BUTTONSTATE::PRESS);
  // Makes the scripted skill start its queued successor in OnSkillComplete; without it Dodge would
  // stay queued when Combo completes.
  Skill(combo)->chain = true;
  ASSERT_EQ(Skill(combo)->Status(), SkillStatus::Running);

  tasks->HandleEvent("Attack", BUTTONSTATE::PRESS);
  EXPECT_TRUE(Skill(combo)->HasNextSkill());
  // Completes Combo by hand, as its default duration of -1 keeps the routine waiting. The
  // successor starts within this call, so the checks need no further frame.
  Skill(combo)->SkillComplete();

  EXPECT_EQ(Skill(combo)->Status(), SkillStatus::Success);
  EXPECT_EQ(Skill(dodge)->Status(), SkillStatus::Running);
  EXPECT_EQ(hero->State()->State(), game::UNITSTATE::ATTACK);
}

}  // namespace
