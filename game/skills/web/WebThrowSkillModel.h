#pragma once
// The web throw's model: the hero swings a webbed enemy round on a taut web and throws him
// at the other enemies.
// - pullTrigger, rotateTrigger (one spin), rotateToThrowTrigger, throwTrigger: the hero's
//   clips; enemyFallTrigger: the thrown enemy's clip as he lands.
// - minRotation (540) and pullAngle (120): degrees the enemy turns round the hero before the
//   throw (minRotation - pullAngle of spinning); rotateDistance: the spin's radius;
//   rotateHeight (0.7): how high the enemy rises while he spins.
// - validTargetDistance: the window ahead, in metres, where an enemy to hit is looked for;
//   throwDistance (5): how far the enemy flies without one; minimalThrowDistance: never
//   nearer than this.
// - knockOffDamage: the hit of every other enemy the spinning one sweeps (HitKnockdown);
//   fallDamage: the thrown enemy's landing (GroundHit); fallSplashDamage: an enemy the thrown
//   one lands on.
// - ThrowTargetType: what is thrown; this game throws webbed enemies ("Enemy").
// Content type "WebThrowSkillModel".

#include "engine/math/Vector2.h"
#include "game/skills/web/WebSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

enum class ThrowTarget { Enemy = 0, Weapon = 1, EnvironmentItem = 2 };
enum class WebThrowStage { Pull = 0, Rotate = 1, Throw = 2 };

class WebThrowSkillModel : public WebSkillModel {
 public:
  static inline const char* const TypeName = "WebThrowSkillModel";

  AnimatorTriggerInfo pullTrigger;
  AnimatorTriggerInfo rotateTrigger;
  AnimatorTriggerInfo rotateToThrowTrigger;
  AnimatorTriggerInfo throwTrigger;
  AnimatorTriggerInfo enemyFallTrigger;
  float minRotation = 540;
  float pullAngle = 120;
  float rotateDistance = 1.6f;
  float rotateHeight = 0.7f;
  engine::Vector2 validTargetDistance{1, 8};
  float throwDistance = 5;
  float minimalThrowDistance = 2;
  DamageObjectPtr knockOffDamage = std::make_shared<DamageObject>();
  DamageObjectPtr fallDamage = std::make_shared<DamageObject>();
  DamageObjectPtr fallSplashDamage = std::make_shared<DamageObject>();
  ThrowTarget ThrowTargetType = ThrowTarget::Enemy;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
