/*
 * Runs a gun attack as a small state machine. OnUse captures the target, the gun and its pose in
 * the hand, picks the first stage and starts Sequence, which awaits one stage routine after
 * another until the skill stops running. The stages talk through shared fields: stage names the
 * next step, isMustHit decides whether bullets home, and bulletsReceived carries the clip count
 * from one use to the next. Shots and punches are not made by the stages but by animation events
 * that arrive while a stage waits for its trigger. Both ways out, interruption and completion,
 * pass through SkillStopped and then ResetAimState, which undo the aiming.
 */
#include "game/skills/weapons/WeaponShootSkill.h"

#include <cstring>

#include "engine/core/Time.h"
#include "game/combat/CombatManager.h"
#include "game/combat/DamageObjectJson.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/states/MoveToCameraState.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/IEnemySkillUser.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

using Registry = ActiveSkillModelRegistry;

// Scans the bones from 0 up to RightFoot for an exact match of the name. An empty name succeeds
// and leaves out untouched, so the model keeps its default of Chest; an unknown name fails the
// read instead of falling back to that default.
bool ReadBone(const engine::Json& node, HumanBodyBones& out, engine::JsonReader& reader) {
  std::string name;
  if (!Registry::ReadMember(node, "AimBone", name, reader)) return false;
  if (name.empty()) return true;
  for (int b = 0; b <= static_cast<int>(HumanBodyBones::RightFoot); ++b) {
    if (name == BoneName(static_cast<HumanBodyBones>(b))) {
      out = static_cast<HumanBodyBones>(b);
      return true;
    }
  }
  auto scope = reader.EnterMember("AimBone");
  return reader.Fail("a bone name (Hips, Chest, UpperChest, Head, ...)", engine::JsonReader::Member(node, "AimBone"));
}

// A missing or null list counts as no counter attacks. The first bad hit ends the read; hits
// already pushed stay in out, but Read then drops the whole model, so a half-filled list is not
// used.
bool ReadHits(const engine::Json& node, std::vector<DamageObjectPtr>& out, engine::JsonReader& reader) {
  const engine::Json* list = engine::JsonReader::Member(node, "CounterAttacks");
  if (!list || list->is_null()) return true;
  auto scope = reader.EnterMember("CounterAttacks");
  if (!list->is_array()) return reader.Fail("a list of hits", list);
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto item = reader.EnterIndex(i);
    DamageObjectPtr hit = DamageObjectJson::Read((*list)[i], reader);
    if (!hit) return false;
    out.push_back(std::move(hit));
  }
  return true;
}

}  // namespace

WeaponShootSkill::WeaponShootSkill(AbstractUnit* unit, const WeaponShootSkillModel& model)
    : AbstractActiveSkill(unit, model), skillStateMachine(unit) {}

