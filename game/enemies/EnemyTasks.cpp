/*
 * Supplies the tasks with which behaviour trees pace, choose and carry out an enemy's attacks and
 * moves, and registers them under the names trees use. The tasks share state in three ways:
 * through bound variables such as globalCooldown, through the tactic kept on the enemy, and
 * through the ability that a condition task finds and UseSkillAction picks up by task reference. A
 * condition therefore has to succeed before UseSkillAction starts. ApplyStageAttackSettings sets
 * the pacing values and the attacker cap that all enemies share.
 */
#include "game/enemies/EnemyTasks.h"

#include <algorithm>
#include <cmath>

#include "engine/bt/BtBuilder.h"
#include "engine/core/Time.h"
#include "game/combat/CombatManager.h"
#include "game/combat/ICounterAttacksManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/enemies/EnemyBehaviourProvider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyInvokeMethod.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractMovement.h"
#include "game/units/DIRECTION.h"
#include "game/units/EnemyManager.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

// Tactic fields hold an int that SetTacticAction casts straight to ENEMYTACTIC, so the order of
// these names has to follow the enum's values.
const std::vector<std::string>& TacticNames() {
  static const std::vector<std::string> names{"ENGAGE", "STANDSTILL", "WAITFORATTACK", "WAITFORENGAGE"};
  return names;
}

// CompareState compares plain ints taken from this list, so a name's position is its meaning: IDLE
// is 0, ATTACK is 5 and STUNN is 14. Inserting a name in the middle shifts the ones after it.
const std::vector<std::string>& StateNames() {
  static const std::vector<std::string> names{"IDLE",  "WALK",  "RUN",      "JUMPING", "LAND",
                                              "ATTACK", "DEFEND", "HIT",     "DEATH",   "KNOCKDOWN",
                                              "KNOCKDOWNGROUNDED", "GROUNDHIT", "STANDUP", "EVADE", "STUNN"};
  return names;
}

// A skill model as trees name it: its SkillName ("EnemyPunch_skill_AttackSkillModel").
const char* const SkillModelType = "ActiveSkillModel";

// A task that acts on its enemy.
class EnemyTask : public engine::BtTask {
 public:
  // Subclasses that override Bind call this one first; without that call "unit" stays unbound and
  // Enemy() has nothing to return.
  void Bind(engine::BtBuilder& b) override { b.ObjectField("unit", "EnemyController", _unit); }

 protected:
  EnemyController* Enemy() const { return _unit.Get(); }
  engine::BtObjectField<EnemyController> _unit;
};

// Accepts a null enemy and gives null when the enemy, its hub or the hub's manager is absent, so
// callers need a single check.
ISkillTaskManager* Tasks(EnemyController* enemy) {
  CombatManager* hub = enemy ? enemy->Hub() : nullptr;
  return hub ? hub->SkillTaskManager() : nullptr;
}

