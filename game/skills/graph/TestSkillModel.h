#pragma once
// The model of the node-graph skill (content type "TestSkillModel"): the common model fields,
// "context" (a graph file under the content root, read and checked when the model is read)
// and "animation" (a trigger the model carries; the graph names its own). Its skill name is the
// fixed text "Test new generation of skills". A graph file that cannot run refuses the model
// (the errors name the graph file and the node), so the skill is never offered.

#include <memory>

#include "engine/graph/NodeGraphTypes.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class TestSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "TestSkillModel";
  AnimatorTriggerInfo animation;
  std::shared_ptr<const engine::NodeGraphAsset> context;

  const char* ModelTypeName() const override { return TypeName; }
  std::string SkillName() const override { return "Test new generation of skills"; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
