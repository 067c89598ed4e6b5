/*
 * Checks the rules active skills share: cooldowns and attack series, when a use is accepted, how a
 * run ends, the queued follow-up, status reports, range and the helpers for concrete skills. Most
 * tests build a SkillWorld whose hero uses ScriptedSkill objects, which record the hooks called on
 * them. An accepted use sets Running, and SkillComplete, Interrupt or Reset then ends it; hooks,
 * listeners and the hero's state show the effect. Time moves only when a test steps the world, so
 * cooldowns and routines are judged by counted frames.
 */
#include "game/skills/AbstractActiveSkill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using game::SkillStatus;
using game::UNITSTATE;
using skills_test::ScriptedSkill;
using skills_test::SkillWorld;

// Seconds the tests count for one step of the world; step limits and time tolerances are derived
// from it.
constexpr float kFrame = 0.02f;

// Steps frames until the skill is available; false when it is not within `limit` seconds.
bool StepUntilAvailable(SkillWorld& f, ScriptedSkill* skill, float limit) {
  // The check comes before the step, so a skill that is already available costs no time. The two
  // extra rounds cover the fraction lost in the cast and rounding: a limit of 10 s gives 500 + 2
  // rounds.
  for (int i = 0; i < static_cast<int>(limit / kFrame) + 2; ++i) {
    if (skill->IsAvailable()) return true;
    f.w.Steps(1);
  }
  return skill->IsAvailable();
}

// ---- cooldown and attack series ------------------------------------------------------------

struct SeriesCase {
  const char* name;
  int attackSeriesCount;
  // Wait between two uses inside a series; the longer cooldown below follows the use that closes
  // it.
  float seriesCooldown;
  float cooldown;
  int interruptAfterUse;  // index of the use that is interrupted instead of completed; -1 none
  // Expected cooldown right after each use. Its length also sets how many uses the case makes.
  std::vector<float> cooldownAfterUse;
};

TEST(SkillCooldownTest, SeriesTable) {
  // With a series of three, uses 0 and 1 set 0.5 s, use 2 sets 5 s and use 3 opens a new series
  // with 0.5 s again. In the interrupt case use 1 is cut short, so the count starts over and uses
  // 2, 3 and 4 give 0.5, 0.5 and 5. A series of zero behaves like a series of one: each use sets
  // the full cooldown.
  const std::vector<SeriesCase> cases = {
      {"three-use series", 3, 0.5f, 5, -1, {0.5f, 0.5f, 5, 0.5f}},
      {"interrupt restarts the series", 3, 0.5f, 5, 1, {0.5f, 0.5f, 0.5f, 0.5f, 5}},
      {"short series", 3, 0.2f, 2, -1, {0.2f, 0.2f, 2, 0.2f}},
      {"series of one", 1, 0.5f, 5, -1, {5, 5}},
      {"series of zero", 0, 0.5f, 5, -1, {5, 5}},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.name);
    SkillWorld f;
    auto& model = f.Model();
    model.attackSeriesCount = c.attackSeriesCount;
    model.cooldownInAttacksSeries = c.seriesCooldown;
    model.cooldown = c.cooldown;
    ScriptedSkill* skill = f.Add(model);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->Cooldown(), 0.0f);  // a new skill is ready at once

    float expectedAvailableAt = f.Now();
    for (std::size_t i = 0; i < c.cooldownAfterUse.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(StepUntilAvailable(f, skill, 10));
      // Availability is noticed only at whole frames, so it may be seen up to one frame late; the
      // small extra allows for float error.
      EXPECT_NEAR(f.Now(), expectedAvailableAt, kFrame + 1e-4f);
      skill->Use();
      ASSERT_EQ(skill->Status(), SkillStatus::Running);
      // The cooldown is set by the use itself, so it is read before the run is ended and before a
      // frame passes.
      EXPECT_NEAR(skill->Cooldown(), c.cooldownAfterUse[i], 1e-4f);
      expectedAvailableAt = f.Now() + c.cooldownAfterUse[i];
      if (static_cast<int>(i) == c.interruptAfterUse)
        skill->Interrupt();
      else
        skill->SkillComplete();
    }
  }
}