class CanStartAttack : public EnemyTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    EnemyTask::Bind(b);
    b.Field("considerAttackersCount", _considerAttackersCount);
    b.Field("globalCooldown", _globalCooldown);
  }
  engine::BtStatus OnUpdate() override {
    EnemyController* enemy = Enemy();
    // An enemy whose AI the flow switched off keeps its tree but starts no attack.
    if (!enemy || !enemy->EnableAI()) return engine::BtStatus::Failure;
    // The comparison includes equality: with a cooldown of 12.5 the attack is still refused at
    // time 12.5 and can start only later. From here on a failure goes through Refuse and changes
    // the tactic, unlike the AI check above, which leaves it alone.
    if (engine::Time::time() <= _globalCooldown.Get()) return Refuse(*enemy);
    ISkillTaskManager* tasks = Tasks(enemy);
    ActiveSkillPtr prepared = tasks ? tasks->GetPreparedSkill() : nullptr;
    // Null is what the enemies' manager gives during a counter attack. Its EmptySkill for "nothing
    // qualifies" is not null and passes this check.
    if (!prepared) return Refuse(*enemy);
    if (_considerAttackersCount.Get())
      if (const int n = EnemyManager::AttackingPlayerCount(); n > 0) {
        // With MaxAttackers 2, one attacker passes, two block only an enemy that is in
        // WAITFORATTACK, and three block everyone. An enemy already in another tactic can
        // therefore still go on when the cap is exactly reached.
        if (n > EnemyManager::MaxAttackers ||
            (n == EnemyManager::MaxAttackers && enemy->Tactic() == ENEMYTACTIC::WAITFORATTACK))
          return Refuse(*enemy);
      }
    // Asked last, once the cooldown, skill and cap tests have passed; the skill's priority takes
    // part in the decision. The tactic becomes ENGAGE only on a yes.
    if (EnemyManager::CanAttackNow(enemy, prepared->UsePriority())) {
      enemy->Tactic(ENEMYTACTIC::ENGAGE);
      return engine::BtStatus::Success;
    }
    return Refuse(*enemy);
  }

 private:
  // The tactic is set before the event is sent, so a tree that reacts to "SetTactic" at once
  // already reads WAITFORATTACK.
  engine::BtStatus Refuse(EnemyController& enemy) {
    enemy.Tactic(ENEMYTACTIC::WAITFORATTACK);
    if (EnemyBehaviourProvider* provider = enemy.BehaviourProvider()) provider->SendEvent("SetTactic");
    return engine::BtStatus::Failure;
  }
  engine::BtField<bool> _considerAttackersCount{true};
  engine::BtField<float> _globalCooldown{0.0f};
};

class AddGlobalCooldown : public engine::BtTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    b.Field("defaultCooldown", _defaultCooldown);
    b.Field("completeSeriesCooldown", _completeSeriesCooldown);
    b.Field("globalCooldown", _globalCooldown);
    b.Field("completeSeries", _completeSeries);
    b.Field("countAttackSeriesForCooldown", _countAttackSeriesForCooldown);
  }
  engine::BtStatus OnUpdate() override {
    const float now = engine::Time::time();
    float t = 0;
    // With a limit of 3, a default cooldown of 1.5 and a series cooldown of 4, at time 10: two
    // complete series give 11.5, while three reset the count to 0 and give 14. A limit of 0 takes
    // the series branch for any count that is not negative.
    if (_completeSeries.Get() < _countAttackSeriesForCooldown.Get()) {
      t = now + _defaultCooldown.Get();
    } else {
      _completeSeries.Set(0);
      t = now + _completeSeriesCooldown.Get();
    }
    // Keeps the later of the two times, so a short cooldown cannot cut a longer one that is still
    // running: 13 stays when t is 11.5.
    _globalCooldown.Set(std::max(_globalCooldown.Get(), t));
    return engine::BtStatus::Success;
  }

 private:
  engine::BtField<float> _defaultCooldown{0.0f};
  engine::BtField<float> _completeSeriesCooldown{0.0f};
  engine::BtField<float> _globalCooldown{0.0f};
  engine::BtField<int> _completeSeries{0};
  engine::BtField<int> _countAttackSeriesForCooldown{0};
};

class HasActiveSkills : public EnemyTask {
 public:
  engine::BtStatus OnUpdate() override {
    EnemyController* enemy = Enemy();
    // A missing enemy gives the same Failure as a running skill, so a tree cannot tell the two
    // apart by this task alone.
    if (!enemy) return engine::BtStatus::Failure;
    return enemy->HasRunningSkill() ? engine::BtStatus::Failure : engine::BtStatus::Success;
  }
};

class CompareState : public engine::BtTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    b.EnumField("variable", "UNITSTATE", _variable, StateNames());
    b.EnumList("compareTo", StateNames(), _compareTo);
    b.Field("notOperator", _not);
  }
  engine::BtStatus OnUpdate() override {
    // Tested before the negation; otherwise an empty list with "notOperator" would count as "not
    // found" and succeed.
    if (_compareTo.empty()) return engine::BtStatus::Failure;
    const bool found = std::find(_compareTo.begin(), _compareTo.end(), _variable.Get()) != _compareTo.end();
    // Comparing the two bools with != acts as an exclusive or: found without the negation
    // succeeds, and so does not found with it.
    return found != _not.Get() ? engine::BtStatus::Success : engine::BtStatus::Failure;
  }

 private:
  engine::BtField<int> _variable;
  std::vector<int> _compareTo;
  engine::BtField<bool> _not{false};
};

