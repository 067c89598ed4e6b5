#pragma once
// The web throw's model: the hero swings a webbed enemy round on a taut web and throws him
// at the other enemies.
// - pullTrigger, rotateTrigger (one spin), rotateToThrowTrigger, throwTrigger: the hero's
//   clips; enemyStunnTrigger (held), enemyRotateLoopTrigger (spinning),
//   enemyRotateToThrowTrigger, enemyFallTrigger (flying and landing): the thrown enemy's;
//   enemyPullTrigger: the hit clip of an enemy whose weapon is torn away.
// - minRotation (540) and pullAngle (120): the spin first turns minRotation - pullAngle
//   degrees; then as far as the release needs (at least rotateToThrowAngle), and pullAngle
//   more during the throw itself, extraRotationDuration (0.3) of the throw clip longer.
// - rotateDistance: the orbit's radius, reached over correctDistanceDuration at most;
//   rotateHeight (0.7): how high the enemy rises during the spin and again during the throw,
//   eased by rotateHeightCurve and throwHeightCurve (linear without keys); a weapon rises
//   rotateWeaponHeight (0.1).
// - validTargetDistance: the window ahead, in metres, where an enemy to hit is looked for;
//   throwDistance: how far the enemy flies without one; minimalThrowDistance: never nearer.
// - knockOffDamage: the hit of everyone on knockOffLayers the spinning one sweeps
//   (HitKnockdown; only for a hero whose "knockOffOnThrowSkill" is above 0); fallDamage: the
//   thrown enemy's landing (GroundHit); fallSplashDamage: every opponent he meets on the last
//   six tenths of his flight.
// - ThrowTargetType: what is thrown: 0 (Enemy) a webbed enemy, 1 (Weapon) the weapon an
//   enemy holds, 2 (EnvironmentItem) an enemy webbed or armed, thrown himself.
// Content type "WebThrowSkillModel"; "knockOffLayers" is a list of layer names.

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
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
  AnimatorTriggerInfo enemyStunnTrigger;
  AnimatorTriggerInfo enemyRotateLoopTrigger;
  AnimatorTriggerInfo enemyRotateToThrowTrigger;
  AnimatorTriggerInfo enemyPullTrigger;
  float minRotation = 540;
  float pullAngle = 120;
  float rotateDistance = 1.6f;
  float rotateHeight = 0.7f;
  float rotateWeaponHeight = 0.1f;
  float correctDistanceDuration = 0.3f;
  float rotateToThrowAngle = 90;
  float extraRotationDuration = 0.3f;
  engine::AnimationCurve rotateHeightCurve;
  engine::AnimationCurve throwHeightCurve;
  std::vector<std::string> knockOffLayers;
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