TEST(SkillCooldownTest, UsesAtZeroHalfOneThenSix) {
  SkillWorld f;
  auto& model = f.Model();
  model.attackSeriesCount = 3;
  model.cooldownInAttacksSeries = 0.5f;
  model.cooldown = 5;
  ScriptedSkill* skill = f.Add(model);
  const float start = f.Now();
  std::vector<float> useTimes;
  for (int use = 0; use < 4; ++use) {
    ASSERT_TRUE(StepUntilAvailable(f, skill, 10));
    useTimes.push_back(f.Now() - start);
    // Each use completes in its own frame, so only cooldowns separate the uses: 0, then 0 + 0.5 =
    // 0.5, then 0.5 + 0.5 = 1.0. The third use closes the series, so the fourth comes at 1.0 + 5 =
    // 6.0.
    skill->Use();
    skill->SkillComplete();
  }
  const std::vector<float> expected = {0, 0.5f, 1.0f, 6.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(useTimes[i], expected[i], kFrame + 1e-4f) << i;
  // Just before 6.0 it was still cooling down.
  EXPECT_GE(useTimes[3], 6.0f - 1e-3f);
}

// Both ways of starting a skill are tried on one that is already running. Neither may count
// towards the series, set the cooldown anew, call a hook or tell the listeners, who have heard
// only the first Running.
TEST(SkillCooldownTest, UseWhileRunningChangesNothing) {
  SkillWorld f;
  auto& model = f.Model();
  model.attackSeriesCount = 3;
  model.cooldownInAttacksSeries = 0.5f;
  model.cooldown = 5;
  ScriptedSkill* skill = f.Add(model);
  int told = 0;
  skill->setStatusAction().Add([&told](SkillStatus) { ++told; });
  skill->Use();
  f.w.Steps(5);
  const float cooldown = skill->Cooldown();
  skill->Use();
  skill->UseHandedOver();
  EXPECT_EQ(skill->SeriesCount(), 1);
  EXPECT_FLOAT_EQ(skill->Cooldown(), cooldown);
  EXPECT_EQ(skill->hooks, std::vector<std::string>{"OnUse"});
  EXPECT_EQ(told, 1);
}

// A reset during a run passes through Failed, with the interrupt hook, before it reaches Inactive,
// so listeners learn that the run was cut short. Cooldown, series count and routine are cleared
// too, and the skill can be used at once.
TEST(SkillCooldownTest, ResetOfARunningSkillFailsItThenMakesItReady) {
  SkillWorld f;
  auto& model = f.Model();
  model.attackSeriesCount = 3;
  model.cooldownInAttacksSeries = 0.5f;
  model.cooldown = 5;
  ScriptedSkill* skill = f.Add(model);
  std::vector<SkillStatus> seen;
  skill->setStatusAction().Add([&seen](SkillStatus s) { seen.push_back(s); });
  skill->Use();
  skill->Reset();
  EXPECT_EQ(seen, (std::vector<SkillStatus>{SkillStatus::Running, SkillStatus::Failed, SkillStatus::Inactive}));
  EXPECT_EQ(skill->hooks, (std::vector<std::string>{"OnUse", "OnInterrupt"}));
  EXPECT_EQ(skill->Cooldown(), 0.0f);
  EXPECT_EQ(skill->SeriesCount(), 0);
  EXPECT_FALSE(skill->HasRoutine());
  EXPECT_TRUE(skill->IsAvailable());
}

// ---- availability and the attack-state gate -----------------------------------------------

TEST(SkillAvailabilityTest, GateTable) {
  struct Case {
    const char* name;
    UNITSTATE state;
    float health;  // fraction of the maximum
    bool inAir;
    bool available;
  };
  // The dead and the airborne rows use IDLE, a state that allows a use, so health or height alone
  // must cause the refusal.
  const std::vector<Case> cases = {
      {"idle on the ground", UNITSTATE::IDLE, 1, false, true},
      {"defending", UNITSTATE::DEFEND, 1, false, true},
      {"attacking", UNITSTATE::ATTACK, 1, false, false},
      {"hit", UNITSTATE::HIT, 1, false, false},
      {"dead", UNITSTATE::IDLE, 0, false, false},
      {"in the air", UNITSTATE::IDLE, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillWorld f;
    ScriptedSkill* skill = f.AddNew();
    f.hero->Health()->SetCurrentHp(f.hero->Health()->MaxHp() * c.health);
    // The hero is lifted to a height of 3 with gravity off and no velocity, so he does not fall
    // during the step that lets the world notice he has left the ground.
    if (c.inAir) {
      f.hero->transform().setPosition(engine::Vector3(0, 3, 0));
      f.hero->Movement()->Gravity(false);
      f.hero->Rb()->velocity = engine::Vector3(0, 0, 0);
      f.w.Steps(1);
    }
    // The state is set last, so no step or health change of the setup comes between it and the
    // check.
    f.hero->State()->State(c.state);
    EXPECT_EQ(skill->IsAvailable(), c.available);
  }
}

// A refused use leaves no mark: the status stays Inactive and no hook is called, which is why one
// skill can serve the whole loop.
TEST(SkillAvailabilityTest, UseFromAStateOutsideTheAttackStatesIsRefused) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  for (UNITSTATE state : {UNITSTATE::ATTACK, UNITSTATE::HIT, UNITSTATE::KNOCKDOWN}) {
    f.hero->State()->State(state);
    skill->Use();
    EXPECT_EQ(skill->Status(), SkillStatus::Inactive) << game::UnitStateName(state);
    EXPECT_TRUE(skill->hooks.empty());
  }
  // A hand-over accepts ATTACK only.
  f.hero->State()->State(UNITSTATE::HIT);
  skill->UseHandedOver();
  EXPECT_EQ(skill->Status(), SkillStatus::Inactive);
  f.hero->State()->State(UNITSTATE::ATTACK);
  skill->UseHandedOver();
  EXPECT_EQ(skill->Status(), SkillStatus::Running);
}

TEST(SkillAvailabilityTest, HandOverScopeAcceptsAttackForThatUnitOnly) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  f.hero->State()->State(UNITSTATE::ATTACK);
  EXPECT_FALSE(skill->IsAvailable());
  {
    // The permission lasts as long as the scope object, so the closing brace takes it back.
    game::AbstractActiveSkillBase::HandOverScope scope(f.hero);
    EXPECT_TRUE(skill->IsAvailable());
  }
  EXPECT_FALSE(skill->IsAvailable());
  game::DummyEnemy* enemy = f.w.Enemy();
  // This scope stays open until the test ends, yet the hero's skill is still refused: the scope is
  // tied to the unit it names.
  game::AbstractActiveSkillBase::HandOverScope other(enemy);
  EXPECT_FALSE(skill->IsAvailable());
}