std::shared_ptr<IActiveSkill> WeaponShootSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WeaponShootSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WeaponShootSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WeaponShootSkillModel>();
  // The chain stops at the first member that fails, so the reader reports that one and the partly
  // filled model is discarded. A new member must join the chain with its own negated read, or its
  // failure would go unnoticed.
  if (!Registry::ReadBaseFields(node, *m, reader) || !Registry::ReadMember(node, "IkEnabled", m->IkEnabled, reader) ||
      !Registry::ReadMember(node, "RunToTarget", m->RunToTarget, reader) ||
      !Registry::ReadTrigger(node, "AimAnimation", m->AimAnimation, reader) ||
      !Registry::ReadMember(node, "AimSound", m->AimSound, reader) ||
      !Registry::ReadMember(node, "AimDuration", m->AimDuration, reader) || !ReadBone(node, m->AimBone, reader) ||
      !Registry::ReadMember(node, "ShootPriority", m->ShootPriority, reader) ||
      !Registry::ReadMember(node, "ShootDelay", m->ShootDelay, reader) ||
      !Registry::ReadMember(node, "SpreadRadius", m->SpreadRadius, reader) ||
      !Registry::ReadMember(node, "SpreadDistance", m->SpreadDistance, reader) ||
      !Registry::ReadMember(node, "ProjectileName", m->ProjectileName, reader) ||
      !Registry::ReadMember(node, "ProjectileSpeed", m->ProjectileSpeed, reader) ||
      !Registry::ReadMember(node, "ProjectileRotateSpeed", m->ProjectileRotateSpeed, reader) ||
      !Registry::ReadMember(node, "ShootLoops", m->ShootLoops, reader) ||
      !Registry::ReadMember(node, "ShootLoopDelay", m->ShootLoopDelay, reader) ||
      !Registry::ReadMember(node, "bulletsInClip", m->bulletsInClip, reader) ||
      !Registry::ReadTrigger(node, "ReloadAnimation", m->ReloadAnimation, reader) || !ReadHits(node, m->CounterAttacks, reader) ||
      !Registry::ReadMember(node, "DistanceForCounterAttack", m->DistanceForCounterAttack, reader) ||
      !Registry::ReadMember(node, "CounterAttackExitDelay", m->CounterAttackExitDelay, reader) ||
      !Registry::ReadHit(node, "BulletDamage", m->BulletDamage, reader))
    return nullptr;
  return m;
}

void WeaponShootSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// ---- availability and use ----------------------------------------------------------------

GunWeapon* WeaponShootSkill::Gun() const {
  AbstractUnit* unit = Unit();
  auto* weapons = unit ? unit->gameObject().GetComponent<WeaponsManager>() : nullptr;
  WeaponController* current = weapons ? weapons->CurrentWeapon() : nullptr;
  // The type is compared exactly, so a class derived from GunWeapon is refused as well. The null
  // test has to come first, because typeid on a dereferenced null pointer throws.
  return current && typeid(*current) == typeid(GunWeapon) ? static_cast<GunWeapon*>(current) : nullptr;
}

bool WeaponShootSkill::IsAvailable() {
  if (!AbstractActiveSkill::IsAvailable()) return false;
  AbstractUnit* unit = Unit();
  return Gun() && unit && unit->Target();
}

void WeaponShootSkill::OnUse() {
  AbstractUnit* unit = Unit();
  GunWeapon* gun = Gun();
  engine::Transform* targetTransform = unit ? unit->Target() : nullptr;
  // These references are taken once per use, so a change of the unit's target or weapon during the
  // attack does not redirect it. The stages read them again through Get and cope with null.
  weapon = engine::Ref<GunWeapon>(gun);
  target = engine::Ref<engine::GameObject>(targetTransform ? &targetTransform->gameObject() : nullptr);
  unitTarget = engine::Ref<AbstractUnit>(targetTransform ? targetTransform->gameObject().GetComponent<AbstractUnit>() : nullptr);
  // Only an enemy walks into the camera's view first; any other unit aims at once.
  auto* enemy = dynamic_cast<IEnemySkillUser*>(unit);
  // The stage must be set before StartSkillSequence, since Sequence switches on it in its first
  // pass. bulletsReceived is deliberately not touched here, as the clip outlasts a use.
  stage = enemy && !enemy->InViewCamera() ? WeaponShootStage::MoveToCamera : WeaponShootStage::Aim;
  if (gun) {
    // The pose is saved while the gun still hangs in the hand. Once AimProcess has detached it,
    // the local values would no longer describe the grip that ResetAimState has to restore.
    weaponLocalPosition = gun->transform().localPosition();
    weaponLocalRotation = gun->transform().localRotation();
  }
  RegisterAnimatorEvents();
  StartSkillSequence();
}

engine::Routine WeaponShootSkill::SkillSequence() { return Sequence(this); }

