/*
 * Ties a unit's skills, reactions and damage chains together behind one component. Build installs
 * the managers and Init then starts them; outgoing damage leaves through CheckForHit and the
 * sender chain, while incoming damage enters through TakeHit and the handler chain. The chains are
 * set separately, and most calls do nothing when the part they need is absent. Damage may cause
 * further hit checks on the same hub, so the hit lists are kept per nesting depth.
 */
#include "game/combat/CombatManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/combat/DamageViewUtility.h"
#include "game/combat/ICounterAttacksManager.h"
#include "game/combat/IDamagable.h"
#include "game/combat/UnitReactionManager.h"
#include "game/combat/UnitReactionSettings.h"
#include "game/foundation/config/ConfigData.h"
#include "game/core/IActiveSkill.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"

namespace game {

CombatManager::CombatManager() {
  wantsUpdate = false;
  wantsLateUpdate = false;
}

CombatManager::~CombatManager() = default;

// Null as well when the unit's combat component is some other IUnitCombat that is not a
// CombatManager.
CombatManager* CombatManager::Of(AbstractUnit* unit) {
  return unit ? dynamic_cast<CombatManager*>(unit->Combat()) : nullptr;
}

CombatManager* CombatManager::Of(AbstractUnit* unit, engine::Ref<CombatManager>& kept) {
  if (!unit) return nullptr;
  // The kept hub counts only while it is alive, not about to be destroyed and still on this very
  // unit's object; otherwise the look-up runs again and its answer, null included, replaces the
  // kept one.
  if (CombatManager* hub = kept.Get(); hub && !hub->IsPendingDestroy() && &hub->gameObject() == &unit->gameObject())
    return hub;
  CombatManager* hub = Of(unit);
  kept = hub;
  return hub;
}

const UnitReactionSettings& CombatManager::ReactionSettings() { return ConfigData::GetOrDefault<UnitReactionSettings>(); }

namespace {
engine::Routine NoSteps() { co_return; }
}  // namespace

void CombatManager::Awake() {
  if (_hitLists.empty()) _hitLists.emplace_back().reserve(16);
  if (_overlapScratch.capacity() == 0) _overlapScratch.reserve(16);
  LastAttack.targets.reserve(8);
  // A routine that ends at once leaves the scheduler's entry for this host (at zero) until
  // the host goes, so the first skill sequence in a fight makes none.
  gameObject().engine().Routines().Start(NoSteps(), RoutineHostId());
  DamageViewer();
}

DamageViewUtility* CombatManager::DamageViewer() {
  if (!_damageViewer) {
    _damageViewer = gameObject().GetComponent<DamageViewUtility>();
    if (!_damageViewer) _damageViewer = gameObject().AddComponent<DamageViewUtility>();
  }
  return _damageViewer.Get();
}

void CombatManager::Build(std::shared_ptr<IActiveSkillsManager> activeSkills,
                          std::shared_ptr<IPassiveSkillsManager> passiveSkills,
                          std::shared_ptr<ICounterAttacksManager> counterAttacks,
                          std::shared_ptr<ISkillTaskManager> taskManager) {
  // The old managers are shared with other holders, so dropping the pointers here may not destroy
  // them; they are cleaned explicitly first. The new ones stay uninitialised until Init is called.
  if (_passiveSkills) _passiveSkills->Clean();
  if (_activeSkills) _activeSkills->Clean();
  BuildReactions();
  _activeSkills = std::move(activeSkills);
  _passiveSkills = std::move(passiveSkills);
  _counterAttacks = std::move(counterAttacks);
  _skillTasks = std::move(taskManager);
}

void CombatManager::BuildReactions() { SetReactionManager(std::make_unique<UnitReactionManager>(Unit(), ReactionSettings())); }

void CombatManager::SetReactionManager(std::unique_ptr<IUnitReactionManager> manager) {
  // The old manager is taken out of the member before it is interrupted, so a StartReaction made
  // from within that interruption finds no manager and does nothing. It is destroyed only when
  // this method returns.
  std::unique_ptr<IUnitReactionManager> previous = std::move(_reactionManager);
  if (previous) previous->InterruptAll();
  _reactionManager = std::move(manager);
  // The token belongs to the old manager's event. Left in place, ListenReactions would try to
  // remove it from the new manager's event, where the same number could mean another subscription.
  _animatorListener = 0;
  ListenReactions();
}

// Runs for a new manager and again from AnimatorChanged; removing before adding keeps a single
// subscription. Without an animator the old one is still removed and none takes its place.
void CombatManager::ListenReactions() {
  if (!_reactionManager) return;
  auto& changes = _reactionManager->ReactionSwitchState();
  if (_animatorListener) changes.Remove(_animatorListener);
  _animatorListener = 0;
  AbstractUnit* unit = Unit();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  if (!animator) return;
  _animatorListener =
      changes.Add(animator, &AbstractUnitAnimator::UnitReactionStateSetted, animator->GetAliveFlag());
}

// Skill tasks come first, then passive skills, then active ones; the last step is virtual, so a
// derived hub can set up its active skills differently.
void CombatManager::Init() {
  if (_skillTasks) _skillTasks->Initialize();
  if (_passiveSkills) _passiveSkills->Init();
  InitActiveSkillsManager(_activeSkills.get());
}

void CombatManager::Reset() {
  if (_activeSkills) _activeSkills->Clean();
  if (_passiveSkills) _passiveSkills->Clean();
}

void CombatManager::InitActiveSkillsManager(IActiveSkillsManager* activeSkills) {
  if (activeSkills) activeSkills->Init();
}

bool CombatManager::TryInterrupt(int priority) {
  if (!_activeSkills) return true;
  // Works on its own list, because interrupting a skill may change the manager's running ones. The
  // loop ends at the first acceptance: if the first skill refuses and the second accepts, a third
  // is not asked and keeps running.
  const std::vector<IActiveSkill*> running = _activeSkills->ActiveSkills();
  if (running.empty()) return true;
  for (IActiveSkill* skill : running)
    if (skill && skill->TryInterrupt(priority)) return true;
  return false;
}

// Returns a living unit to idle. A unit without a stats manager is treated as alive; a dead one
// keeps its state.
void CombatManager::Ready() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  UnitStatsManager* stats = unit->StatsManager();
  if (stats && !stats->IsAlive()) return;
  if (UnitState* state = unit->State()) state->State(UNITSTATE::IDLE);
}

