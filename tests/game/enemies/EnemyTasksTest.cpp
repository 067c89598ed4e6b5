// The enemies' tree tasks, one run each: a one-task tree (or a short sequence) over a melee
// enemy from its preset, the enemy's own tree paused so only the case's tree acts on it. Each
// row sets the inputs, ticks once and reads the status and what the task changed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/bt/BehaviourTree.h"
#include "engine/bt/BehaviourTreeRunner.h"
#include "engine/bt/BtLibrary.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/combat/CombatManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/enemies/EnemyTasks.h"
#include "game/units/AbstractMovement.h"
#include "tests/game/enemies/EnemyFightWorld.h"

using namespace game;
using enemy_test::EnemyFightTest;

namespace {

// The variables every case's tree declares.
const char* const Variables = R"([
  {"name": "Unit", "type": "EnemyController"}, {"name": "State", "type": "UNITSTATE"},
  {"name": "Tactic", "type": "ENEMYTACTIC"}, {"name": "Range", "type": "Vector2"},
  {"name": "IsRange", "type": "bool"}, {"name": "Skill", "type": "ActiveSkillModel"},
  {"name": "Series", "type": "int"}, {"name": "Cooldown", "type": "float"}])";

// Serves both as the key PunchSkill compares with and as text pasted into the JSON of the rows, so
// the two cannot drift apart.
constexpr const char* Punch = "EnemyPunch_skill_AttackSkillModel";

// Reads a tree variable by its exact stored type. A missing name or another type gives T{} instead
// of a failure, so a check that expects false or 0 cannot by itself tell a written value from an
// absent one.
template <class T>
T Var(engine::BehaviourTree& tree, const char* name) {
  const engine::BtEntry* e = tree.Variables().Find(name);
  const T* v = e ? std::get_if<T>(&e->value) : nullptr;
  return v ? *v : T{};
}

// Adds a library that knows the enemy tasks and one melee enemy at x = -3. All rows of a test
// share that enemy, so whatever a row changes has to be undone before the next.
class EnemyTasksTest : public EnemyFightTest {
 protected:
  void SetUp() override {
    // The base goes first: it makes the world, the hero and the factory that the lines below use.
    // The tasks are registered before any case builds a tree that names them.
    EnemyFightTest::SetUp();
    library = &engine::BtLibrary::Of(w.engine());
    EnemyTasks::Register(*library);
    enemy = Enemy(-3);
    w.Steps(1);
  }
  // Wraps a root node and the shared variable list into a whole tree document and builds it. Bad
  // JSON or a failed build records a test failure, with the first build error, and gives null, so
  // the caller must check before ticking. With bindUnit false the Unit variable stays unset, which
  // is how the "no enemy" rows are made.
  std::unique_ptr<engine::BehaviourTree> Tree(const std::string& root, bool bindUnit = true) {
    auto json = engine::ParseJson(std::string(R"({"variables": )") + Variables + R"(, "root": )" + root + "}");
    EXPECT_TRUE(json) << root;
    if (!json) return nullptr;
    std::vector<std::string> errors;
    auto tree = library->Build(*json, "case.json", &errors);
    EXPECT_TRUE(tree) << root << (errors.empty() ? "" : "\n" + errors.front());
    if (tree && bindUnit) tree->SetVariableValue("Unit", engine::Ref<engine::Object>(enemy));
    return tree;
  }
  // Finds the skill by its key among the enemy's own. The rows use the result without a null
  // check, so the melee preset has to carry this punch.
  IActiveSkill* PunchSkill() const {
    return CombatManager::Of(enemy)->ActiveSkills()->FirstSkill([](IActiveSkill* s) { return s->Key() == Punch; });
  }

  engine::BtLibrary* library = nullptr;
  EnemyController* enemy = nullptr;
};

}  // namespace

