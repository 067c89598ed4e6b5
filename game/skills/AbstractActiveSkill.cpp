/*
 * Runs one skill of a unit as a status machine around a single coroutine on the unit's
 * CombatManager. StartUse gates the start, turns the status to Running, sets the next-use time and
 * passes on to OnUse; SkillComplete and Interrupt are the ways out, and both finish in
 * LeaveUnitAbleToAct. Two fields tie the methods together: _statusSetEarly lets an end still run
 * after the status has left Running, and _routineEpoch tells StartSkillSequence that its routine
 * was stopped while it was being started. A static list of units marks hand-overs, so a successor
 * can start while its unit is still in ATTACK.
 */
#include "game/skills/AbstractActiveSkill.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"
#include "game/units/UpdateStatsDecorator.h"

namespace game {

namespace {

// Units inside a hand-over, innermost last.
std::vector<const AbstractUnit*>& HandOverUnits() {
  // A list rather than a set: nested scopes may enter the same unit twice, and each scope takes
  // out just one entry.
  static std::vector<const AbstractUnit*> units;
  return units;
}

// The unit's health fraction; -1 without a health system.
float HealthFraction(AbstractUnit* unit) {
  // The -1 makes the `<= 0` test in IsAvailable refuse a unit without a health system.
  HealthSystem* health = unit ? unit->Health() : nullptr;
  return health ? health->Noramalized() : -1.0f;
}

// Both parameters are taken by value because the coroutine frame outlives the call; a reference to
// the caller's trigger could dangle after the first wait. With the animator gone the routine ends
// at once, without waiting.
engine::Routine TriggerRoutine(engine::Ref<AbstractUnitAnimator> animator, AnimatorTriggerInfo trigger) {
  AbstractUnitAnimator* target = animator.Get();
  if (!target) co_return;
  const float duration = target->SetTrigger(trigger);
  co_await engine::Seconds(duration);
}

// Unlike TriggerRoutine, this waits the full duration even when the movement is gone, so the
// timing of the calling sequence holds.
engine::Routine FacingRoutine(engine::Ref<AbstractMovement> movement, float duration) {
  if (AbstractMovement* m = movement.Get()) m->SetDirection(m->Direction());
  co_await engine::Seconds(duration);
}

}  // namespace

// ---- hand-over scope --------------------------------------------------------------------

AbstractActiveSkillBase::HandOverScope::HandOverScope(const AbstractUnit* unit) : _unit(unit) {
  HandOverUnits().push_back(unit);
}

AbstractActiveSkillBase::HandOverScope::~HandOverScope() {
  // Searches from the back to drop the innermost entry. With [A, B, A] and unit A the last A goes,
  // and A stays active through the outer scope. `std::next(it).base()` is the forward iterator to
  // the element `it` refers to.
  auto& units = HandOverUnits();
  auto it = std::find(units.rbegin(), units.rend(), _unit);
  if (it != units.rend()) units.erase(std::next(it).base());
}

bool AbstractActiveSkillBase::HandOverScope::IsActive(const AbstractUnit* unit) {
  // UseHandedOver may open a scope for a null unit, so null is refused here before the search
  // could match it.
  if (!unit) return false;
  const auto& units = HandOverUnits();
  return std::find(units.begin(), units.end(), unit) != units.end();
}

// ---- construction -----------------------------------------------------------------------

AbstractActiveSkillBase::AbstractActiveSkillBase(AbstractUnit* unit, const ActiveSkillModel& model)
    : _usePriority(model.globalAttackPriority),
      _breakPriority(model.breakPriority),
      _model(&model),
      _key(model.SkillName()),
      _unit(unit),
      _cooldownDuration(model.cooldown),
      _cooldownSeriesDuration(model.cooldownInAttacksSeries) {
  // Built once and kept, so that MadeNonInvulnerable removes the very decorator MadeInvulnerable
  // added.
  _evasionDecorator = std::make_shared<UpdateStatsDecorator>(
      std::vector<StatOperationModel>{StatOperationModel{StatsUtility::INVULNERABLE, StatOperation::Plus, 1}});
}

AbstractActiveSkillBase::~AbstractActiveSkillBase() {
  *_alive = false;
  // A skill dropped while it still holds things on its unit takes them back.
  if (skillSequence.IsValid())
    if (CombatManager* hub = Combat()) hub->StopCoroutine(skillSequence);
  DropAnimatorSubscription();
  MadeNonInvulnerable();
}

// ---- values -------------------------------------------------------------------------------

float AbstractActiveSkillBase::Now() const { return engine::Time::time(); }

float AbstractActiveSkillBase::Cooldown() const {
  const float left = _nextUsageTime - Now();
  // Clamps to exactly 0, which the `!= 0` test in IsAvailable relies on. NeverUsed lies far below
  // any game time, so a new skill reads 0 too.
  return left > 0 ? left : 0.0f;
}

void AbstractActiveSkillBase::Cooldown(float value) { _nextUsageTime = Now() + value; }

// ---- life cycle ---------------------------------------------------------------------------

void AbstractActiveSkillBase::Use() { StartUse(); }

void AbstractActiveSkillBase::UseHandedOver() {
  // The scope lasts until StartUse returns, so it also covers OnUse and whatever OnUse starts
  // synchronously.
  HandOverScope scope(Unit());
  StartUse();
}

void AbstractActiveSkillBase::StartUse() {
  if (Status() == SkillStatus::Running) return;
  AbstractUnit* unit = Unit();
  if (!unit || !IsInAttackState()) return;
  // A routine can still be held here although the status is not Running: SetStatusEarly ends the
  // status while the routine goes on.
  StopRoutine();
  _statusSetEarly = false;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->HandleAction("UseSkill");
  ++seriesCount;
  ChangeStatus(SkillStatus::Running);
  // Listeners run before the new cooldown is set and before OnUse; they see Running and a
  // seriesCount that includes this use.
  SkillStarted.Raise(*this);
  // With attackSeriesCount 3, uses one and two get the series cooldown; the third brings the count
  // to 3, resets it to 0 and gets the full cooldown. With 1 or less, each use gets the full one.
  if (seriesCount >= _model->attackSeriesCount) {
    seriesCount = 0;
    _nextUsageTime = Now() + _cooldownDuration;
  } else {
    _nextUsageTime = Now() + _cooldownSeriesDuration;
  }
  // Comes last because the hook may already end the skill; a write after it would overwrite what
  // that end left behind.
  OnUse();
}

void AbstractActiveSkillBase::Interrupt() {
  if (Status() != SkillStatus::Running && !_statusSetEarly) return;
  StopRoutine();
  seriesCount = 0;
  // A status set early was already told to the listeners, so only the flag is cleared and no
  // Failed follows it.
  if (_statusSetEarly)
    _statusSetEarly = false;
  else
    ChangeStatus(SkillStatus::Failed);
  // The hook runs while the queued skill is still set; the queue is emptied only afterwards.
  OnInterrupt();
  nextSkill.reset();
  LeaveUnitAbleToAct();
}

bool AbstractActiveSkillBase::TryInterrupt(int priority) {
  if (priority < _breakPriority) return false;
  Interrupt();
  return true;
}

void AbstractActiveSkillBase::SkillComplete() {
  if (Status() != SkillStatus::Running && !_statusSetEarly) return;
  if (_statusSetEarly)
    _statusSetEarly = false;
  else
    ChangeStatus(SkillStatus::Success);
  // Runs before the routine is stopped and the unit is cleaned up, so a successor started in this
  // hook is already active when LeaveUnitAbleToAct asks the hub who owns the unit.
  OnSkillComplete();
  StopRoutine();
  nextSkill.reset();
  LeaveUnitAbleToAct();
}

void AbstractActiveSkillBase::Reset() {
  // Listeners of a running skill hear Failed and then Inactive; after an early status they hear
  // only Inactive.
  if (Status() == SkillStatus::Running || _statusSetEarly) Interrupt();
  ChangeStatus(SkillStatus::Inactive);
  _nextUsageTime = Now();
  seriesCount = 0;
}

bool AbstractActiveSkillBase::IsAvailable() {
  AbstractUnit* unit = Unit();
  if (!unit) return false;
  if (Cooldown() != 0) return false;
  if (HealthFraction(unit) <= 0) return false;
  if (!IsInAttackState()) return false;
  AbstractMovement* movement = unit->Movement();
  return movement && movement->IsOnGround();
}

bool AbstractActiveSkillBase::IsInAttackState() const {
  AbstractUnit* unit = Unit();
  if (!unit) return false;
  if (unit->CanAttack()) return true;
  UnitState* state = unit->State();
  // ATTACK passes only inside a hand-over, since it is the state the predecessor leaves behind.
  // Other states depend on CanAttack alone.
  return state && state->State() == UNITSTATE::ATTACK && HandOverScope::IsActive(unit);
}

bool AbstractActiveSkillBase::TargetInRange() {
  AbstractUnit* unit = Unit();
  engine::Transform* target = unit ? unit->Target() : nullptr;
  if (!target) return false;
  const float x = unit->transform().position().x;
  const float t = target->position().x;
  // Only x counts. With the unit at 10, the target at 7 and a range of (1, 4), d is -1 and the
  // window runs from 9 to 6, so 7 is inside. Mirroring swaps the ends, hence the min and max. At
  // equal x the window points towards positive x.
  const float d = x > t ? -1.0f : 1.0f;
  const engine::Vector2 range = UsageRange();
  const float a = x + d * range.x;
  const float b = x + d * range.y;
  return t >= std::min(a, b) && t <= std::max(a, b);
}

void AbstractActiveSkillBase::AddNextSkillToSequence(ActiveSkillPtr skill) {
  if (!skill || nextSkill) return;
  if (skill.get() == this) {
    engine::Debug::LogWarning(engine::Format("Skill {0} can't be queued after itself", _key));
    return;
  }
  nextSkill = std::move(skill);
}

bool AbstractActiveSkillBase::TryStartNextSkill() {
  if (!nextSkill) return false;
  // Taken out of the queue before it starts, so anything its start triggers finds the queue empty
  // and cannot start it again.
  ActiveSkillPtr next = std::move(nextSkill);
  nextSkill.reset();
  next->UseHandedOver();
  // A skill that starts and ends within its own use also gives false here.
  return next->Status() == SkillStatus::Running;
}

// ---- status -------------------------------------------------------------------------------

void AbstractActiveSkillBase::SetStatusEarly(SkillStatus status) {
  if (Status() != SkillStatus::Running || (status != SkillStatus::Success && status != SkillStatus::Failed)) return;
  // Set before the status is told: a listener may call Interrupt or SkillComplete at once, and
  // with the status no longer Running only this flag lets them through.
  _statusSetEarly = true;
  ChangeStatus(status);
}

void AbstractActiveSkillBase::ChangeStatus(SkillStatus status) {
  _status = status;
  SetStatus(status);
  _setStatusAction.Raise(Status());
}

void AbstractActiveSkillBase::SetStatus(SkillStatus status) {
  if (status != SkillStatus::Success && status != SkillStatus::Failed) return;
  AbstractUnit* unit = Unit();
  if (!unit) return;
  HealthSystem* health = unit->Health();
  // Health is tested directly, because HealthFraction's -1 for a missing health system would read
  // as dead here.
  if (health && health->Noramalized() <= 0) unit->RequestDeath();
}

// ---- the routine --------------------------------------------------------------------------

CombatManager* AbstractActiveSkillBase::Combat() const {
  AbstractUnit* unit = Unit();
  return CombatManager::Of(unit);
}

void AbstractActiveSkillBase::StopRoutine() {
  // Counted up even when no handle is held: during the first step inside StartCoroutine the handle
  // is not stored yet, and the changed count is the only sign that the routine was stopped.
  ++_routineEpoch;
  if (!skillSequence.IsValid()) return;
  if (CombatManager* hub = Combat()) hub->StopCoroutine(skillSequence);
  skillSequence = {};
}

bool AbstractActiveSkillBase::HasRoutine() const {
  CombatManager* hub = skillSequence.IsValid() ? Combat() : nullptr;
  return hub && hub->IsRoutineRunning(skillSequence);
}

void AbstractActiveSkillBase::StartSkillSequence() {
  CombatManager* hub = Combat();
  if (skillSequence.IsValid() && hub) hub->StopCoroutine(skillSequence);
  skillSequence = {};
  engine::Routine routine = SkillSequence();
  if (!routine.Valid()) {
    engine::Debug::LogError(engine::Format("Skill sequence not initialized in {0}", SkillClassName()));
    return;
  }
  if (!hub) {
    engine::Debug::LogError(engine::Format("{0} has no combat hub to run its skill sequence", SkillClassName()));
    return;
  }
  // The first step runs inside the start: when it already ended the skill (or restarted its
  // routine), the routine just started is no longer the skill's.
  const std::uint64_t epoch = ++_routineEpoch;
  const engine::RoutineHandle handle = hub->StartCoroutine(std::move(routine));
  // If the start took epoch 5 and the first step completes the skill, StopRoutine makes it 6 and
  // the new handle is stopped rather than stored. After a restart, skillSequence already holds the
  // nested start's handle, which storing this one would overwrite.
  if (_routineEpoch != epoch) {
    hub->StopCoroutine(handle);
    return;
  }
  skillSequence = handle;
}

engine::Routine AbstractActiveSkillBase::StartTrigger(const AnimatorTriggerInfo& trigger) {
  return TriggerRoutine(engine::Ref<AbstractUnitAnimator>(UnitAnimator()), trigger);
}

engine::Routine AbstractActiveSkillBase::TurnToCurrentDirection(float duration) {
  AbstractUnit* unit = Unit();
  return FacingRoutine(engine::Ref<AbstractMovement>(unit ? unit->Movement() : nullptr), duration);
}

// ---- helpers for concrete skills ----------------------------------------------------------

AbstractUnitAnimator* AbstractActiveSkillBase::UnitAnimator() const {
  AbstractUnit* unit = Unit();
  return unit ? unit->UnitAnimator() : nullptr;
}

const UnitAnimatorPreset* AbstractActiveSkillBase::AnimationsPreset() const {
  AbstractUnitAnimator* animator = UnitAnimator();
  return animator ? &animator->preset : nullptr;
}

void AbstractActiveSkillBase::TurnToTarget(engine::Transform* target) {
  if (!target) {
    engine::Debug::Log("Selected enemy is null, can't rotate");
    return;
  }
  AbstractUnitAnimator* animator = UnitAnimator();
  if (!animator) return;
  const engine::Vector3 point = target->position();
  animator->transform().LookAt(engine::Vector3(point.x, 0, point.z));
}

DamageObjectPtr AbstractActiveSkillBase::ConstructDamage(const DamageObject& baseDamage) {
  DamageObjectPtr damage = DamageObject::Copy(&baseDamage);
  damage->inflictor = Unit();
  // Reads the current value, so a change through BreakPriority reaches only hits built afterwards.
  damage->priority = _breakPriority;
  damage->skillInvoker = Type();
  // A weak reference, so a hit still in use does not keep its skill alive.
  damage->skill = weak_from_this();
  return damage;
}

void AbstractActiveSkillBase::MadeInvulnerable() {
  if (_invulnerable) return;
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats) return;
  stats->ChangeableStats.AddDecoratorAtEnd(_evasionDecorator);
  // Set only once the decorator is on, so a call that found no stats manager can be repeated
  // later.
  _invulnerable = true;
}