// ---- interruption and completion ----------------------------------------------------------

TEST(SkillInterruptTest, TryInterruptByPriority) {
  struct Case {
    const char* name;
    bool running;
    int priority;  // relative to the break priority
    bool answer;
    SkillStatus after;
  };
  // The answer depends on the priority alone, whether or not the skill runs: equal or higher gives
  // true, lower gives false. The status changes only when the skill is running and the answer is
  // true.
  const std::vector<Case> cases = {
      {"equal priority interrupts", true, 0, true, SkillStatus::Failed},
      {"higher priority interrupts", true, 1, true, SkillStatus::Failed},
      {"lower priority refuses", true, -1, false, SkillStatus::Running},
      {"not running: true, nothing changes", false, 0, true, SkillStatus::Inactive},
      {"not running, lower priority", false, -1, false, SkillStatus::Inactive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillWorld f;
    ScriptedSkill* skill = f.AddNew();
    if (c.running) skill->Use();
    EXPECT_EQ(skill->TryInterrupt(skill->BreakPriority() + c.priority), c.answer);
    EXPECT_EQ(skill->Status(), c.after);
    const bool interrupted = c.after == SkillStatus::Failed;
    // The emptiness check comes first because the skills that never ran have no hooks, and back()
    // on an empty vector is undefined.
    EXPECT_EQ(!skill->hooks.empty() && skill->hooks.back() == "OnInterrupt", interrupted);
  }
}

// Ending a skill that was not started does nothing, and neither does a second end after the first.
// The two calls the listener counts are Running and Success.
TEST(SkillInterruptTest, SkillCompleteOnlyActsWhileRunning) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  int told = 0;
  skill->setStatusAction().Add([&told](SkillStatus) { ++told; });
  skill->SkillComplete();
  skill->Interrupt();
  EXPECT_TRUE(skill->hooks.empty());
  EXPECT_EQ(told, 0);
  EXPECT_EQ(skill->Status(), SkillStatus::Inactive);

  skill->Use();
  skill->SkillComplete();
  skill->SkillComplete();
  skill->Interrupt();
  EXPECT_EQ(skill->hooks, (std::vector<std::string>{"OnUse", "OnSkillComplete"}));
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_EQ(told, 2);
}

