#pragma once
// The evade's model (content type "EvadeSkillModel"): a short directional dodge.
// - moveSpeed: world units the unit slides per physics step (0.02 s) while the dodge moves.
// - groundedAnimations, airAnimations: the four dodges ({"leftEvadeAnimation",
//   "rightEvadeAnimation", "topEvadeAnimation", "bottomEvadeAnimation"}, each a trigger).
// - peekRandomDirection: an enemy dodges Left or Right at random.
// - defaultDirection: "Left", "Right", "Up" or "Down"; the dodge without input (hero) or
//   without the random choice (enemy).
// CreateSkill: an EnemyEvadeSkill for an enemy, a PlayerEvadeSkill for the hero (none, with
// the error "Created evade skill for player without PLayerMovememnt", for a hero whose
// movement is not the hero's).

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"
#include "game/units/AnimatorTriggerInfo.h"
#include "game/units/DIRECTION.h"

namespace game {

class ActiveSkillModelRegistry;

class EvadeSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "EvadeSkillModel";

  struct AnimationsPack {
    AnimatorTriggerInfo leftEvadeAnimation;
    AnimatorTriggerInfo rightEvadeAnimation;
    AnimatorTriggerInfo topEvadeAnimation;
    AnimatorTriggerInfo bottomEvadeAnimation;
  };

  float moveSpeed = 0;
  AnimationsPack groundedAnimations;
  AnimationsPack airAnimations;
  bool peekRandomDirection = false;
  DIRECTION defaultDirection = DIRECTION::Left;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
