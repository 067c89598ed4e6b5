#pragma once
// The web shot's model: the hero throws balls of web that wrap the enemy up (WebDisable, for
// the duration of the ball's hit).
// - shootAnimation: the clip; the skill lasts its length x skillDurationScale (0.8).
// - shoots: the balls, each fired on the clip's event of its eventName: from its spawnAnchor
//   (a bone), with its spawnSound, as the projectile template projectileKey flying at
//   projectileSpeed, carrying its damage. projectileRotationSpeed and disableDuration are
//   kept for content (the balls fly straight; the reaction's own settings time the web).
// Content type "WebShootSkillModel"; a shot's anchor is {"useWeapon", "bone": "Chest"}.

#include <string>
#include <vector>

#include "game/skills/targeting/UnitEffectSpawnAnchor.h"
#include "game/skills/web/WebSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

struct SingleWebShootData {
  std::string eventName;
  UnitEffectSpawnAnchor spawnAnchor;
  std::string spawnSound;
  std::string projectileKey;
  float projectileSpeed = 0;
  float projectileRotationSpeed = 0;
  DamageObjectPtr damage = std::make_shared<DamageObject>();
};

class WebShootSkillModel : public WebSkillModel {
 public:
  static inline const char* const TypeName = "WebShootSkillModel";

  float skillDurationScale = 0.8f;
  AnimatorTriggerInfo shootAnimation;
  float disableDuration = 0;
  std::vector<SingleWebShootData> shoots;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