class CompareSharedTactic : public engine::BtTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    b.EnumField("variable", "ENEMYTACTIC", _variable, TacticNames());
    b.EnumField("compareTo", "ENEMYTACTIC", _compareTo, TacticNames());
    b.Field("not", _not);
  }
  engine::BtStatus OnUpdate() override {
    return (_variable.Get() == _compareTo.Get()) != _not.Get() ? engine::BtStatus::Success : engine::BtStatus::Failure;
  }
  void OnReset() override {
    _variable.Reset();
    _compareTo.Reset();
  }

 private:
  engine::BtField<int> _variable;
  engine::BtField<int> _compareTo;
  engine::BtField<bool> _not{false};
};

class SetTacticAction : public EnemyTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    EnemyTask::Bind(b);
    b.EnumField("tactic", "ENEMYTACTIC", _tactic, TacticNames());
  }
  engine::BtStatus OnUpdate() override {
    EnemyController* enemy = Enemy();
    if (!enemy) return engine::BtStatus::Failure;
    enemy->Tactic(static_cast<ENEMYTACTIC>(_tactic.Get()));
    return engine::BtStatus::Success;
  }

 private:
  engine::BtField<int> _tactic;
};

class WaitAction : public EnemyTask {
 public:
  engine::BtStatus OnUpdate() override {
    EnemyController* enemy = Enemy();
    if (!enemy) return engine::BtStatus::Failure;
    enemy->WaitTactic();
    return engine::BtStatus::Success;
  }
};

// Works in two modes chosen by _moveToValidRange: walking into the band, which is the starting
// mode, and running away until a position in range exists. Each change of mode takes one update
// that returns Running without a move command, and the new mode acts from the next update.
class MoveToValidDistanceAction : public EnemyTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    EnemyTask::Bind(b);
    b.Field("validDistance", _validDistance);
    b.Field("isRangeAttak", _isRangeAttak);
  }
  void OnStart() override { _moveToValidRange = true; }
  void OnReset() override { _moveToValidRange = true; }
  engine::BtStatus OnUpdate() override {
    EnemyController* enemy = Enemy();
    AbstractUnit* target = enemy ? enemy->UnitTarget() : nullptr;
    if (!enemy || !target) return engine::BtStatus::Failure;
    if (AbstractMovement* m = target->Movement(); m && !m->IsOnGround()) return engine::BtStatus::Running;
    const engine::Vector2 range = _validDistance.Get();
    const bool run = enemy->Movement() && enemy->Movement()->move.runByDefaultAtSkill;
    // Worked out anew on every update, because the target moves and a position that was valid a
    // frame ago may be gone.
    const bool valid = enemy->ContainsValidPosition(range, target);
    if (!_moveToValidRange) {
      // Running away from a wall until a position in range exists on the enemy's side.
      if (!valid) {
        // Uses the direction stored when this mode was entered, so the enemy keeps one course
        // instead of turning each time the target shifts.
        enemy->MoveToDirection(_runAwayDirection, run, -1);
        return engine::BtStatus::Running;
      }
      _moveToValidRange = true;
      return engine::BtStatus::Running;
    }
    if (!valid) {
      _moveToValidRange = false;
      // The direction has to be stored before the next update, which reads it in the run-away
      // branch.
      _runAwayDirection = RunAwayDirection(*enemy, *target);
      return engine::BtStatus::Running;
    }
    // The band is passed as its near edge and its width: a validDistance of (1.5, 4) becomes 1.5
    // and 2.5.
    const bool arrived = enemy->WalkTo(range.x, range.y - range.x, run, -1, true);
    // The depth limit comes from the unit's own stats, with 0.5 standing in when it has no stats
    // manager. Ranged attacks skip the depth test altogether.
    const float zRange = enemy->StatsManager() ? enemy->StatsManager()->unitStats.attackZRange : 0.5f;
    const bool tooDeep = enemy->ZAxisDistance() > zRange && !_isRangeAttak.Get();
    // Arriving in the band is not enough for a melee attack: while the depth gap exceeds zRange
    // the task stays Running and WalkTo is called again on the next update. Stay ends the walk
    // before Success is reported.
    if (arrived && !tooDeep) {
      enemy->Stay();
      return engine::BtStatus::Success;
    }
    enemy->LookAtTarget();
    return engine::BtStatus::Running;
  }

 private:
  // Along x away from the target, in depth toward the border the target is farther from.
  static engine::Vector3 RunAwayDirection(EnemyController& enemy, AbstractUnit& target) {
    const engine::Vector3 at = target.transform().position();
    // An enemy at x 3 with its target at x 5 gets -1 and runs further away; equal positions also
    // give -1, so the result is never 0.
    const float x = enemy.transform().position().x > at.x ? 1.0f : -1.0f;
    IGameBordersService* borders = enemy.GameBordersService();
    const engine::Vector2 band = borders ? borders->VerticalAxis() : engine::Vector2();
    const float z = std::fabs(at.z - band.x) > std::fabs(at.z - band.y) ? 1.0f : -1.0f;
    // Equal borders mean there is no depth band to use, which is also the case without a borders
    // service, so the run is then along x only.
    return {x, 0, band.x == band.y ? 0.0f : z};
  }
  engine::BtField<engine::Vector2> _validDistance;
  engine::BtField<bool> _isRangeAttak{false};
  bool _moveToValidRange = true;
  engine::Vector3 _runAwayDirection;
};