void CombatManager::TakeHit(const DamageObjectPtr& receivedDamage) {
  if (!_damageHandler || !receivedDamage) return;
  _damageHandler->TakeHit(DamageObject::Copy(receivedDamage));
}

void CombatManager::HandleHit() {
  if (AbstractUnit* unit = Unit())
    if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->HandleAction("TakeHit");
}

// Both raising and lowering the guard need the unit to be in one of its DefendStates.
void CombatManager::Defend(bool defend) {
  AbstractUnit* unit = Unit();
  if (!unit || !unit->IsInState(unit->DefendStates)) return;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->Defend(defend, -1);
  UnitState* state = unit->State();
  if (defend) {
    if (AbstractMovement* movement = unit->Movement()) movement->StopMove();
    // Lowering the guard goes back to idle only from DEFEND, so a state that has taken over in the
    // meantime is not overwritten.
    if (state) state->State(UNITSTATE::DEFEND);
  } else if (state && state->State() == UNITSTATE::DEFEND) {
    if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->InterruptToIdle();
    state->State(UNITSTATE::IDLE);
  }
}

void CombatManager::SkillInvoked(const InvokedSkillResponse& responce) { SendSkillResponse.Raise(responce); }

void CombatManager::StartReaction(ReactionType reaction, const DamageObjectPtr& receivedDamage) {
  if (!_reactionManager) return;
  _reactionManager->InterruptAll();
  _reactionManager->TryStart(reaction, receivedDamage);
}