void AbstractActiveSkillBase::MadeNonInvulnerable() {
  if (!_invulnerable) return;
  _invulnerable = false;
  AbstractUnit* unit = Unit();
  if (UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr)
    stats->ChangeableStats.RemoveDecorator(_evasionDecorator);
}

void AbstractActiveSkillBase::TryFinalizeAttack(const std::vector<AbstractUnit*>& hitUnits) {
  for (AbstractUnit* hit : hitUnits) {
    HealthSystem* health = hit ? hit->Health() : nullptr;
    if (health && health->Noramalized() <= 0) {
      // Runs once per call, however many of the units are at 0 health.
      FinalizeAttack();
      return;
    }
  }
}

void AbstractActiveSkillBase::SetState(UNITSTATE state) {
  AbstractUnit* unit = Unit();
  if (UnitState* unitState = unit ? unit->State() : nullptr) unitState->State(state);
}

// ---- animation events ---------------------------------------------------------------------

void AbstractActiveSkillBase::RegisterAnimatorEvents() {
  AbstractUnitAnimator* animator = UnitAnimator();
  if (_animatorToken != 0) {
    if (_eventsAnimator.Get() == animator) return;
    DropAnimatorSubscription();  // the unit changed its model since
  }
  if (!animator) return;
  // The callback captures a bare `this`; the shared _alive flag goes along with it, and the
  // destructor sets that flag to false.
  _animatorToken = animator->RegisterAnimatorEvent(
      [this](const std::string& eventName) { AnimatorEventsListener(eventName); }, _alive);
  _eventsAnimator = animator;
}