// Each stage must either write its successor into stage or call SkillComplete; one that did
// neither would be run again. The status is read only between stages, so a stage that completes
// the skill should return right after.
engine::Routine WeaponShootSkill::Sequence(WeaponShootSkill* skill) {
  skill->SetState(UNITSTATE::ATTACK);
  while (skill->Status() == SkillStatus::Running) {
    switch (skill->stage) {
      case WeaponShootStage::MoveToCamera: co_await MoveToCameraStage(skill); break;
      case WeaponShootStage::Aim: co_await AimStage(skill); break;
      case WeaponShootStage::Shoot: co_await ShootStage(skill); break;
      case WeaponShootStage::Reload: co_await ReloadStage(skill); break;
      case WeaponShootStage::CounterAttack: co_await CounterAttackStage(skill); break;
    }
  }
  skill->SkillComplete();
}

engine::Routine WeaponShootSkill::MoveToCameraStage(WeaponShootSkill* skill) {
  auto* enemy = dynamic_cast<IEnemySkillUser*>(skill->Unit());
  MoveToCameraSettings settings;
  settings.ViewOffset = enemy ? enemy->CameraAreaFollow() : 0;
  settings.MoveSpeed = -1;  // the unit's usual speed
  settings.Run = skill->Data().RunToTarget;
  CameraFollow* camera = enemy ? enemy->BattleCamera() : nullptr;
  // The state is entered through skillStateMachine so that OnInterrupt can stop the walk. If Enter
  // gives no state, the wait is skipped and aiming follows directly.
  if (auto state = skill->skillStateMachine.Enter<MoveToCameraState>(camera, settings)) co_await state->Play();
  skill->SetState(UNITSTATE::ATTACK);
  skill->stage = WeaponShootStage::Aim;
}

// ---- targets -------------------------------------------------------------------------------

engine::Transform* WeaponShootSkill::GetTargetTransform() const {
  // The bone is preferred and the target's own transform is the fallback, for a target without a
  // unit, an animator or that bone. The result is null once the target object is gone too, so
  // callers test it.
  AbstractUnit* unit = unitTarget.Get();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  if (engine::Transform* bone = animator ? animator->GetBone(Data().AimBone) : nullptr) return bone;
  engine::GameObject* object = target.Get();
  return object ? &object->transform() : nullptr;
}

void WeaponShootSkill::SelectCounterAttack() {
  const auto& list = Data().CounterAttacks;
  if (list.empty()) return;
  // The index is valid only because the upper bound is exclusive: three hits give 0, 1 or 2. The
  // empty list has to be turned away first, as it has no valid index.
  selectedCounterAttack = list[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(list.size())))];
}

float WeaponShootSkill::DistanceToTarget() const {
  AbstractUnit* target = unitTarget.Get();
  // Without a target unit the distance is the largest float, so each comparison with
  // DistanceForCounterAttack comes out as out of reach and callers need no extra null case.
  return target ? UnitUtils::DistanceToUnit(Unit(), target) : std::numeric_limits<float>::max();
}

// More than a question: when it returns true it has already put the gun back and switched stage to
// CounterAttack. The caller must therefore leave its routine at once, without aiming further or
// writing stage itself.
bool WeaponShootSkill::IsTargetCloseDistance() {
  if (!unitTarget || DistanceToTarget() > Data().DistanceForCounterAttack) return false;
  if (!selectedCounterAttack || selectedCounterAttack->attackTrigger.parameterName.empty()) return false;
  ResetAimState();
  stage = WeaponShootStage::CounterAttack;
  return true;
}

// A dodge is recognised in two ways, by a running Evade or WebStrike skill or by a positive
// INVULNERABLE stat. A target that is no unit can't dodge; a unit without a combat hub is still
// judged by its stats.
bool WeaponShootSkill::IsTargetEvade() const {
  AbstractUnit* unit = unitTarget.Get();
  if (!unit) return false;
  if (CombatManager* hub = CombatManager::Of(unit); hub && hub->ActiveSkills())
    for (IActiveSkill* skill : hub->ActiveSkills()->AllSkills())
      if (skill && skill->Status() == SkillStatus::Running &&
          (skill->Type() == SkillType::Evade || skill->Type() == SkillType::WebStrike))
        return true;
  UnitStatsManager* stats = unit->StatsManager();
  return stats && stats->ChangeableStats.GetStat(StatsUtility::INVULNERABLE) > 0;
}

