#include "game/skills/weapons/WeaponShootSkill.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CombatManager.h"
#include "game/combat/weapons/ExplodeNearTargetComponent.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitType.h"

namespace game {

namespace {
constexpr float ChestHeight = 1.2f;

GunWeapon* HeldGun(AbstractUnit* unit) {
  auto* weapons = unit ? unit->gameObject().GetComponent<WeaponsManager>() : nullptr;
  return weapons ? dynamic_cast<GunWeapon*>(weapons->CurrentWeapon()) : nullptr;
}

AbstractUnit* TargetUnit(AbstractUnit* unit) {
  engine::Transform* target = unit ? unit->Target() : nullptr;
  return target ? target->gameObject().GetComponent<AbstractUnit>() : nullptr;
}
}  // namespace

std::shared_ptr<IActiveSkill> WeaponShootSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WeaponShootSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WeaponShootSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WeaponShootSkillModel>();
  using R = ActiveSkillModelRegistry;
  if (const engine::Json* trigger = engine::JsonReader::Member(node, "AimAnimation"); trigger && !trigger->is_null()) {
    auto scope = reader.EnterMember("AimAnimation");
    if (!AnimatorTriggerInfo::JsonFields().ReadFields(trigger, m->AimAnimation, reader)) return nullptr;
  }
  const bool ok = R::ReadBaseFields(node, *m, reader) &&
                  R::ReadMember(node, "AimDuration", m->AimDuration, reader) &&
                  R::ReadMember(node, "ShootPriority", m->ShootPriority, reader) &&
                  R::ReadMember(node, "SpreadRadius", m->SpreadRadius, reader) &&
                  R::ReadMember(node, "SpreadDistance", m->SpreadDistance, reader) &&
                  R::ReadMember(node, "ProjectileName", m->ProjectileName, reader) &&
                  R::ReadMember(node, "ProjectileSpeed", m->ProjectileSpeed, reader) &&
                  R::ReadMember(node, "ProjectileRotateSpeed", m->ProjectileRotateSpeed, reader) &&
                  R::ReadMember(node, "ShootLoops", m->ShootLoops, reader) &&
                  R::ReadMember(node, "ShootLoopDelay", m->ShootLoopDelay, reader) &&
                  AttackSkillModel::ReadHit(node, "BulletDamage", m->BulletDamage, reader) &&
                  R::ReadMember(node, "bulletsInClip", m->bulletsInClip, reader) &&
                  R::ReadMember(node, "ExplodeDistance", m->ExplodeDistance, reader) &&
                  R::ReadMember(node, "SplashRadius", m->SplashRadius, reader);
  return ok ? m : nullptr;
}

void WeaponShootSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

bool WeaponShootSkill::IsAvailable() {
  return AbstractActiveSkill::IsAvailable() && TargetUnit(Unit()) && Data().bulletsInClip > 0 &&
         !Data().ProjectileName.empty();
}

void WeaponShootSkill::OnUse() {
  SetState(UNITSTATE::ATTACK);
  StartSkillSequence();
}

bool WeaponShootSkill::IsTargetEvade() const {
  AbstractUnit* target = TargetUnit(Unit());
  if (!target) return false;
  if (CombatManager* hub = CombatManager::Of(target))
    if (IActiveSkillsManager* skills = hub->ActiveSkills())
      for (IActiveSkill* s : skills->AllSkills())
        if (s && s->Status() == SkillStatus::Running && (s->Type() == SkillType::Evade || s->Type() == SkillType::WebStrike))
          return true;
  UnitStatsManager* stats = target->StatsManager();
  return stats && stats->ChangeableStats.GetStat(StatsUtility::INVULNERABLE) > 0;
}

engine::Transform* WeaponShootSkill::AimTransform() const {
  AbstractUnit* target = TargetUnit(Unit());
  if (!target) return nullptr;
  if (AbstractUnitAnimator* animator = target->UnitAnimator())
    if (engine::Animator* anim = animator->Anim())
      if (engine::Transform* chest = anim->GetBoneTransform("Chest")) return chest;
  return &target->transform();
}