void AbstractActiveSkillBase::UnregisterAnimatorEvents() { DropAnimatorSubscription(); }

void AbstractActiveSkillBase::DropAnimatorSubscription() {
  if (_animatorToken == 0) return;
  // Unregisters on the animator that issued the token, which may differ from the unit's present
  // one. The token is cleared even when that animator is gone, so a later registration can go
  // ahead.
  if (AbstractUnitAnimator* animator = _eventsAnimator.Get()) animator->UnregisterAnimatorEvent(_animatorToken);
  _animatorToken = 0;
  _eventsAnimator.Reset();
}

// ---- the end of a skill -------------------------------------------------------------------

void AbstractActiveSkillBase::LeaveUnitAbleToAct() {
  // The skill's own holdings are dropped in every case; the unit itself is touched only after the
  // ownership and life checks below.
  DropAnimatorSubscription();
  MadeNonInvulnerable();
  AbstractUnit* unit = Unit();
  if (!unit) return;
  // A successor or a reaction owns the unit now.
  if (CombatManager* hub = Combat())
    if (hub->HasActiveSkills() || hub->HasActiveReactions()) return;
  UnitStatsManager* stats = unit->StatsManager();
  if (stats && !stats->IsAlive()) return;
  if (UnitState* state = unit->State())
    if (state->State() == UNITSTATE::ATTACK) state->State(UNITSTATE::IDLE);
  if (AbstractMovement* movement = unit->Movement()) {
    if (!movement->Gravity()) movement->Gravity(true);
    movement->rootMotionDisabled = false;
  }
  const int ownLayer = unit->unitType == UnitType::Player ? UnitUtils::PlayerLayer() : UnitUtils::EnemyLayer();
  if (ownLayer >= 0 && unit->gameObject().layer() != ownLayer) UnitUtils::RestoreLayer(unit);
}

std::string AbstractActiveSkillBase::SkillClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The result is allocated with malloc and has to be freed here; on failure it is null, which
  // `free` accepts, and the mangled name is used.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  // Drop the namespaces of the class itself ("game::ScriptedSkill" -> "ScriptedSkill").
  const std::size_t templateStart = name.find('<');
  // Searching back from '<' leaves template arguments alone: "game::Foo<game::Bar>" becomes
  // "Foo<game::Bar>". Without a '<' the whole name is searched.
  const std::size_t lastScope = name.rfind("::", templateStart);
  if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
  return name;
}

}  // namespace game