TEST_F(EnemyTasksTest, EachTaskAnswersItsStatusOverItsInputs) {
  using engine::BtStatus;
  // Rows fill the fields by position, so a new field belongs at the end with a default, as
  // bindUnit has; put in the middle, it would shift the values of the rows. For each row `given`
  // runs between the build and the tick, and `then` after the tick.
  struct Case {
    const char* name;
    std::string root;
    std::function<void(engine::BehaviourTree&)> given;  // may be empty
    BtStatus expected;
    std::function<bool(engine::BehaviourTree&)> then;  // what the task changed; may be empty
    bool bindUnit = true;
  };
  // Gives back a closure that holds the state by value, because it is called long after this call
  // has ended. The variable is stored as an int, the form a tree keeps a UNITSTATE in.
  const auto state = [](UNITSTATE s) {
    return [s](engine::BehaviourTree& t) { t.SetVariableValue("State", static_cast<int>(s)); };
  };
  // Moves the enemy after the reset below, with no step in between, so the task sees exactly this
  // x.
  const auto place = [this](float x) { return [this, x](engine::BehaviourTree&) { enemy->transform().setPosition({x, 0, 0}); }; };
  const std::string unit = R"("unit": {"var": "Unit"})";
  // Left without its closing brace: each row appends its own search fields and then closes the
  // object. The id "skill" is the name by which UseSkillAction refers back to this condition in
  // the sequence row.
  const std::string skillCondition = R"({"task": "HasValidSkillCondition", "id": "skill", )" + unit +
                                     R"(, "isRangeAttak": {"var": "IsRange"}, "storedRangeForuseSkill": {"var": "Range"})";
  // The hero stands at x = 0, so an enemy at -3 is 3 m away, outside 0.5 to 1.5, and has to walk,
  // while one at -1 is 1 m away and is done at once.
  const std::string moveInto = R"({"task": "MoveToValidDistanceAction", )" + unit +
                               R"(, "validDistance": [0.5, 1.5], "isRangeAttak": false})";
  // The cooldown comes from the Cooldown variable, an absolute game time. A row that leaves it
  // untouched has no wait ahead of it; one that sets now + 5 s is held back and put on
  // WAITFORATTACK.
  const std::string canStart = R"({"task": "CanStartAttack", )" + unit +
                               R"(, "considerAttackersCount": true, "globalCooldown": {"var": "Cooldown"}})";
  // The CompareSharedTactic rows set nothing first: an untouched Tactic variable compares equal to
  // ENGAGE, which gives Success, and Failure with "not". Rows that expect Running describe the
  // answer to the first tick, not the end of the task.
  const Case cases[] = {
      {"HasActiveSkills: none runs", R"({"task": "HasActiveSkills", )" + unit + "}", {}, BtStatus::Success, {}},
      {"HasActiveSkills: the punch runs", R"({"task": "HasActiveSkills", )" + unit + "}",
       [this](engine::BehaviourTree&) { PunchSkill()->Use(); }, BtStatus::Failure, {}},
      {"CompareState: in the list", R"({"task": "CompareState", "variable": {"var": "State"}, "compareTo": ["HIT", "DEFEND"]})",
       state(UNITSTATE::DEFEND), BtStatus::Success, {}},
      {"CompareState: not in the list", R"({"task": "CompareState", "variable": {"var": "State"}, "compareTo": ["HIT"]})",
       state(UNITSTATE::IDLE), BtStatus::Failure, {}},
      {"CompareState: an empty list", R"({"task": "CompareState", "variable": {"var": "State"}, "compareTo": []})",
       state(UNITSTATE::IDLE), BtStatus::Failure, {}},
      {"CompareState: the last of a long list",
       R"({"task": "CompareState", "variable": {"var": "State"}, "compareTo": ["IDLE", "HIT", "EVADE", "STUNN"]})",
       state(UNITSTATE::STUNN), BtStatus::Success, {}},
      {"CompareState: a number past the named states",
       R"({"task": "CompareState", "variable": {"var": "State"}, "compareTo": ["HIT", 40]})",
       [](engine::BehaviourTree& t) { t.SetVariableValue("State", 40); }, BtStatus::Success, {}},
      {"CompareState: notOperator, not in the list",
       R"({"task": "CompareState", "notOperator": true, "variable": {"var": "State"}, "compareTo": ["HIT", "STUNN"]})",
       state(UNITSTATE::EVADE), BtStatus::Success, {}},
      {"CompareState: notOperator, in the list",
       R"({"task": "CompareState", "notOperator": true, "variable": {"var": "State"}, "compareTo": ["IDLE"]})",
       state(UNITSTATE::IDLE), BtStatus::Failure, {}},
      {"CompareSharedTactic: equal",
       R"({"task": "CompareSharedTactic", "variable": {"var": "Tactic"}, "compareTo": "ENGAGE"})", {}, BtStatus::Success, {}},
      {"CompareSharedTactic: not, equal",
       R"({"task": "CompareSharedTactic", "not": true, "variable": {"var": "Tactic"}, "compareTo": "ENGAGE"})", {},
       BtStatus::Failure, {}},
      {"SetTacticAction", R"({"task": "SetTacticAction", )" + unit + R"(, "tactic": "STANDSTILL"})", {}, BtStatus::Success,
       [this](engine::BehaviourTree&) { return enemy->Tactic() == ENEMYTACTIC::STANDSTILL; }},
      {"SetTacticAction: no enemy", R"({"task": "SetTacticAction", )" + unit + R"(, "tactic": "STANDSTILL"})", {},
       BtStatus::Failure, [this](engine::BehaviourTree&) { return enemy->Tactic() != ENEMYTACTIC::STANDSTILL; }, false},
      {"SetUnitParameterAction", R"({"task": "SetUnitParameterAction", )" + unit + "}", {}, BtStatus::Failure, {}},
      {"WaitAction", R"({"task": "WaitAction", )" + unit + "}", {}, BtStatus::Success, {}},
      {"WaitAction: no enemy", R"({"task": "WaitAction", )" + unit + "}", {}, BtStatus::Failure, {}, false},
      {"WalkAction: x 0.6 turns nothing but walks", R"({"task": "WalkAction", )" + unit + R"(, "direction": [0.6, 0]})", {},
       BtStatus::Success, [this](engine::BehaviourTree&) { return enemy->Movement()->inputDirection.x != 0; }},
      {"HasValidSkillCondition: any available", skillCondition + R"(, "findAnyAvailable": true})", {}, BtStatus::Success,
       [](engine::BehaviourTree& t) {
         // The range check is what proves that the task wrote its outputs: an unwritten Range
         // would read y = 0, whereas an unwritten IsRange would read false and pass.
         return Var<engine::Vector2>(t, "Range").y == 1.2f && !Var<bool>(t, "IsRange");
       }},
      {"HasValidSkillCondition: the named punch", skillCondition + R"(, "findAnyAvailable": false, "skill": ")" + Punch + R"("})",
       {}, BtStatus::Success, {}},
      {"HasValidSkillCondition: a skill bound by variable", skillCondition + R"(, "findAnyAvailable": false, "skill": {"var": "Skill"}})",
       [](engine::BehaviourTree& t) { t.SetVariableValue("Skill", std::string(Punch)); }, BtStatus::Success, {}},
      {"HasValidSkillCondition: a skill the enemy lacks",
       skillCondition + R"(, "findAnyAvailable": false, "skill": "EnemyShot_skill_WeaponShootSkillModel"})", {},
       BtStatus::Failure, {}},
      {"HasValidSkillCondition: the family of the punch", skillCondition + R"(, "findAnyAvailable": false, "family": "Attack"})",
       {}, BtStatus::Success, {}},
      {"HasValidSkillCondition: the punch cooling down", skillCondition + R"(, "findAnyAvailable": false, "skill": ")" + Punch + R"("})",
       [this](engine::BehaviourTree&) {
         // Using the punch starts its cooldown and interrupting it ends the run, so the condition
         // fails because of the cooldown and not because a skill is still running.
         PunchSkill()->Use();
         PunchSkill()->Interrupt();
       },
       BtStatus::Failure, {}},
      {"HasValidInteractionCondition: none held", R"({"task": "HasValidInteractionCondition", )" + unit + "}", {},
       BtStatus::Failure, {}},
      {"UseSkillAction: nothing found", R"({"task": "UseSkillAction", )" + unit + "}", {}, BtStatus::Failure, {}},
      {"UseSkillAction: the found punch runs",
       R"({"task": "Sequence", "children": [)" + skillCondition + R"(}, {"task": "UseSkillAction", )" + unit +
           R"(, "validSkillCondition": "skill"}]})",
       {}, BtStatus::Running, [this](engine::BehaviourTree&) { return enemy->HasRunningSkill(); }},
      {"AddGlobalCooldown: within the series",
       R"({"task": "AddGlobalCooldown", "defaultCooldown": 0.5, "completeSeriesCooldown": 4, "globalCooldown": {"var": "Cooldown"},
           "completeSeries": {"var": "Series"}, "countAttackSeriesForCooldown": 3})",
       [](engine::BehaviourTree& t) { t.SetVariableValue("Series", 1); }, BtStatus::Success,
       [](engine::BehaviourTree& t) { return std::abs(Var<float>(t, "Cooldown") - (engine::Time::time() + 0.5f)) < 1e-4f; }},
      {"AddGlobalCooldown: a series completed",
       R"({"task": "AddGlobalCooldown", "defaultCooldown": 0.5, "completeSeriesCooldown": 4, "globalCooldown": {"var": "Cooldown"},
           "completeSeries": {"var": "Series"}, "countAttackSeriesForCooldown": 3})",
       [](engine::BehaviourTree& t) { t.SetVariableValue("Series", 3); }, BtStatus::Success,
       [](engine::BehaviourTree& t) {
         // With countAttackSeriesForCooldown at 3, a Series of 3 completes the series: the count
         // goes back to 0 and the cooldown ends at now + 4. The row above, with Series at 1, gets
         // the short one, now + 0.5.
         return Var<int>(t, "Series") == 0 && std::abs(Var<float>(t, "Cooldown") - (engine::Time::time() + 4)) < 1e-4f;
       }},
      {"CanStartAttack: the cooldown is not over", canStart,
       [](engine::BehaviourTree& t) { t.SetVariableValue("Cooldown", engine::Time::time() + 5.0f); }, BtStatus::Failure,
       [this](engine::BehaviourTree&) { return enemy->Tactic() == ENEMYTACTIC::WAITFORATTACK; }},
      {"CanStartAttack: free to go", canStart, {}, BtStatus::Success, [this](engine::BehaviourTree&) { return enemy->Tactic() == ENEMYTACTIC::ENGAGE; }},
      {"CanStartAttack: the AI is off", canStart, [this](engine::BehaviourTree&) { enemy->EnableAI(false); }, BtStatus::Failure,
       {}},
      {"MoveToValidDistanceAction: too far", moveInto, place(-3), BtStatus::Running, [this](engine::BehaviourTree&) { return enemy->Movement()->inputDirection.x != 0; }},
      {"MoveToValidDistanceAction: in range", moveInto, place(-1), BtStatus::Success, {}},
      {"MoveToValidDistanceAction: the hero in the air", moveInto,
       [this](engine::BehaviourTree&) { hero->transform().setPosition({0, 2, 0}); w.Steps(1); }, BtStatus::Running, {}},
      {"MoveToValidDistanceAction: no target", moveInto, [this](engine::BehaviourTree&) { enemy->UnitTarget(nullptr); },
       BtStatus::Failure, {}},
  };
  // The rows run in order over one enemy, so the reset below decides whether they stay
  // independent. Anything a new row alters beyond it has to be added there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same enemy: standing, AI on, nothing running, tactic ENGAGE,
    // its own tree paused (the AI and target setters start it again).
    for (IActiveSkill* s : CombatManager::Of(enemy)->ActiveSkills()->AllSkills())
      if (s->Status() == SkillStatus::Running) s->Interrupt();
    enemy->Stay();
    // The AI and the target are given back because rows take them away: "the AI is off" disables
    // the one, and "no target" clears the other.
    enemy->EnableAI(true);
    enemy->UnitTarget(hero);
    // The SetTacticAction row leaves STANDSTILL behind, and the row after it checks that the
    // tactic is not STANDSTILL. Without this line that check would fail on the leftover.
    enemy->Tactic(ENEMYTACTIC::ENGAGE);
    // Has to follow the two setters above. Paused any earlier, the enemy's own tree would run
    // again during the hundred steps below, where it could change the tactic or spend the punch.
    enemy->gameObject().GetComponent<engine::BehaviourTreeRunner>()->setEnabled(false);
    enemy->transform().setPosition({-3, 0, 0});
    hero->transform().setPosition({0, 0, 0});
    // A hundred frames of 0.02 s make 2 s. The positions are set before the wait, so a hero lifted
    // to y = 2 by an earlier row is back on the ground when the next row starts.
    w.Steps(100);  // the hero lands; the punch's cooldown runs out
    // A new tree for each row starts with fresh variables, so a Cooldown or Series set by one row
    // is not seen by the next.
    auto tree = Tree(c.root, c.bindUnit);
    ASSERT_TRUE(tree);
    // Runs after Unit is bound and right before the single tick, so times based on the current
    // clock, such as now + 5, are still exact when the task reads them.
    if (c.given) c.given(*tree);
    EXPECT_EQ(tree->Tick(), c.expected);
    // An empty std::function throws when called, so rows without a follow-up check are skipped
    // here.
    if (c.then) {
      EXPECT_TRUE(c.then(*tree));
    }
  }
}
