#pragma once
// The model of the enemy's gun attack (content type "WeaponShootSkillModel"): the common model
// fields and, with their defaults:
//   "IkEnabled" (true: the weapon leaves the hand while aiming), "RunToTarget" (true),
//   "AimAnimation", "AimSound" (a sound name), "AimDuration", "AimBone" ("Chest": the bone of
//   the target that homing shots follow), "ShootPriority" (4), "ShootDelay" (0.5),
//   "SpreadRadius", "SpreadDistance", "ProjectileName", "ProjectileSpeed",
//   "ProjectileRotateSpeed", "ShootLoops" (1), "ShootLoopDelay", "BulletDamage" (a hit; its
//   attackTrigger is the shot animation, whose "shoot" event fires), "bulletsInClip" (0: it
//   never fires, so content sets it), "ReloadAnimation" (empty name: no reload stage),
//   "CounterAttacks" (hits; one is drawn per aim), "DistanceForCounterAttack" (1.3),
//   "CounterAttackExitDelay".

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/core/HumanBodyBones.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class WeaponShootSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "WeaponShootSkillModel";
  bool IkEnabled = true;
  bool RunToTarget = true;
  AnimatorTriggerInfo AimAnimation;
  std::string AimSound;
  float AimDuration = 0;
  HumanBodyBones AimBone = HumanBodyBones::Chest;
  int ShootPriority = 4;
  float ShootDelay = 0.5f;
  float SpreadRadius = 0;
  float SpreadDistance = 0;
  std::string ProjectileName;
  float ProjectileSpeed = 0;
  float ProjectileRotateSpeed = 0;
  int ShootLoops = 1;
  float ShootLoopDelay = 0;
  DamageObjectPtr BulletDamage = std::make_shared<DamageObject>();
  int bulletsInClip = 0;
  AnimatorTriggerInfo ReloadAnimation;
  std::vector<DamageObjectPtr> CounterAttacks;
  float DistanceForCounterAttack = 1.3f;
  float CounterAttackExitDelay = 0;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;
  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
