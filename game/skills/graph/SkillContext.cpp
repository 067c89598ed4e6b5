/*
 * Gives each skill a graph of its own to run and fixes which node kinds and variable types a graph
 * file can name.
 */
#include "game/skills/graph/SkillContext.h"

#include "game/skills/graph/BaseSkillTaskNode.h"
#include "game/skills/graph/PlayAnimationTaskNode.h"
#include "game/skills/graph/SetStateTaskNode.h"
#include "game/skills/graph/SkillSharedVariables.h"
#include "game/skills/graph/WaitForSecondsTaskNode.h"

namespace game {

SkillContext::SkillContext(const engine::NodeGraphAsset* asset)
    : _graph(asset ? asset->Instantiate() : nullptr) {
  // Covers a null asset and an Instantiate that gives nothing: the header's forwarding methods
  // dereference _graph unchecked, so it must not stay null.
  if (!_graph) _graph = std::make_unique<engine::NodeGraph>();
}

const engine::NodeGraphTypes& SkillContext::Types() {
  // Built once, on the first call, then shared by later callers.
  static const engine::NodeGraphTypes types = [] {
    engine::NodeGraphTypes made;
    made.RegisterNode<StartTaskNode>("StartTaskNode");
    made.RegisterNode<InterruptTaskNode>("InterruptTaskNode");
    made.RegisterNode<PlayAnimationTaskNode>("PlayAnimationTaskNode");
    made.RegisterNode<SetStateTaskNode>("SetStateTaskNode");
    made.RegisterNode<WaitForSecondsTaskNode>("WaitForSecondsTaskNode");
    RegisterSkillVariableTypes(made);
    return made;
  }();
  return types;
}

}  // namespace game