TEST(SkillInterruptTest, RoutineCompletesTheSkillOnTheHub) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  skill->duration = 0.3f;
  skill->Use();
  EXPECT_TRUE(skill->HasRoutine());
  EXPECT_EQ(f.Hub()->RunningRoutineCount(), 1);
  // A duration of 0.3 s is 15 frames of 0.02 s. After 10 steps (0.2 s) the skill must still run;
  // after 16 in all (0.32 s) the routine must have completed it and left the hub.
  f.w.Steps(10);
  EXPECT_EQ(skill->Status(), SkillStatus::Running);
  f.w.Steps(6);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_FALSE(skill->HasRoutine());
  EXPECT_EQ(f.Hub()->RunningRoutineCount(), 0);
}

TEST(SkillInterruptTest, InterruptStopsTheRoutine) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  skill->duration = 0.3f;
  skill->Use();
  f.w.Steps(2);
  skill->Interrupt();
  EXPECT_EQ(f.Hub()->RunningRoutineCount(), 0);
  // 30 steps are 0.6 s, twice the duration, so a routine that had survived the interrupt would
  // have completed the skill by now and changed the status or the hooks.
  f.w.Steps(30);
  EXPECT_EQ(skill->Status(), SkillStatus::Failed);
  EXPECT_EQ(skill->hooks, (std::vector<std::string>{"OnUse", "OnInterrupt"}));
}

TEST(SkillInterruptTest, RoutineThatEndsTheSkillInItsFirstStepLeavesNothingRunning) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  skill->duration = 0;  // completes on the next frame
  skill->Use();
  f.w.Steps(1);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  // The skill was ended from inside its own routine, and the hub must still count that routine as
  // gone.
  EXPECT_EQ(f.Hub()->RunningRoutineCount(), 0);
}

// Without a routine nothing on the hub will end the skill, so it stays Running until it is ended
// from outside, here by Interrupt.
TEST(SkillInterruptTest, MissingSkillSequenceIsLoggedAndTheSkillKeepsRunning) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  skill->noRoutine = true;
  skill->Use();
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, "Skill sequence not initialized in ScriptedSkill"));
  EXPECT_EQ(skill->Status(), SkillStatus::Running);
  EXPECT_EQ(f.Hub()->RunningRoutineCount(), 0);
  skill->Interrupt();
  EXPECT_EQ(skill->Status(), SkillStatus::Failed);
}

// ---- the queued follow-up -----------------------------------------------------------------

TEST(SkillQueueTest, FirstQueuedSkillStaysAndStartsThroughTheHandOver) {
  SkillWorld f;
  ScriptedSkill* first = f.AddNew("First");
  ScriptedSkill* second = f.AddNew("Second");
  ScriptedSkill* third = f.AddNew("Third");
  // With chain set, a completing ScriptedSkill tries to start its queued skill; without it the
  // queue is dropped, as a later test shows.
  first->chain = true;
  first->Use();
  ASSERT_EQ(f.State(), UNITSTATE::ATTACK);

  // A plain use from ATTACK is refused.
  second->Use();
  EXPECT_EQ(second->Status(), SkillStatus::Inactive);

  first->AddNextSkillToSequence(f.manager->Get(second->Id()));
  first->AddNextSkillToSequence(f.manager->Get(third->Id()));  // ignored: one is queued
  EXPECT_TRUE(first->HasNextSkill());
  // The second skill starts inside this call, while the hero is still in ATTACK. A plain use was
  // refused from that state above, so the start has to go through the hand-over.
  first->SkillComplete();

  EXPECT_TRUE(first->startedNext);
  EXPECT_EQ(first->Status(), SkillStatus::Success);
  EXPECT_EQ(second->Status(), SkillStatus::Running);
  EXPECT_EQ(third->Status(), SkillStatus::Inactive);
  EXPECT_FALSE(first->HasNextSkill());
  // The successor owns the unit: its state and settings are untouched by the first's end.
  EXPECT_EQ(f.State(), UNITSTATE::ATTACK);
  EXPECT_FALSE(f.hero->Movement()->Gravity());
  EXPECT_TRUE(second->IsInvulnerable());
}

