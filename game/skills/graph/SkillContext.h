#pragma once
// A skill described as a node graph: the running copy of a graph file that one skill owns
// (each skill gets its own copy, so two units with one model never share a current node or a
// variable), with the operations the skill drives (see engine/graph/NodeGraph.h for the run):
// Start, OnUpdate (a routine: the graph to its end), Interrupt (into the interrupt branch),
// Complete (nothing) and GetVariable.
//
// Types() is the set of node kinds and variable types skill graphs may name: StartTaskNode,
// InterruptTaskNode, PlayAnimationTaskNode, SetStateTaskNode, WaitForSecondsTaskNode; "int",
// "float", "Unit", "UNITSTATE", "AnimatorTriggerInfo".

#include <memory>
#include <string>

#include "engine/graph/NodeGraph.h"
#include "engine/graph/NodeGraphTypes.h"

namespace game {

class ISkillContext {
 public:
  virtual ~ISkillContext() = default;
  virtual void Start() = 0;
  virtual void Complete() = 0;
  virtual void Interrupt() = 0;
  virtual engine::Routine OnUpdate() = 0;
  virtual engine::SharedVariable* GetVariable(const std::string& name) = 0;
};

class SkillContext : public ISkillContext {
 public:
  // A running copy of `asset`; an empty context (no nodes) without one.
  explicit SkillContext(const engine::NodeGraphAsset* asset);

  std::string description = "There is a skill";

  void Start() override { _graph->Start(); }
  void Complete() override { _graph->Complete(); }
  void Interrupt() override { _graph->Interrupt(); }
  engine::Routine OnUpdate() override { return _graph->OnUpdate(); }
  engine::SharedVariable* GetVariable(const std::string& name) override { return _graph->GetVariable(name); }
  engine::NodeGraph& Graph() { return *_graph; }

  static const engine::NodeGraphTypes& Types();

 private:
  std::unique_ptr<engine::NodeGraph> _graph;
};

}  // namespace game