// A unit without stats counts as alive, while a unit that is gone counts as dead.
bool WeaponShootSkill::TargetAlive() const {
  AbstractUnit* unit = unitTarget.Get();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return unit && (!stats || stats->IsAlive());
}

// ---- stages --------------------------------------------------------------------------------

engine::Routine WeaponShootSkill::AimStage(WeaponShootSkill* skill) {
  // The draw comes before the distance test, because IsTargetCloseDistance looks at the drawn hit
  // and refuses one without a trigger name.
  skill->SelectCounterAttack();
  skill->aimTransform = engine::Ref<engine::GameObject>(
      skill->GetTargetTransform() ? &skill->GetTargetTransform()->gameObject() : nullptr);
  if (skill->IsTargetCloseDistance()) co_return;
  // Set afresh for each aim, so a dodge during an earlier round does not spoil this one. From here
  // on the flag is only ever cleared until the next aim.
  skill->isMustHit = true;
  AbstractUnit* unit = skill->Unit();
  if (!skill->Data().AimSound.empty() && unit)
    GlobalAudioPlayer::PlaySFXAtPosition(skill->Data().AimSound, unit->transform().position());
  if (AbstractUnitAnimator* animator = skill->UnitAnimator(); animator && !skill->Data().AimAnimation.parameterName.empty())
    animator->SetTrigger(skill->Data().AimAnimation);
  co_await AimProcess(skill, skill->Data().AimDuration);
  // AimProcess may have moved stage to CounterAttack, and that choice must survive. After a dodge
  // stage is still Aim, so the shots are fired all the same, only without homing.
  if (skill->stage == WeaponShootStage::Aim) skill->stage = WeaponShootStage::Shoot;
}

engine::Routine WeaponShootSkill::AimProcess(WeaponShootSkill* skill, float duration) {
  AbstractUnitAnimator* animator = skill->UnitAnimator();
  if (animator) animator->LookAtWeight = 1;
  if (GunWeapon* gun = skill->weapon.Get()) {
    engine::Transform* parent = gun->transform().parent();
    // The parent has to be remembered before the gun is detached, or ResetAimState could not hang
    // it back in the hand.
    skill->weaponParent = engine::Ref<engine::GameObject>(parent ? &parent->gameObject() : nullptr);
    if (skill->Data().IkEnabled) gun->transform().SetParent(nullptr, true);
  }
  float elapsed = 0;
  bool first = true;
  // The first pass runs even with a duration of 0, so the gun is aimed once and a frame goes by
  // before the shots.
  while (elapsed < duration || first) {
    if (!first) {
      elapsed += engine::Time::deltaTime();
      if (skill->IsTargetCloseDistance()) co_return;
      // With an AimDuration of 2 a dodge ends the aim from 0.6 seconds on. An earlier one is
      // passed over here, but ShootStage asks again before each shot.
      if (duration > 0 && elapsed / duration >= 0.3f && skill->IsTargetEvade()) {
        skill->isMustHit = false;
        co_await engine::Seconds(skill->Data().ShootDelay);
        skill->StopAiming();
        co_return;
      }
      if (elapsed >= duration) break;
    }
    first = false;
    engine::GameObject* aim = skill->aimTransform.Get();
    GunWeapon* gun = skill->weapon.Get();
    AbstractUnit* unit = skill->Unit();
    if (aim && gun && unit) {
      const engine::Vector3 aimAt = aim->transform().position();
      if (animator) animator->LookAtPosition = aimAt;
      engine::GameObject* muzzle = gun->MuzzleFlash();
      const float muzzleY = muzzle ? muzzle->transform().position().y : gun->transform().position().y;
      engine::Vector3 point;
      // A target this near normally gets here only when no usable counter attack is drawn. The
      // point is pushed out along the line and then levelled: from (0, 0, 0) to a bone at (0.8,
      // 0.6, 0) gives (4, 3, 0), and with the muzzle at 1.2 the gun aims at (4, 1.2, 0).
      if (skill->DistanceToTarget() <= skill->Data().DistanceForCounterAttack) {
        const engine::Vector3 from = unit->transform().position();
        point = from + (aimAt - from).Normalized() * 5;
        point.y = muzzleY;
      } else {
        point = aimAt;
        // Keeps the gun from tilting downward: with the muzzle at 1.3 a bone at 1.1 is raised to
        // 1.3, while one at 1.6 stays.
        if (point.y < muzzleY) point.y = muzzleY;
      }
      gun->Aim(point);
      skill->TurnToTarget(&aim->transform());
    }
    co_await engine::EndOfFrame{};
  }
  // Only the gun's aim is ended here. The gun stays out of the hand and the look-at weight stays 1
  // through the shots, until ShootStage calls ResetAimState.
  skill->StopAiming();
}