TEST(SkillQueueTest, InterruptDropsTheQueuedSkillUnused) {
  SkillWorld f;
  ScriptedSkill* first = f.AddNew("First");
  ScriptedSkill* second = f.AddNew("Second");
  first->chain = true;
  first->Use();
  first->AddNextSkillToSequence(f.manager->Get(second->Id()));
  // An interrupt discards the queue even though chaining is on: only a completion may start the
  // follow-up.
  first->Interrupt();
  EXPECT_FALSE(first->HasNextSkill());
  EXPECT_EQ(second->Status(), SkillStatus::Inactive);
  EXPECT_TRUE(second->hooks.empty());
}

TEST(SkillQueueTest, CompletionWithoutChainingDropsTheQueue) {
  SkillWorld f;
  ScriptedSkill* first = f.AddNew("First");
  ScriptedSkill* second = f.AddNew("Second");
  first->Use();
  first->AddNextSkillToSequence(f.manager->Get(second->Id()));
  first->SkillComplete();
  EXPECT_FALSE(first->HasNextSkill());
  EXPECT_EQ(second->Status(), SkillStatus::Inactive);
  // No successor took over, so the end of the first skill puts the hero back to IDLE.
  EXPECT_EQ(f.State(), UNITSTATE::IDLE);
}

// A skill queued after itself is refused with a warning, and a null entry is ignored. The
// completion then finds an empty queue despite chain, so it ends like a plain one and frees the
// hero.
TEST(SkillQueueTest, ChainingASkillToItselfDoesNothing) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  skill->chain = true;
  skill->Use();
  skill->AddNextSkillToSequence(f.manager->Get(skill->Id()));
  EXPECT_FALSE(skill->HasNextSkill());
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Warning, "can't be queued after itself"));
  skill->AddNextSkillToSequence(nullptr);
  EXPECT_FALSE(skill->HasNextSkill());
  skill->SkillComplete();
  EXPECT_FALSE(skill->startedNext);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_EQ(f.State(), UNITSTATE::IDLE);
}

TEST(SkillQueueTest, RefusedSuccessorCountsAsNoneStarted) {
  SkillWorld f;
  ScriptedSkill* first = f.AddNew("First");
  ScriptedSkill* second = f.AddNew("Second");
  first->chain = true;
  first->Use();
  first->AddNextSkillToSequence(f.manager->Get(second->Id()));
  // The hand-over accepts ATTACK only, so leaving that state makes the second skill refuse its
  // start. The first must then report that none was started, and the refused skill must not stay
  // in the queue.
  f.hero->State()->State(UNITSTATE::HIT);  // hit while the first ran
  first->SkillComplete();
  EXPECT_FALSE(first->startedNext);
  EXPECT_EQ(second->Status(), SkillStatus::Inactive);
  EXPECT_FALSE(first->HasNextSkill());
}

// A skill that reports Success early and finishes its routine later (as the web yank does).
class EarlySkill : public ScriptedSkill {
 public:
  using ScriptedSkill::ScriptedSkill;
  using AbstractActiveSkillBase::IsStatusSetEarly;
  using AbstractActiveSkillBase::SetStatusEarly;
};