// Always Failure: the parameter it would set is not read by anything.
class SetUnitParameterAction : public EnemyTask {
 public:
  engine::BtStatus OnUpdate() override { return engine::BtStatus::Failure; }
};

class WalkAction : public EnemyTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    EnemyTask::Bind(b);
    b.Field("direction", _direction);
    b.Field("isRun", _isRun);
  }
  engine::BtStatus OnUpdate() override {
    EnemyController* enemy = Enemy();
    AbstractMovement* movement = enemy ? enemy->Movement() : nullptr;
    if (!movement) return engine::BtStatus::Failure;
    const engine::Vector2 d = _direction.Get();
    // The facing is the whole part of x (0.6 gives none, which the movement ignores).
    const int facing = static_cast<int>(d.x);
    if (facing != 0) movement->SetDirection(facing > 0 ? DIRECTION::Left : DIRECTION::Right);
    // The full direction is passed on, fraction included, even when it was too small to change the
    // facing. The task succeeds in the same update, so continued walking needs the tree to run it
    // again.
    movement->Move(d, _isRun.Get(), -1);
    return engine::BtStatus::Success;
  }

 private:
  engine::BtField<engine::Vector2> _direction;
  engine::BtField<bool> _isRun{false};
};

}  // namespace

// Finds a skill and keeps it in the public "ability", where UseSkillAction reads it through its
// task reference. The pointer is shared, so a skill taken from here stays valid after this task
// clears its own copy.
class HasValidSkillCondition : public EnemyTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    EnemyTask::Bind(b);
    b.Field("findAnyAvailable", _findAnyAvailable);
    b.Field("skill", SkillModelType, _skill);
    b.Field("family", _family);
    b.Field("isRangeAttak", _isRangeAttak);
    b.Field("storedRangeForuseSkill", _storedRange);
  }
  void OnStart() override { ability.reset(); }
  engine::BtStatus OnUpdate() override {
    // Cleared on every update, not just on start, so that a check that fails after an earlier
    // success leaves no old skill for UseSkillAction to use.
    ability.reset();
    EnemyController* enemy = Enemy();
    CombatManager* hub = enemy ? enemy->Hub() : nullptr;
    if (!enemy || !hub) return engine::BtStatus::Failure;
    // Needed here as well as in the skill manager, because a skill looked up by its model name
    // comes from the hub's active skills and never passes the manager's own counter-attack test.
    if (ICounterAttacksManager* counters = hub->CounterAttacks(); counters && counters->HasActive())
      return engine::BtStatus::Failure;
    ISkillTaskManager* tasks = hub->SkillTaskManager();
    if (!tasks) return engine::BtStatus::Failure;
    ActiveSkillPtr skill = _findAnyAvailable.Get() ? tasks->GetPreparedSkill() : Configured(*hub, *tasks);
    if (!skill || !skill->IsAvailable()) return engine::BtStatus::Failure;
    const engine::Vector2 range = skill->UsageRange();
    // Also covers the lookup by model name, which tests availability but not range.
    if (range.x == 0 && range.y == 0) return engine::BtStatus::Failure;
    ability = skill;
    // The outputs are written only on success; after a failure the bound variables keep the values
    // of the last skill found.
    _isRangeAttak.Set(skill->IsRange());
    _storedRange.Set(range);
    return engine::BtStatus::Success;
  }
  ActiveSkillPtr ability;

 private:
  // The configured loadout entry's skill: any prepared one of "family" when it names one,
  // else the enemy's skill of the model "skill" names, when it is available.
  ActiveSkillPtr Configured(CombatManager& hub, ISkillTaskManager& tasks) const {
    // A family wins over a model name when both are set. With neither, the lookup below gives null
    // and the condition fails.
    if (!_family.Value().empty()) return tasks.GetPreparedSkill(_family.Value());
    IActiveSkillsManager* skills = hub.ActiveSkills();
    const std::string& name = _skill.Value();
    ActiveSkillPtr skill =
        skills && !name.empty() ? skills->FirstHeld([&name](IActiveSkill* s) { return s->Key() == name; }) : nullptr;
    return skill && skill->IsAvailable() ? skill : nullptr;
  }
  engine::BtField<bool> _findAnyAvailable{true};
  engine::BtField<std::string> _skill;
  engine::BtField<std::string> _family;
  engine::BtField<bool> _isRangeAttak{false};
  engine::BtField<engine::Vector2> _storedRange;
};