const std::vector<AbstractUnit*>& CombatManager::CheckForHit(const DamageObject& dmg) {
  // The outermost check uses list 0 and raises the depth to 1, so a check caused by its damage
  // uses list 1. Adding a list leaves the outer reference valid, because a deque does not move its
  // elements when it grows at the end.
  if (_hitDepth == _hitLists.size()) _hitLists.emplace_back().reserve(16);
  if (_overlapScratch.capacity() == 0) _overlapScratch.reserve(16);
  std::vector<AbstractUnit*>& units = _hitLists[_hitDepth];
  units.clear();
  struct Depth {
    std::size_t& depth;
    explicit Depth(std::size_t& d) : depth(d) { ++depth; }
    // Lowers the depth on every way out, including the early return and an exception, so that the
    // next check starts at the right list.
    ~Depth() { --depth; }
  } depth(_hitDepth);
  AbstractUnit* self = Unit();
  if (!self) return units;
  DamageObjectPtr copy = DamageObject::Copy(&dmg);
  copy->inflictor = self;

  // Only the x scale is used, for the box's offset and its size alike. Facing comes from the
  // animator's transform when there is one, since that may be turned differently from the unit's
  // own.
  const float scale = self->transform().localScale().x;
  AbstractUnitAnimator* animator = self->UnitAnimator();
  const engine::Vector3 forward = animator ? animator->transform().forward() : self->transform().forward();
  float zRange = 0;
  if (UnitStatsManager* stats = self->StatsManager()) zRange = stats->StaticStats.GetStat(StaticStatsUtility::HIT_Z_RANGE);
  const engine::Vector3 center = copy->collider.GetPosition(self->transform().position(), scale, forward);
  // The overlap query takes half extents: a box 2 wide is passed as 1.
  const engine::Vector3 half = copy->collider.GetSize(scale, zRange) * 0.5f;

  // Props are only gathered during the search and hit later, because damage may start a nested
  // check that overwrites the shared scratch buffer while it is being read.
  std::vector<IDamagable*> props;
  if (engine::Engine* engine = engine::Engine::Current()) {
    engine::PhysicsWorld::Of(*engine).OverlapBox(center, half, engine::Quaternion::identity(), self->HitLayerMask,
                                                 _overlapScratch);
    for (engine::Collider* collider : _overlapScratch) {
      engine::GameObject& object = collider->gameObject();
      // The unit test comes first, so an object that has both a unit and an IDamagable is handled
      // as a unit, and this unit's own colliders never end up among the props.
      if (AbstractUnit* unit = object.GetComponent<AbstractUnit>()) {
        // One hit per unit, however many of its colliders touch the box.
        if (unit != self && std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
      } else if (IDamagable* prop = object.GetComponent<IDamagable>()) {
        if (std::find(props.begin(), props.end(), prop) == props.end()) props.push_back(prop);
      }
    }
    _overlapScratch.clear();
  }
  // Units and props receive the same copy, so props see whatever the sender chain changed on it.
  // Without a sender the units are still returned, though no damage is sent to them.
  if (!units.empty() && _damageSender) _damageSender->SendDamage(*copy, units);
  for (IDamagable* prop : props) prop->TakeHit(copy);
  return units;
}

bool CombatManager::HasActiveReactions() const { return _reactionManager && _reactionManager->HasActiveReactions(); }

bool CombatManager::HasActiveSkills() const {
  // Asked for every enemy while turns are shared out: a search, not a list.
  return _activeSkills && _activeSkills->AnyRunning();
}

// Targets that have ceased to exist since the attack are left out, so the result can be shorter
// than the stored list.
std::vector<AbstractUnit*> CombatManager::LastAttackTargets() const {
  std::vector<AbstractUnit*> out;
  out.reserve(LastAttack.targets.size());
  for (const auto& target : LastAttack.targets)
    if (AbstractUnit* unit = target.Get()) out.push_back(unit);
  return out;
}

// Uses the fixed step length, so passive skills advance evenly whatever the frame rate.
void CombatManager::FixedUpdate() {
  AbstractUnit* unit = Unit();
  if (unit && unit->IsActive() && _passiveSkills) _passiveSkills->Tick(engine::Time::fixedDeltaTime());
}

}  // namespace game