// The early status is final: a later interrupt does not turn Success into Failed, and listeners do
// not hear Success twice. Only the hook tells how the routine ended. Until then the hero stays in
// the skill's hands, and what the end restores depends on whether another skill has taken him
// over.
TEST(SkillStatusTest, StatusSetEarlyKeepsTheRoutineAndEndsCleanOnce) {
  struct Case {
    const char* name;
    bool successorRuns;  // another skill took the unit before the routine ended
    bool interrupt;      // the routine is cut short instead of completing
  };
  const Case cases[] = {{"routine completes", false, false},
                        {"interrupted after the early status", false, true},
                        {"a successor runs when the routine ends", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillWorld f;
    skills_test::ScriptedSkillModel& model = f.Model("Early");
    auto early = std::make_shared<EarlySkill>(f.hero, model);
    // Held by the world's manager through its model would make a ScriptedSkill; keep our own.
    std::vector<SkillStatus> heard;
    early->setStatusAction().Add([&heard](SkillStatus s) { heard.push_back(s); });
    early->Use();
    early->SetStatusEarly(SkillStatus::Success);
    EXPECT_EQ(early->Status(), SkillStatus::Success);
    EXPECT_TRUE(early->IsStatusSetEarly());
    EXPECT_TRUE(early->HasRoutine());
    // Still the skill's unit: ATTACK, no gravity, until the routine ends.
    EXPECT_EQ(f.State(), UNITSTATE::ATTACK);
    EXPECT_FALSE(f.hero->Movement()->Gravity());

    ScriptedSkill* successor = nullptr;
    if (c.successorRuns) {
      successor = f.AddNew("Successor");
      // The hero is still in ATTACK, from which a plain use would be refused.
      successor->UseHandedOver();
      ASSERT_EQ(successor->Status(), SkillStatus::Running);
    }
    if (c.interrupt)
      early->Interrupt();
    else
      early->SkillComplete();

    EXPECT_EQ(early->Status(), SkillStatus::Success);
    EXPECT_FALSE(early->IsStatusSetEarly());
    EXPECT_FALSE(early->HasRoutine());
    EXPECT_EQ(heard, (std::vector<SkillStatus>{SkillStatus::Running, SkillStatus::Success}));
    EXPECT_EQ(early->hooks.back(), c.interrupt ? "OnInterrupt" : "OnSkillComplete");
    EXPECT_FALSE(early->IsInvulnerable());
    // With a successor running, the end of the early skill must leave the hero's state and the
    // successor's invulnerability alone. Without one it gives back IDLE and gravity.
    if (c.successorRuns) {
      EXPECT_EQ(f.State(), UNITSTATE::ATTACK);
      EXPECT_TRUE(successor->IsInvulnerable());
    } else {
      EXPECT_EQ(f.State(), UNITSTATE::IDLE);
      EXPECT_TRUE(f.hero->Movement()->Gravity());
    }
    // A second end does nothing more.
    early->SkillComplete();
    EXPECT_EQ(heard.size(), 2u);
  }
}

// ---- status hand-over and the death request -----------------------------------------------

// Counts the death requests and does not die, so the skill can be used again.
class CountingHero : public game::PlayerController {
 public:
  int deathRequests = 0;
  void RequestDeath() override { ++deathRequests; }
};

// A unit at 0 health is left in the state its skill set: put it back first.
void Use(ScriptedSkill* skill) {
  skill->Unit()->State()->State(UNITSTATE::IDLE);
  skill->Use();
}

TEST(SkillStatusTest, OneDeathRequestPerEndAtZeroHealth) {
  combat_test::CombatTestWorld w;
  w.Stage();
  // The hero is put together by hand, because the test needs a CountingHero in place of the one
  // SkillWorld provides.
  auto* hero = game::TestScene::MakeUnit<CountingHero, game::PlayerMovement>(
      w.engine(), "Hero", game::UnitTemplateSettings::Load("hero"), {0, 0, 0}, game::DIRECTION::Right);
  hero->gameObject().AddComponent<game::PlayerCombatManager>()->BuildReactions();
  auto manager = std::make_shared<game::ActiveSkillsManager>(hero);
  combat_test::CombatTestWorld::Hub(hero)->Build(manager, nullptr, nullptr, nullptr);
  skills_test::ScriptedSkillModel model;
  // The raw pointer does not keep the skill alive; the test relies on the manager for that until
  // Clean() at the end.
  auto* skill = dynamic_cast<ScriptedSkill*>(manager->Get(manager->Add(&model)).get());
  w.Steps(2);

  // Alive: no request.
  skill->Use();
  skill->SkillComplete();
  EXPECT_EQ(hero->deathRequests, 0);

  hero->Health()->SetCurrentHp(0);
  struct Step {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*act)(ScriptedSkill*);
    // Running total after the step, not the number of requests this step adds.
    int requests;
  };
  // At 0 health each end of a run asks for death once. The first complete gives 1, and the
  // repeated one finds nothing running and adds none. The interrupt of the next run gives 2, a
  // reset without a run adds none, and a reset during a run gives 3.
  const std::vector<Step> steps = {
      {"use", Use, 0},
      {"complete", [](ScriptedSkill* s) { s->SkillComplete(); }, 1},
      {"complete again", [](ScriptedSkill* s) { s->SkillComplete(); }, 1},
      {"use", Use, 1},
      {"interrupt", [](ScriptedSkill* s) { s->Interrupt(); }, 2},
      {"reset while not running", [](ScriptedSkill* s) { s->Reset(); }, 2},
      {"use", Use, 2},
      {"reset while running", [](ScriptedSkill* s) { s->Reset(); }, 3},
  };
  for (const Step& step : steps) {
    step.act(skill);
    EXPECT_EQ(hero->deathRequests, step.requests) << step.name;
  }
  manager->Clean();
}