// The counterpart for interactions: it offers its find in the same way but writes no range
// variables, so a tree gets only the ability from it.
class HasValidInteractionCondition : public EnemyTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    EnemyTask::Bind(b);
    b.Field("familyName", _familyName);
  }
  void OnStart() override { ability.reset(); }
  engine::BtStatus OnUpdate() override {
    ability.reset();
    EnemyController* enemy = Enemy();
    // As with attacks: an enemy whose AI the flow switched off starts no pick-up either.
    if (!enemy || !enemy->EnableAI()) return engine::BtStatus::Failure;
    ISkillTaskManager* tasks = Tasks(enemy);
    // Asking by family is what lets interaction skills through, since the enemies' manager leaves
    // them out of a search without one.
    ActiveSkillPtr skill = tasks ? tasks->GetPreparedSkill(_familyName.Get()) : nullptr;
    if (!skill || !skill->IsAvailable()) return engine::BtStatus::Failure;
    ability = skill;
    return engine::BtStatus::Success;
  }
  ActiveSkillPtr ability;

 private:
  engine::BtField<std::string> _familyName{std::string("Interaction")};
};

namespace {

// Starts a skill once in OnStart and then only polls its status. It holds its own reference, so a
// condition that clears or replaces its ability meanwhile does not change the skill being
// followed.
class UseSkillAction : public EnemyTask {
 public:
  void Bind(engine::BtBuilder& b) override {
    EnemyTask::Bind(b);
    b.TaskRef("validSkillCondition", _condition);
    b.TaskRef("validInteractionCondition", _interaction);
  }
  void OnStart() override {
    _skill.reset();
    if (!Enemy()) return;
    // An attack skill takes precedence; the interaction is looked at only when the first condition
    // is unbound or found nothing.
    if (HasValidSkillCondition* condition = _condition.Get(); condition && condition->ability)
      _skill = condition->ability;
    else if (HasValidInteractionCondition* interaction = _interaction.Get(); interaction && interaction->ability)
      _skill = interaction->ability;
    if (_skill) _skill->Use();
  }
  engine::BtStatus OnUpdate() override {
    if (!_skill) return engine::BtStatus::Failure;
    switch (_skill->Status()) {
      case SkillStatus::Running: return engine::BtStatus::Running;
      case SkillStatus::Success: return engine::BtStatus::Success;
      // Any status other than Running or Success ends the task as a failure, so it cannot wait on
      // a skill that has stopped in some other way.
      default: return engine::BtStatus::Failure;
    }
  }
  void OnEnd() override {
    // Halted mid-use (an abort): the skill stays as it is; the reactions decide its end.
    _skill.reset();
  }

