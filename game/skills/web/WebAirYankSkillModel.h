#pragma once
// The web air yank's model: the hero webs an enemy flying after a launch and yanks him down.
// - runningSkillCondition: the hero's skill that must be running for the yank to be offered
//   (the air launcher).
// - webShootTrigger: the hero's shot (its "spawnWeb" shoots the web); webSpawnDuration (0):
//   the web's flight to the enemy's chest.
// - yankTrigger: the hero's yank; webDespawnToFinalDelay (0.3): how long before the yank's
//   end the web is let go.
// - enemyFallTrigger: the enemy's fall to the floor; fallDamage: the hit he lands with.
// Content type "WebAirYankSkillModel".

#include "game/skills/web/WebSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

class WebAirYankSkillModel : public WebSkillModel {
 public:
  static inline const char* const TypeName = "WebAirYankSkillModel";

  std::shared_ptr<ActiveSkillModel> runningSkillCondition;
  AnimatorTriggerInfo webShootTrigger;
  float webSpawnDuration = 0;
  float webDespawnToFinalDelay = 0.3f;
  AnimatorTriggerInfo yankTrigger;
  DamageObjectPtr fallDamage = std::make_shared<DamageObject>();
  AnimatorTriggerInfo enemyFallTrigger;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
