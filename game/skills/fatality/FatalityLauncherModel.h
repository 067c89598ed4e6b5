#pragma once
// The fatality launcher's model (content type "FatalityLauncherModel"): the common model
// fields and "fatality", the fatalities to choose from in order (model file names of
// content/skills or inline models; see FatalityModelList). They must not spend attack power
// themselves: list knee finishes and web flips, never a picker or the ultimate. CreateSkill
// gives a FatalityLauncher.

#include <memory>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

class FatalityLauncherModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "FatalityLauncherModel";
  std::vector<std::shared_ptr<ActiveSkillModel>> fatality;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