engine::Routine WeaponShootSkill::ShootStage(WeaponShootSkill* skill) {
  int shots = 0;
  // Two counters limit the loop: shots counts animations played, bulletsReceived counts
  // projectiles that Shoot really launched from the event. With ShootLoops 3, bulletsInClip 5 and
  // 4 already spent, one shot brings the clip to 5 and the loop ends early.
  while (shots < skill->Data().ShootLoops && skill->bulletsReceived < skill->Data().bulletsInClip) {
    if (skill->isMustHit && skill->IsTargetEvade()) skill->isMustHit = false;
    co_await skill->StartTrigger(skill->Data().BulletDamage->attackTrigger);
    ++shots;
    co_await engine::Seconds(skill->Data().ShootLoopDelay);
  }
  // Done before the reload is chosen, so that the gun is back in its saved pose when the reload
  // animation plays.
  skill->ResetAimState();
  if (skill->bulletsReceived >= skill->Data().bulletsInClip) {
    skill->bulletsReceived = 0;
    if (!skill->Data().ReloadAnimation.parameterName.empty()) {
      skill->stage = WeaponShootStage::Reload;
      co_return;
    }
  }
  skill->SkillComplete();
}

// Entered only from ShootStage. Without an animation it still waits a frame before completing.
engine::Routine WeaponShootSkill::ReloadStage(WeaponShootSkill* skill) {
  skill->bulletsReceived = 0;
  if (!skill->Data().ReloadAnimation.parameterName.empty())
    co_await skill->StartTrigger(skill->Data().ReloadAnimation);
  else
    co_await engine::NextFrame{};
  skill->SkillComplete();
}

engine::Routine WeaponShootSkill::CounterAttackStage(WeaponShootSkill* skill) {
  if (engine::GameObject* object = skill->target.Get()) skill->TurnToTarget(&object->transform());
  if (DamageObjectPtr counter = skill->selectedCounterAttack) {
    // The punch lands during this wait, when the animation's event calls SendDamage, which uses
    // the same selectedCounterAttack.
    co_await skill->StartTrigger(counter->attackTrigger);
    co_await engine::Seconds(skill->Data().CounterAttackExitDelay);
  }
  AbstractUnit* unit = skill->Unit();
  const bool enemy = unit && unit->unitType == UnitType::Enemy;
  // One counter attack a use: a target still within reach ends the use instead of another
  // round of aim and punch (the unit is in ATTACK, where hits cannot reach it, so an endless
  // round against a hero who stays close would stall the fight).
  const bool stillClose = skill->unitTarget && skill->DistanceToTarget() <= skill->Data().DistanceForCounterAttack;
  // The alive test binds enemies only; any other unit goes back to Aim whenever the target is out
  // of reach. With a reach of 1.3, a living target at 2.0 is aimed at again, and one at 1.0 ends
  // the use.
  if ((!enemy || skill->TargetAlive()) && !stillClose)
    skill->stage = WeaponShootStage::Aim;
  else
    skill->SkillComplete();
}

