#pragma once
// The flame strike's model (content type "FlameStrikeSkillModel"): the common model fields and
// - shootAnimation: the firing animation; each "shoot" event in it launches one rocket;
// - ProjectileName: the projectile the held weapon fires;
// - MoveToTargetDelay: seconds after the launch before the rocket steers to its impact point;
// - MissleDamage: the rocket's hit;
// - AttackRadius: (min, max) scale range of the impact offset from the target;
// - ProjectileMovementConfig: {"speed", "turnToTargetSpeed"} of the flight;
// - spreadRadius, spreadDistance: the weapon shot's spread;
// - distanceToExplode: how near the impact point the rocket explodes;
// - splashRadius: the explosion's radius;
// - explodeSound: the sound key of the explosion.
// CreateSkill gives a FlameStrikeSkill.

#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Vector2.h"
#include "game/combat/DamageObject.h"
#include "game/combat/weapons/ProjectileMovement.h"
#include "game/core/ActiveSkillModel.h"
#include "game/foundation/sound/SoundSelector.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class FlameStrikeSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "FlameStrikeSkillModel";

  AnimatorTriggerInfo shootAnimation;
  std::string ProjectileName;
  float MoveToTargetDelay = 0;
  DamageObjectPtr MissleDamage = std::make_shared<DamageObject>();
  engine::Vector2 AttackRadius;
  game::ProjectileMovementConfig ProjectileMovementConfig;
  float spreadRadius = 0;
  float spreadDistance = 0;
  float distanceToExplode = 0.25f;
  float splashRadius = 1.2f;
  SoundSelector explodeSound;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
