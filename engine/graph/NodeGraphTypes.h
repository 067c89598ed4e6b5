#pragma once
// The node kinds and variable types graph files may name, and the loader that builds a graph
// from its file.
//
// Graph file (JSON, under the content root):
//   { "variables": [ { "name": "Duration", "type": "float", "value": 0.5 }, ... ],
//     "nodes": [ { "id": "start", "kind": "StartTaskNode", "name": "optional",
//                  "settings": { "duration": "Duration" } }, ... ],
//     "links": [ { "node": "start", "port": "next", "to": "wait" }, ... ] }
// A variable's "value" is its first value (a literal of its type; absent: the type's default).
// Node ids are unique; a node without "name" gets its kind's default name.
//
// Build refuses the graph (null) when any of these holds, and reports each as
// "file: node \"id\": text" (or "file: variable ..."/"file: link i: ..."):
// - a node kind or variable type nobody registered, a missing or repeated id or variable name;
// - a setting the node cannot use (GraphSettings);
// - a link from or to a node the graph does not have, from a port its kind does not have as
//   an output, to a node whose kind has no input port, or a second link on one output port;
// - a cycle of links through a port its kind marks acyclic.
// Problems go to `errors` when given (nothing is logged then), else each to the log.
// "int" and "float" are registered from the start.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graph/GraphNode.h"
#include "engine/graph/NodeGraph.h"
#include "engine/graph/SharedVariable.h"
#include "engine/json/Json.h"

namespace engine {

class NodeGraphTypes {
 public:
  using NodeFactory = std::function<std::unique_ptr<GraphNode>()>;
  // A new variable holding `value` (null: the type's default); null with `error` set when the
  // value is not one of the type.
  using VariableFactory = std::function<std::unique_ptr<SharedVariable>(const Json* value, std::string& error)>;

  NodeGraphTypes();

  void RegisterNode(const std::string& kind, NodeFactory factory);
  template <class T>
  void RegisterNode(const std::string& kind) {
    RegisterNode(kind, [] { return std::make_unique<T>(); });
  }
  void RegisterVariable(const std::string& type, VariableFactory factory);
  bool HasNode(const std::string& kind) const;

  std::unique_ptr<NodeGraph> Build(const Json& json, const std::string& file,
                                   std::vector<std::string>* errors = nullptr) const;

 private:
  template <class TFactory>
  struct Named {
    std::string name;
    TFactory factory;
  };
  template <class TFactory>
  static const TFactory* Find(const std::vector<Named<TFactory>>& list, const std::string& name) {
    for (const auto& e : list)
      if (e.name == name) return &e.factory;
    return nullptr;
  }
  void ReadVariables(const Json& json, NodeGraph& graph, const std::function<void(std::string)>& error) const;
  void ReadNodes(const Json& json, NodeGraph& graph, const std::string& file, std::vector<std::string>& found) const;
  static void ReadLinks(const Json& json, NodeGraph& graph, const std::function<void(std::string)>& error);
  static void CheckCycles(const NodeGraph& graph, const std::function<void(std::string)>& error);

  std::vector<Named<NodeFactory>> _nodes;
  std::vector<Named<VariableFactory>> _variables;
};

// A graph file read and checked once; every user builds its own running copy from it.
class NodeGraphAsset {
 public:
  // The graph file at `path` (relative to the content root, or absolute) checked with
  // `types`; null when the file cannot be read or the graph is refused (all logged, naming
  // the file). `types` must outlive the asset.
  static std::shared_ptr<const NodeGraphAsset> Load(const NodeGraphTypes& types, const std::string& path);
  // The same from JSON already read; `file` names it in messages.
  static std::shared_ptr<const NodeGraphAsset> FromJson(const NodeGraphTypes& types, Json json,
                                                        const std::string& file);

  const std::string& File() const { return _file; }
  // A new running copy: its own nodes, links, variables and current node.
  std::unique_ptr<NodeGraph> Instantiate() const;

 private:
  const NodeGraphTypes* _types = nullptr;
  Json _json;
  std::string _file;
};

}  // namespace engine
