#pragma once
// The web launcher's model: the shot that ties the hero to an enemy, and the follow-ups it
// may hand that web to.
// - webShootTrigger: the shot's clip (its "spawnWeb" event shoots the web);
//   webSpawnDuration: the web's flight (0.1 s); waitForContinueDuration: how long the
//   launcher waits for the button's release or hold to pick a follow-up.
// - webImpactDamage: only its effect's sound is used (the web does no damage).
// - ZScanRange: the depth searched for launched or webbed enemies (half of it each way);
//   DoRaycast: a webbed enemy behind another is no target.
// - WebAirYankSkillModel, WebThrowSkillModels, WebYankSkillModels, WebStrikeSkillModels: the
//   follow-ups, by model file name; the hero uses those of them he holds.
// Content type "WebSkillLauncherModel".

#include <memory>
#include <vector>

#include "game/skills/web/WebSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

class WebSkillLauncherModel : public WebSkillModel {
 public:
  static inline const char* const TypeName = "WebSkillLauncherModel";

  AnimatorTriggerInfo webShootTrigger;
  float webSpawnDuration = 0.1f;
  float waitForContinueDuration = 0;
  DamageObjectPtr webImpactDamage = std::make_shared<DamageObject>();
  float ZScanRange = 0;
  bool DoRaycast = false;
  std::shared_ptr<ActiveSkillModel> WebAirYankSkillModel;
  std::vector<std::shared_ptr<ActiveSkillModel>> WebThrowSkillModels;
  std::vector<std::shared_ptr<ActiveSkillModel>> WebYankSkillModels;
  std::vector<std::shared_ptr<ActiveSkillModel>> WebStrikeSkillModels;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;
  // The follow-ups: the air yank, the throws, the yanks, the strikes.
  std::vector<std::shared_ptr<ActiveSkillModel>> HandedOverModels() const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
