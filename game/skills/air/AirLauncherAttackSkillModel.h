#pragma once
// The air combo's model (content type "AirLauncherAttackSkillModel"): the juggle of an enemy
// that an air launch threw up.
// - jumpPrepareAnimation: the crouch; jumpAnimation: the jump (its clip length is the rise).
// - jumpCurve: fraction of the rise's time (0..1) -> fraction of the way to the enemy.
// - distanceBetweenUnits: the distance held between the centres in the air (the sum of both
//   capsule radii when that is larger). boundsLimist (default 1): the margin kept from the
//   level's ends and the scale of the pull-back there.
// - attackAnimations: the air attacks in order (the last is also the finishing animation);
//   landAnimations: the landings, picked by the number of attacks played.
// - attackCombo: the hits, one per "check4Hit", in order.
// - availableForContinueAttackIndexes (default {0, 1, 2, 4}): numbers of hits sent at which
//   a tap continues the combo.
// - hitsForExit: the exit blows, {"attackIndex", "hitIndex", "knockDownIndex"}: at hit
//   attackIndex without a tap the combo ends with a blow whose victim plays hit animation
//   hitIndex (and knock-down variant knockDownIndex).
// Content form: the common model fields and the members above (triggers as
// {"parameterName", "parameterValue"}, the curve as keys, the combo as a ComboModel).

#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/math/AnimationCurve.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/ComboModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

struct ContinueAirLauncherHit {
  int attackIndex = 0;
  int hitIndex = 0;
  int knockDownIndex = 0;
};

class AirLauncherAttackSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "AirLauncherAttackSkillModel";

  AnimatorTriggerInfo jumpPrepareAnimation;
  AnimatorTriggerInfo jumpAnimation;
  engine::AnimationCurve jumpCurve;
  float distanceBetweenUnits = 0;
  float boundsLimist = 1;
  std::vector<AnimatorTriggerInfo> attackAnimations;
  std::vector<AnimatorTriggerInfo> landAnimations;
  ComboModelPtr attackCombo;
  std::vector<int> availableForContinueAttackIndexes{0, 1, 2, 4};
  std::vector<ContinueAirLauncherHit> hitsForExit;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
