#pragma once
// Reads one node's "settings" from its graph file while the graph is built. A setting names
// one of the graph's variables by its name (nodes that name the same variable share it), or is
// an enumeration literal. Problems are recorded for the loader, which refuses the graph:
// - a setting that is not a variable name, names a variable the graph does not declare, or
//   names one of another type;
// - an enumeration literal that is not one of the names;
// - a setting the node does not read (Unused, after ReadSettings).
// An absent setting leaves the node's field empty (the node copes at run time).

#include <functional>
#include <string>
#include <vector>

#include "engine/graph/NodeGraph.h"
#include "engine/json/Json.h"

namespace engine {

class GraphSettings {
 public:
  using ErrorSink = std::function<void(const std::string& text)>;

  GraphSettings(const Json* settings, const NodeGraph& graph, ErrorSink error)
      : _settings(settings), _graph(graph), _error(std::move(error)) {}

  template <class TVar>
  void Variable(const std::string& setting, TVar*& out) {
    const std::string* name = VariableName(setting);
    if (!name) return;
    SharedVariable* found = nullptr;
    for (const auto& v : _graph.Variables())
      if (v->Name() == *name) found = v.get();
    if (!found) return _error("setting \"" + setting + "\" names variable \"" + *name + "\", which the graph does not declare");
    out = dynamic_cast<TVar*>(found);
    if (!out)
      _error("setting \"" + setting + "\" needs a variable of type " + TVar::Type + ", \"" + *name + "\" is a " +
             found->TypeName());
  }
  // An enumeration literal: `out` becomes the index of the name in `names`.
  void Enum(const std::string& setting, const std::vector<std::string>& names, int& out);
  // The settings present that no Variable or Enum call read, each reported as an error.
  void ReportUnused();

 private:
  const Json* Member(const std::string& setting);
  const std::string* VariableName(const std::string& setting);

  const Json* _settings;
  const NodeGraph& _graph;
  ErrorSink _error;
  std::vector<std::string> _read;
  std::string _nameText;
};

}  // namespace engine