TEST(SkillStatusTest, ListenersHearTheStatusAfterTheHook) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  std::vector<SkillStatus> seen;
  auto token = skill->setStatusAction().Add([&seen](SkillStatus s) { seen.push_back(s); });
  skill->Use();
  skill->Interrupt();
  skill->Use();
  skill->SkillComplete();
  // After the removal the last Reset is not heard, so the list stops at Success.
  skill->setStatusAction().Remove(token);
  skill->Reset();
  EXPECT_EQ(seen, (std::vector<SkillStatus>{SkillStatus::Running, SkillStatus::Failed, SkillStatus::Running,
                                            SkillStatus::Success}));
}

// ---- range --------------------------------------------------------------------------------

TEST(SkillRangeTest, TargetInRangeMirrorsBehindTheUnit) {
  struct Case {
    float targetX;
    engine::Vector2 range;
    bool inRange;
  };
  // The hero stands at x = 0 facing Right (toward -x); the window follows the target's side.
  const std::vector<Case> cases = {
      {-1.2f, {0.5f, 2}, true},   // in front
      {1.2f, {0.5f, 2}, true},    // behind: the window is mirrored
      {-2.0f, {0.5f, 2}, true},   // on the far bound
      {-0.5f, {0.5f, 2}, true},   // on the near bound
      {-0.4f, {0.5f, 2}, false},  // too near
      {3.0f, {0.5f, 2}, false},   // too far behind
      {-1.2f, {2, 0.5f}, true},   // bounds in the other order
      {1.2f, {2, 0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetX);
    SkillWorld f;
    auto& model = f.Model();
    model.usageRange = c.range;
    ScriptedSkill* skill = f.Add(model);
    EXPECT_FALSE(skill->TargetInRange());  // no target yet
    f.w.Enemy({c.targetX, 0, 0});
    EXPECT_EQ(skill->TargetInRange(), c.inRange);
  }
}

// ---- helpers for concrete skills ----------------------------------------------------------

TEST(SkillHelpersTest, ConstructDamageMarksACopyAsThisSkillsHit) {
  SkillWorld f;
  auto& model = f.Model();
  model.breakPriority = 7;
  ScriptedSkill* skill = f.Add(model);
  game::DamageObject base = combat_test::CombatTestWorld::StandardHit();
  game::DamageObjectPtr hit = skill->ConstructDamage(base);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Inflictor(), f.hero);
  EXPECT_EQ(hit->priority, 7);
  EXPECT_EQ(hit->skillInvoker, game::SkillType::Attack);
  EXPECT_EQ(hit->Skill().get(), skill);
  EXPECT_EQ(hit->data.damage, base.data.damage);
  // The configured hit is never changed.
  EXPECT_EQ(base.Inflictor(), nullptr);
  EXPECT_EQ(base.priority, 1);
  EXPECT_EQ(base.Skill(), nullptr);

  // A hit held after its skill left the unit (a stage change, a rebuild) names none.
  game::DamageObjectPtr copy = game::DamageObject::Copy(hit);
  // A hit does not hold on to its skill: after the removal the original and its copy both answer
  // null. Treat the raw skill pointer as gone from here on.
  f.manager->Remove(skill->Id());
  EXPECT_EQ(hit->Skill(), nullptr);
  EXPECT_EQ(copy->Skill(), nullptr);
}