void WeaponShootSkill::StopAiming() {
  if (GunWeapon* gun = HeldGun(Unit())) gun->StopAim();
}

void WeaponShootSkill::Fire() {
  AbstractUnit* unit = Unit();
  engine::Transform* aim = AimTransform();
  Projectile* projectile = unit && aim ? Projectile::Take(Data().ProjectileName) : nullptr;
  if (!projectile) return;  // nothing in the pool: no shot, none counted
  DamageObjectPtr damage = ConstructDamage(*Data().BulletDamage);
  damage->priority = Data().ShootPriority;
  damage->overridedData.isLast = false;
  GunWeapon* gun = HeldGun(unit);
  engine::Vector3 from = unit->transform().position() + engine::Vector3(0, ChestHeight, 0);
  if (gun) from = gun->ProjectilePosition ? gun->ProjectilePosition->transform().position() : gun->transform().position();
  engine::Vector3 at = aim->position();
  if (!isMustHit) at.y = std::max(at.y, 0.0f);
  std::shared_ptr<IProjectileTarget> target;
  if (isMustHit)
    target = std::make_shared<TransformProjectileTarget>(aim);
  else
    target = std::make_shared<PositionProjectileTarget>(at, true);
  ProjectileMovementConfig config;
  config.speed = Data().ProjectileSpeed;
  config.turnToTargetSpeed = Data().ProjectileRotateSpeed;
  projectile->Construct(unit->UnitAnimator() ? unit->UnitAnimator()->EffectsPools() : nullptr);
  projectile->SetDamage(damage)
      // A bursting shell may always hit: a dodged one is meant to go off where the target stood.
      .SetHitConditions(isMustHit || Data().SplashRadius > 0, unit->unitType != UnitType::Enemy)
      .SetMovement(std::make_shared<ForwardProjectileMovement>(config, isMustHit ? target : nullptr));
  if (Data().SplashRadius > 0) {
    auto* explode = projectile->gameObject().AddComponent<ExplodeNearTargetComponent>();
    explode->target = target;
    explode->projectile = projectile;
    explode->distanceToExplode = Data().ExplodeDistance;
    explode->splashRadiusExplode = Data().SplashRadius;
  }
  const engine::Vector3 look = at - from;
  projectile->StartMovement(from, engine::Quaternion::LookRotation(look.Normalized() != engine::Vector3() ? look : unit->transform().forward()));
  ++bulletsReceived;
}

engine::Routine WeaponShootSkill::SkillSequence() {
  SetState(UNITSTATE::ATTACK);
  isMustHit = true;
  if (AbstractUnitAnimator* animator = UnitAnimator(); animator && !Data().AimAnimation.parameterName.empty())
    animator->SetTrigger(Data().AimAnimation);
  // Aim: turned to the target, laser on; a dodge seen after 30% of the aim makes the shots fly straight.
  const float aimEnd = engine::Time::time() + Data().AimDuration;
  while (engine::Time::time() < aimEnd && Status() == SkillStatus::Running) {
    engine::Transform* aim = AimTransform();
    if (!aim) break;
    TurnToTarget(aim);
    if (GunWeapon* gun = HeldGun(Unit())) gun->Aim(aim->position());
    const float elapsed = Data().AimDuration - (aimEnd - engine::Time::time());
    if (Data().AimDuration > 0 && elapsed / Data().AimDuration >= 0.3f && IsTargetEvade()) isMustHit = false;
    co_await engine::NextFrame{};
  }
  StopAiming();
  for (int shots = 0; shots < Data().ShootLoops && bulletsReceived < Data().bulletsInClip; ++shots) {
    if (isMustHit && IsTargetEvade()) isMustHit = false;
    Fire();
    co_await engine::Seconds(Data().ShootLoopDelay);
  }
  // An empty clip is full again for the next use.
  if (bulletsReceived >= Data().bulletsInClip) bulletsReceived = 0;
  SkillComplete();
}

}  // namespace game
