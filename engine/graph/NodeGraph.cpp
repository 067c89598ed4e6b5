/*
 * Moves a graph from node to node and looks up its nodes, links and variables. Changes of the
 * current node go through SetNode, whether they come from Start, the routine in Run or Interrupt,
 * so Exit and Enter stay paired.
 */
#include "engine/graph/NodeGraph.h"

#include "engine/core/Debug.h"

namespace engine {

GraphNode* GraphNode::Connected(const std::string& port) const {
  // NodeGraphTypes::ReadLinks refuses a second link on a port, so the first match is the only one.
  for (const auto& [name, node] : _links)
    if (name == port) return node;
  return nullptr;
}

GraphNode* NodeGraph::FirstOfRole(GraphNodeRole role) const {
  for (const auto& node : _nodes)
    if (node->Role() == role) return node.get();
  return nullptr;
}

GraphNode* NodeGraph::FindNode(const std::string& id) const {
  for (const auto& node : _nodes)
    if (node->Id() == id) return node.get();
  return nullptr;
}

void NodeGraph::Start() { SetNode(FirstOfRole(GraphNodeRole::Entry)); }

void NodeGraph::SetNode(GraphNode* node) {
  // Exit still sees the old node as current, and Enter already sees the new one. Setting the
  // current node again runs its Exit and then its Enter.
  if (_current) _current->Exit();
  _current = node;
  if (_current) _current->Enter();
}

Routine NodeGraph::OnUpdate() { return Run(this); }

// Holds a plain pointer across the await, so the graph must outlive the routine.
Routine NodeGraph::Run(NodeGraph* graph) {
  while (GraphNode* node = graph->_current) {
    co_await node->OnUpdate();
    // Read again because Interrupt may have moved the graph while the node's routine was awaited;
    // the Next link followed is that of the node current now.
    GraphNode* now = graph->_current;
    graph->SetNode(now ? now->Next() : nullptr);
  }
}

void NodeGraph::Interrupt() {
  if (!_current) return;
  if (!_current->Interrupted()) {
    SetNode(FirstOfRole(GraphNodeRole::InterruptEntry));
    return;
  }
  std::vector<const GraphNode*> passed{_current};
  while (GraphNode* next = _current->Interrupted()) {
    for (const GraphNode* seen : passed) {
      // Checked before the move. With links A to B and B to A, an interrupt on A enters B, finds A
      // in passed and stays at B.
      if (seen == next) {
        Debug::LogError(_file + ": node \"" + next->Id() + "\": the interrupt links come back to it; the graph stays at \"" +
                        _current->Id() + "\"");
        return;
      }
    }
    passed.push_back(next);
    SetNode(next);
  }
}

SharedVariable* NodeGraph::GetVariable(const std::string& name) const {
  if (name.empty()) {
    Debug::LogError("Can't find variable " + name + " or variables is null");
    return nullptr;
  }
  for (const auto& v : _variables)
    if (v->Name() == name) return v.get();
  Debug::LogError("Variable (" + name + ") not found");
  return nullptr;
}

}  // namespace engine