 private:
  engine::BtTaskRef<HasValidSkillCondition> _condition;
  engine::BtTaskRef<HasValidInteractionCondition> _interaction;
  ActiveSkillPtr _skill;
};

}  // namespace

void EnemyTasks::ApplyStageAttackSettings(engine::Engine& engine, float attackCooldown, float seriesCooldown,
                                          int maxSeries, int maxAttackers) {
  engine::Blackboard& globals = engine::BtLibrary::Of(engine).Globals();
  // The value is assigned after Declare, so a later call replaces the pacing of an earlier stage.
  // Negative input is raised to 0: -2 becomes 0, while 3 stays 3.
  globals.Declare("attackCooldown", "float", engine::BtKind::Float)->value = std::max(0.0f, attackCooldown);
  globals.Declare("seriesCooldown", "float", engine::BtKind::Float)->value = std::max(0.0f, seriesCooldown);
  globals.Declare("countSeriesForCooldown", "int", engine::BtKind::Int)->value = std::max(0, maxSeries);
  // A cap of 0 does not stop attacks by itself: CanStartAttack tests the cap only when someone is
  // already attacking, so the first attacker is left to CanAttackNow.
  EnemyManager::MaxAttackers = std::max(0, maxAttackers);
}

void EnemyTasks::Register(engine::BtLibrary& library) {
  // One task name stands for the whole set, so a second call on the same library returns before
  // registering anything twice.
  if (library.HasTask("CanStartAttack")) return;
  engine::BtTypes& types = library.Types();
  types.Register("EnemyController", engine::BtKind::Object);
  types.Register("AbstractUnit", engine::BtKind::Object);
  types.Register("ENEMYTACTIC", engine::BtKind::Enum);
  types.Register("UNITSTATE", engine::BtKind::Enum);
  types.Register("ENEMYWAITTACTIC", engine::BtKind::Enum);
  // Registered as a string because the variable holds a skill's key, which HasValidSkillCondition
  // reads into a string field and compares with Key().
  types.Register(SkillModelType, engine::BtKind::String);
  library.RegisterTask<CanStartAttack>("CanStartAttack");
  library.RegisterTask<AddGlobalCooldown>("AddGlobalCooldown");
  library.RegisterTask<HasValidSkillCondition>("HasValidSkillCondition");
  library.RegisterTask<HasActiveSkills>("HasActiveSkills");
  library.RegisterTask<CompareState>("CompareState");
  library.RegisterTask<CompareSharedTactic>("CompareSharedTactic");
  library.RegisterTask<SetTacticAction>("SetTacticAction");
  library.RegisterTask<UseSkillAction>("UseSkillAction");
  library.RegisterTask<WaitAction>("WaitAction");
  library.RegisterTask<MoveToValidDistanceAction>("MoveToValidDistanceAction");
  library.RegisterTask<HasValidInteractionCondition>("HasValidInteractionCondition");
  library.RegisterTask<SetUnitParameterAction>("SetUnitParameterAction");
  library.RegisterTask<WalkAction>("WalkAction");
  library.RegisterTask<EnemyInvokeMethod>("EnemyInvokeMethod");
}

}  // namespace game
