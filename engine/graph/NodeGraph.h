#pragma once
// A running node graph: its nodes (in file order), its shared variables and the current node.
// Made by NodeGraphTypes::Build from a checked graph file; every user of a graph gets its own
// (NodeGraphAsset::Instantiate), so two users never share a current node or a value.
//
// - Start: SetNode(the first Entry node), or none when the graph has none.
// - SetNode(n): Exit the current node when there is one, make n current, Enter n when it exists.
// - OnUpdate (a routine): while a node is current, run its OnUpdate to the end, then
//   SetNode(the Next of the node current at that moment). An unconnected "next" ends it.
// - Interrupt: nothing without a current node. A current node without an Interrupted link
//   moves to the first InterruptEntry node (none: the graph ends). Otherwise the Interrupted
//   links are followed with SetNode until the current node has none; a chain that comes back
//   to a node it passed (graph files cannot hold one) is logged and stops there.
// - Complete: nothing.
// - GetVariable(name): an empty name logs "Can't find variable " + name + " or variables is
//   null"; otherwise the first variable of that exact name, or none with the error
//   "Variable (" + name + ") not found".

#include <memory>
#include <string>
#include <vector>

#include "engine/graph/GraphNode.h"
#include "engine/graph/SharedVariable.h"
#include "engine/routine/Routine.h"

namespace engine {

class NodeGraph {
 public:
  const std::string& File() const { return _file; }
  const std::vector<std::unique_ptr<GraphNode>>& Nodes() const { return _nodes; }
  const std::vector<std::unique_ptr<SharedVariable>>& Variables() const { return _variables; }
  GraphNode* CurrentNode() const { return _current; }
  GraphNode* FirstOfRole(GraphNodeRole role) const;
  GraphNode* FindNode(const std::string& id) const;

  void Start();
  void SetNode(GraphNode* node);
  Routine OnUpdate();
  void Interrupt();
  void Complete() {}

  SharedVariable* GetVariable(const std::string& name) const;
  // The variable of that name when it is a TVar (no error logged when it is absent).
  template <class TVar>
  TVar* Variable(const std::string& name) const {
    for (const auto& v : _variables)
      if (v->Name() == name) return dynamic_cast<TVar*>(v.get());
    return nullptr;
  }

 private:
  friend class NodeGraphTypes;
  static Routine Run(NodeGraph* graph);

  std::string _file;
  std::vector<std::unique_ptr<GraphNode>> _nodes;
  std::vector<std::unique_ptr<SharedVariable>> _variables;
  GraphNode* _current = nullptr;
};

}  // namespace engine
