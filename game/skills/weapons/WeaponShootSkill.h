#pragma once
// An enemy's shooting attack (content type "WeaponShootSkillModel", SkillType Shoot): it aims
// at its target for AimDuration (turned to it, the held gun's laser on), then fires
// ShootLoops shots, ShootLoopDelay apart, while the clip (bulletsInClip; 0 fires nothing)
// lasts; an empty clip is reloaded at the end of the use. Each shot is a pooled projectile
// ProjectileName flying at ProjectileSpeed from the held gun's muzzle (from the unit's chest
// height without a gun) with a copy of BulletDamage at ShootPriority.
// - While the target is not dodging (a running Evade or WebStrike skill, or invulnerable),
//   shots home on its chest (ProjectileRotateSpeed) and hit it on contact; a target seen
//   dodging after 30% of the aim, or when a shot leaves, makes that shot and the later ones of
//   the use fly straight at the spot where the target stood. Enemies' shots pass through
//   enemies.
// - With SplashRadius above 0 a shot also explodes within ExplodeDistance of what it flies
//   at, hitting each unit within SplashRadius once: a dodged shot goes off where the target
//   stood (such a shell may always hit; a plain dodged bullet passes through everyone).
// The approach into the camera's view, the reload animation and the melee answer at close
// range are not part of this form yet.

#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class WeaponShootSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "WeaponShootSkillModel";

  AnimatorTriggerInfo AimAnimation;
  float AimDuration = 0.5f;
  int ShootPriority = 4;
  float SpreadRadius = 0;
  float SpreadDistance = 10;
  std::string ProjectileName;
  float ProjectileSpeed = 8;
  float ProjectileRotateSpeed = 4;
  int ShootLoops = 1;
  float ShootLoopDelay = 0.3f;
  DamageObjectPtr BulletDamage = std::make_shared<DamageObject>();
  int bulletsInClip = 0;
  float ExplodeDistance = 0.3f;
  float SplashRadius = 0;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;
  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

class WeaponShootSkill : public AbstractActiveSkill<WeaponShootSkillModel> {
 public:
  using AbstractActiveSkill::AbstractActiveSkill;

  SkillType Type() const override { return SkillType::Shoot; }
  bool IsAvailable() override;
  int BulletsReceived() const { return bulletsReceived; }

 protected:
  void OnUse() override;
  void OnSkillComplete() override { StopAiming(); }
  void OnInterrupt() override { StopAiming(); }
  engine::Routine SkillSequence() override;

 private:
  void Fire();
  void StopAiming();
  bool IsTargetEvade() const;
  engine::Transform* AimTransform() const;

  bool isMustHit = true;
  int bulletsReceived = 0;
};

}  // namespace game