// Calls are not counted up. Two calls leave a single decorator and raise the stat by 1, the first
// removal takes it away and the second finds nothing to do. The stat is compared with its earlier
// value, so the test does not depend on the hero's base stats.
TEST(SkillHelpersTest, InvulnerabilityIsAppliedAtMostOnce) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  auto& stats = f.hero->StatsManager()->ChangeableStats;
  const float before = stats.GetStat(game::StatsUtility::INVULNERABLE);
  skill->MadeInvulnerable();
  skill->MadeInvulnerable();
  EXPECT_EQ(stats.allStatsDecorators.size(), 1u);
  EXPECT_FLOAT_EQ(stats.GetStat(game::StatsUtility::INVULNERABLE), before + 1);
  skill->MadeNonInvulnerable();
  skill->MadeNonInvulnerable();
  EXPECT_TRUE(stats.allStatsDecorators.empty());
  EXPECT_FLOAT_EQ(stats.GetStat(game::StatsUtility::INVULNERABLE), before);
}

TEST(SkillHelpersTest, AnimatorEventsReachTheSkillOnceAndOneUnregisterRemovesThem) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  auto* animator = f.hero->UnitAnimator();
  ASSERT_NE(animator, nullptr);
  // Others may already listen to the animator, so the counts are taken relative to this one.
  const std::size_t baseline = animator->animationEvent.Count();
  skill->RegisterAnimatorEvents();
  // The repeated registration must add no second listener; otherwise the event would reach the
  // skill twice and one unregister would leave a listener behind.
  skill->RegisterAnimatorEvents();
  EXPECT_EQ(animator->animationEvent.Count(), baseline + 1);
  animator->AnimatorEvent("check4Hit");
  EXPECT_EQ(skill->events, std::vector<std::string>{"check4Hit"});
  skill->UnregisterAnimatorEvents();
  EXPECT_EQ(animator->animationEvent.Count(), baseline);
  EXPECT_FALSE(skill->HasAnimatorEvents());
  animator->AnimatorEvent("check4Hit");
  EXPECT_EQ(skill->events.size(), 1u);
}

TEST(SkillHelpersTest, TryFinalizeAttackOnlyForAKill) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  game::DummyEnemy* alive = f.w.Enemy({-1.2f, 0, 0});
  game::DummyEnemy* dead = f.w.Enemy({-2.4f, 0, 0});
  dead->Health()->SetCurrentHp(0);
  // An empty list and a list of living targets finalize nothing. In the last call a single dead
  // target is enough, and the null entry between the two must be skipped.
  skill->TryFinalizeAttack({});
  skill->TryFinalizeAttack({alive});
  EXPECT_EQ(skill->finalized, 0);
  skill->TryFinalizeAttack({alive, nullptr, dead});
  EXPECT_EQ(skill->finalized, 1);
}

TEST(SkillHelpersTest, TurnToTargetWithoutTargetOnlyLogs) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  // A turn would show on the animator's transform, so its rotation is the one kept for comparison.
  auto& model = f.hero->UnitAnimator()->transform();
  const engine::Quaternion before = model.rotation();
  skill->TurnToTarget(nullptr);
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Info, "Selected enemy is null, can't rotate"));
  EXPECT_EQ(model.rotation(), before);
}

TEST(SkillHelpersTest, StartTriggerWaitsTheClipLength) {
  SkillWorld f;
  ScriptedSkill* skill = f.AddNew();
  const game::AnimatorTriggerInfo trigger("Attack", 0);
  // The length is read from the animator's own preset, so the test follows the clip data.
  const float length = f.hero->UnitAnimator()->preset.GetDuration(trigger.parameterName, trigger.parameterValue);
  bool done = false;
  // The routine and the flag go in as parameters, because a coroutine keeps its parameters in its
  // own frame. Captures would belong to the lambda object, which is gone when the routine resumes
  // in a later frame.
  f.Hub()->StartCoroutine([](engine::Routine step, bool* flag) -> engine::Routine {
    co_await step;
    *flag = true;
  }(skill->StartTrigger(trigger), &done));
  // Rounds up to whole frames. A clip of 0.31 s would be 15.5 frames, so 16: after 15 steps (0.30
  // s) the wait must still hold, and two more steps must end it. A clip of one frame or less has
  // no earlier step to check.
  const int frames = static_cast<int>(std::ceil(length / kFrame));
  if (frames > 1) {
    f.w.Steps(frames - 1);
    EXPECT_FALSE(done);
  }
  f.w.Steps(2);
  EXPECT_TRUE(done);
}

}  // namespace