// ---- events and ends -----------------------------------------------------------------------

void WeaponShootSkill::AnimatorEventsListener(const std::string& eventName) {
  // Other event names are ignored. Events count only between RegisterAnimatorEvents in OnUse and
  // the unregistering in SkillStopped.
  if (eventName == AnimatorEventsConfig::SHOOT)
    Shoot();
  else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT)
    SendDamage();
}

void WeaponShootSkill::Shoot() {
  GunWeapon* gun = weapon.Get();
  if (!gun) return;
  DamageObjectPtr bullet = ConstructDamage(*Data().BulletDamage);
  bullet->priority = Data().ShootPriority;
  bullet->overridedData.isLast = false;
  engine::GameObject* aim = aimTransform.Get();
  // Aimed again at the moment of firing, because AimProcess has stopped following the bone by then
  // and the target may have moved.
  if (aim) gun->Aim(aim->transform().position());
  // A homing shot follows the aim bone; after a dodge the shots fly straight.
  engine::Transform* follow = isMustHit && aim ? &aim->transform() : nullptr;
  ProjectileMovementPtr movement =
      WeaponController::ForwardMovement(Data().ProjectileSpeed, Data().ProjectileRotateSpeed, follow);
  Projectile* projectile =
      gun->Shoot(Data().ProjectileName, bullet, std::move(movement), Data().SpreadRadius, Data().SpreadDistance);
  if (!projectile) return;
  AbstractUnit* unit = Unit();
  // Must agree with follow above: both come from isMustHit, so a bullet that homes is also the one
  // that must hit.
  projectile->SetHitConditions(isMustHit, !unit || unit->unitType != UnitType::Enemy);
  ++bulletsReceived;
}

void WeaponShootSkill::SendDamage() {
  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  engine::GameObject* object = target.Get();
  if (!unit || !hub || !selectedCounterAttack) return;
  // The unit is turned before CheckForHit, since the hit is looked for in front of it.
  if (object)
    if (AbstractMovement* movement = unit->Movement())
      movement->Direction(UnitUtils::DirToTarget(unit->transform(), object->transform()));
  DamageObjectPtr hit = ConstructDamage(*selectedCounterAttack);
  hit->overridedData.isLast = true;
  hub->CheckForHit(*hit);
}

void WeaponShootSkill::StopAiming() {
  if (GunWeapon* gun = weapon.Get()) gun->StopAim();
}

// May run several times in one use, after the shots and again at the end, and then writes the same
// values. If no aim has yet recorded a parent, the gun is left where it is.
void WeaponShootSkill::ResetAimState() {
  StopAiming();
  GunWeapon* gun = weapon.Get();
  engine::GameObject* parent = weaponParent.Get();
  if (gun && parent) {
    // The parent comes first because the saved position and rotation are local to the hand;
    // written earlier, they would be taken relative to whatever held the gun before.
    gun->transform().SetParent(&parent->transform(), false);
    gun->transform().setLocalPosition(weaponLocalPosition);
    gun->transform().setLocalRotation(weaponLocalRotation);
  }
  if (AbstractUnitAnimator* animator = UnitAnimator()) {
    animator->IsIkEnabled = false;
    animator->LookAtWeight = 0;
  }
}

void WeaponShootSkill::SkillStopped() {
  if (engine::GameObject* object = target.Get()) TurnToTarget(&object->transform());
  isMustHit = false;
  StopAiming();
  // From here a late event from a clip still playing can no longer fire a bullet or a punch.
  UnregisterAnimatorEvents();
}

// The walk is stopped before the common clean-up. Unlike completion, this path does not set IDLE
// itself.
void WeaponShootSkill::OnInterrupt() {
  skillStateMachine.Interrupt();
  SkillStopped();
  ResetAimState();
}

void WeaponShootSkill::OnSkillComplete() {
  SkillStopped();
  ResetAimState();
  SetState(UNITSTATE::IDLE);
}

}  // namespace game
