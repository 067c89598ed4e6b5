#pragma once
// The magic jump's model (content type "MagicJumpSkillModel"): the common model fields and
// - maxHeight: the flight's top height (and the in-place jump's height);
// - heightCurve: the in-place jump's height over its time (0..1);
// - jumpBeginAnimation, flyAnimation (its clip length is the flight time), landAnimation
//   (carries the landing's "check4Hit") as triggers;
// - landAttack: the landing hit; aimScale, aimColor: the landing marker's size and colour;
// - landEffect (default "DustEffectLand"): the pooled effect at the feet on landing.
// CreateSkill gives a MagicJumpSkill.

#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class MagicJumpSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "MagicJumpSkillModel";

  float maxHeight = 0;
  engine::AnimationCurve heightCurve;
  AnimatorTriggerInfo jumpBeginAnimation;
  AnimatorTriggerInfo flyAnimation;
  AnimatorTriggerInfo landAnimation;
  DamageObjectPtr landAttack = std::make_shared<DamageObject>();
  engine::Vector3 aimScale;
  engine::Color aimColor;
  std::string landEffect = "DustEffectLand";

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
