#pragma once
// The jump and hit's model (content type "JumpAndHitSkillModel"): the common model fields and
// "jump", the jump record (JumpData's members: "jumpPrepareTrigger", "jumpTrigger",
// "jumpDamageTrigger" as triggers, "damageAnimationTimeScale", "jumpAceleration", "jumpCurve"
// and "jumpMaxHeightFunction" as curves, "jumpHeight", "strikeDamage" as a hit).
// CreateSkill gives a JumpAndHitSkill.

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/states/JumpData.h"

namespace game {

class ActiveSkillModelRegistry;

class JumpAndHitSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "JumpAndHitSkillModel";
  JumpData jump;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  // A jump record member of `node` into `out`; absent or null keeps `out`.
  static bool ReadJump(const engine::Json& node, std::string_view member, JumpData& out, engine::JsonReader& reader);
  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
