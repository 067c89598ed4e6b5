#pragma once
// The fatality picker's model (content type "FatalitySkillModel"): the common model fields
// and "FatalityList", the fatalities it takes turns with (model file names of content/skills
// or inline models; see FatalityModelList). Like the launcher's list, it names only
// fatalities that do not spend attack power themselves. CreateSkill gives a FatalitySkill.

#include <memory>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

class FatalitySkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "FatalitySkillModel";
  std::vector<std::shared_ptr<ActiveSkillModel>> FatalityList;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
