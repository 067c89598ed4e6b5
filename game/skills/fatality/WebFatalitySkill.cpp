/*
 * Carries one use of a web fatality from choosing the victim to undoing everything the use
 * changed. OnUse fixes the victim in _selectedEnemy, and the web, the impact and the hits read it
 * from there, checking for null each time. The derived class supplies the routine, while animation
 * events arriving during it shoot and release the web. The delayed impact runs on the combat hub,
 * outside that routine, so AttackEnded has to cancel it separately.
 */
#include "game/skills/fatality/WebFatalitySkill.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

const std::string SpawnWebEvent = "spawnWeb";
const std::string DespawnWebEvent = "despawnWeb";

// Falls back to the unit's own transform when there is no animator or no such bone, so the result
// is null only for a null unit.
engine::Transform* Bone(AbstractUnit* unit, HumanBodyBones bone) {
  if (!unit) return nullptr;
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  engine::Transform* found = animator ? animator->GetBone(bone) : nullptr;
  return found ? found : &unit->transform();
}

}  // namespace

WebFatalitySkill::WebFatalitySkill(AbstractUnit* unit, const WebFatalityModel& model)
    : AbstractActiveSkill(unit, model),
      _stateMachine(unit),
      _finder(CombatManager::Of(unit), model.usageRange, true, true, true, false,
              {UNITSTATE::DEATH, UNITSTATE::GROUNDHIT, UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED}) {}

// The waiting impact holds its own share of the flag, so it can still read it after the skill is
// gone and then leaves the dangling this alone.
WebFatalitySkill::~WebFatalitySkill() {
  *_alive = false;
  DespawnWeb();
}

bool WebFatalitySkill::IsAvailable() { return AbstractActiveSkill::IsAvailable() && _finder.HasTarget(); }

// A valid handle alone is not enough, since it is cleared only by Impact and AttackEnded; the hub
// is asked whether the routine still runs.
bool WebFatalitySkill::IsImpactPending() const {
  CombatManager* hub = Combat();
  return _impact.IsValid() && hub && hub->IsRoutineRunning(_impact);
}

void WebFatalitySkill::OnUse() {
  _selectedEnemy = _finder.Target();
  AbstractUnit* unit = Unit();
  SetState(UNITSTATE::ATTACK);
  UnitUtils::UseSkillLayer(unit);
  if (AbstractMovement* movement = unit->Movement()) movement->Gravity(false);
  // Subscribing and OnUsed both come before the routine starts, so events of its first animation
  // are heard and find per-use counters already reset.
  RegisterAnimatorEvents();
  OnUsed();
  StartSkillSequence();
}

void WebFatalitySkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == SpawnWebEvent) {
    SpawnWeb();
  } else if (eventName == DespawnWebEvent) {
    DespawnWeb();
  } else {
    OnAnimationEvent(eventName);
  }
}

void WebFatalitySkill::SpawnWeb() {
  DespawnWeb();
  AbstractUnit* victim = _selectedEnemy.Get();
  if (IWebShooter* shooter = IWebShooter::Find(); shooter && victim) {
    _web = shooter->Shoot(Bone(Unit(), HumanBodyBones::RightHand), Bone(victim, HumanBodyBones::Chest),
                          Data().webSpawnDuration);
  } else if (!shooter && !_noShooterLogged) {
    _noShooterLogged = true;
    engine::Debug::LogWarning(engine::Format("{0}: no web shooter in the scene, the web is not shown", SkillClassName()));
  }
  // The order of the tests matters: WebSchedulesImpact may count its calls, and a web without a
  // victim must not be counted. A missing shooter does not end the method here, so the impact
  // follows even when no web is drawn.
  if (!victim || !WebSchedulesImpact()) return;
  CombatManager* hub = Combat();
  if (!hub) return;
  // At most one impact waits at a time. With a webSpawnDuration of 0.3, webs at 0 and 0.2 seconds
  // give a single impact at about 0.5.
  if (_impact.IsValid()) hub->StopCoroutine(_impact);
  std::shared_ptr<bool> alive = _alive;
  _impact = RoutineExtension::WaitAndStart(RoutineTarget(static_cast<engine::RoutineHost&>(*hub)),
                                           Data().webSpawnDuration, [this, alive] {
                                             if (*alive) Impact();
                                           });
}

void WebFatalitySkill::DespawnWeb() {
  if (_web == 0) return;
  const IWebShooter::WebId web = _web;
  // Cleared before the shooter is called, so a nested call finds no web and returns at once.
  _web = 0;
  if (IWebShooter* shooter = IWebShooter::Find()) shooter->Despawn(web, true, false);
}

void WebFatalitySkill::Impact() {
  _impact = {};
  AbstractUnit* victim = _selectedEnemy.Get();
  UnitStatsManager* stats = victim ? victim->StatsManager() : nullptr;
  // A victim without stats counts as alive here.
  if (!victim || (stats && stats->IsDead())) return;
  if (CombatManager* hub = CombatManager::Of(victim)) {
    hub->HandleHit();
    hub->TryInterrupt(BreakPriority());
  }
  if (AbstractMovement* movement = victim->Movement()) movement->StopMove();
  WebImpact(victim);
}

JumpAnimationSettings WebFatalitySkill::JumpBeside(const JumpAnimationSettings& settings, AbstractUnit* victim,
                                                   float extraX, float y) const {
  JumpAnimationSettings jump = settings;
  AbstractUnit* unit = Unit();
  if (!victim || !unit) return jump;
  const float facing = unit->Movement() ? DirectionValue(unit->Movement()->Direction()) : 1.0f;
  const engine::Vector3 at = victim->transform().position();
  // With radii 0.5 and 0.4, extraX 0.1 and the victim at x 10, the gap is 1: the hero lands at x 9
  // when facing is 1 and at x 11 when it is -1. Without a victim or a hero the settings come back
  // unchanged.
  const float gap = unit->CapsuleScaledRadius() + victim->CapsuleScaledRadius() + extraX;
  jump.position = engine::Vector3(at.x - gap * facing, y, at.z);
  return jump;
}

void WebFatalitySkill::SendToVictim(const DamageObjectPtr& hit) {
  AbstractUnit* victim = _selectedEnemy.Get();
  CombatManager* hub = Combat();
  UnitDamageSender* sender = hub ? hub->DamageSender() : nullptr;
  if (victim && sender && hit) sender->SendDamage(*hit, {victim});
}

void WebFatalitySkill::SetVictimState(UNITSTATE state) {
  AbstractUnit* victim = _selectedEnemy.Get();
  if (UnitState* s = victim ? victim->State() : nullptr) s->State(state);
}

void WebFatalitySkill::AttackEnded(bool interrupted) {
  _finder.Target(nullptr);
  if (interrupted)
    _stateMachine.Interrupt();
  else
    _stateMachine.Exit();
  UnregisterAnimatorEvents();
  // Stopped before the victim is forgotten, so the delayed impact cannot fire after the fatality
  // has ended.
  if (CombatManager* hub = Combat(); hub && _impact.IsValid()) hub->StopCoroutine(_impact);
  _impact = {};
  DespawnWeb();
  AbstractUnit* unit = Unit();
  if (!unit) return;
  UnitUtils::RestoreLayer(unit);
  unit->MoveBodyToAnimator();
  if (AbstractMovement* movement = unit->Movement()) movement->Gravity(true);
  _selectedEnemy.Reset();
}

}  // namespace game
