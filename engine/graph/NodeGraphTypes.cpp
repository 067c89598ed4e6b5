/*
 * Checks graph files and builds running graphs from them, using factories registered by kind and
 * type name. Build reads variables, nodes and links in turn, gathers the problems of all three,
 * and hands out a graph only when there are none. NodeGraphAsset keeps JSON that has passed one
 * such build and builds a new graph from it for each Instantiate.
 */
#include "engine/graph/NodeGraphTypes.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/ContentRoot.h"
#include "engine/core/Debug.h"
#include "engine/graph/GenericSharedVariable.h"
#include "engine/graph/GraphSettings.h"

namespace engine {

namespace {

// Makes the factory for a number type. A missing or null value leaves the variable at zero; a
// value that is not a number returns no variable and puts the reason in error.
template <class TVar, class TValue>
NodeGraphTypes::VariableFactory NumberVariable() {
  return [](const Json* value, std::string& error) -> std::unique_ptr<SharedVariable> {
    auto v = std::make_unique<TVar>();
    if (!value || value->is_null()) return v;
    if (!value->is_number()) {
      error = std::string("\"value\" is a number (") + TVar::Type + ")";
      return nullptr;
    }
    v->Value(value->get<TValue>());
    return v;
  };
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Returns nullptr for anything but an object, so callers can pass a list entry without checking it
// first. A member that is present but null comes back as a pointer to that null.
const Json* MemberOf(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// A missing member and one of another type both give an empty string, which the readers below then
// report as a missing or unknown name.
std::string StringMember(const Json& object, const char* name) {
  const Json* v = MemberOf(object, name);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

bool HasInput(const GraphNode& node) { return !node.Ports().inputs.empty(); }

}  // namespace

NodeGraphTypes::NodeGraphTypes() {
  // Registered first, so a later attempt to register "int" or "float" is refused as taken.
  RegisterVariable(IntSharedVariable::Type, NumberVariable<IntSharedVariable, int>());
  RegisterVariable(FloatSharedVariable::Type, NumberVariable<FloatSharedVariable, float>());
}

void NodeGraphTypes::RegisterNode(const std::string& kind, NodeFactory factory) {
  // A taken name is refused, not replaced: the first factory stays in use.
  if (kind.empty() || !factory || Find(_nodes, kind)) {
    Debug::LogError("Node kind " + Quoted(kind) + " is not registered (no name, no factory, or taken)");
    return;
  }
  _nodes.push_back({kind, std::move(factory)});
}

void NodeGraphTypes::RegisterVariable(const std::string& type, VariableFactory factory) {
  if (type.empty() || !factory || Find(_variables, type)) {
    Debug::LogError("Graph variable type " + Quoted(type) + " is not registered (no name, no factory, or taken)");
    return;
  }
  _variables.push_back({type, std::move(factory)});
}

bool NodeGraphTypes::HasNode(const std::string& kind) const { return Find(_nodes, kind) != nullptr; }

std::unique_ptr<NodeGraph> NodeGraphTypes::Build(const Json& json, const std::string& file,
                                                 std::vector<std::string>* errors) const {
  std::vector<std::string> found;
  auto graph = std::make_unique<NodeGraph>();
  graph->_file = file;
  auto error = [&found, &file](const std::string& text) { found.push_back(file + ": " + text); };
  if (!json.is_object()) {
    error("a graph file holds an object");
  } else {
    // The order matters. ReadSettings looks up variables by name, so they must exist before the
    // nodes, and links look up nodes by id. A failed step does not stop the next one, so one load
    // reports as many problems as it can.
    ReadVariables(json, *graph, error);
    ReadNodes(json, *graph, file, found);
    ReadLinks(json, *graph, error);
    // Cycles are looked for only in a graph without other errors, where the links are complete.
    if (found.empty()) CheckCycles(*graph, error);
  }
  if (found.empty()) return graph;
  // Problems are added after those already in the caller's list; without a list they go to the
  // log.
  if (errors)
    errors->insert(errors->end(), found.begin(), found.end());
  else
    for (const std::string& e : found) Debug::LogError(e);
  return nullptr;
}

void NodeGraphTypes::ReadVariables(const Json& json, NodeGraph& graph,
                                   const std::function<void(std::string)>& error) const {
  const Json* list = MemberOf(json, "variables");
  if (!list) return;
  if (!list->is_array()) return error("\"variables\" is a list");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string name = StringMember(entry, "name");
    // An entry without a name is shown by its index from 0: the third one reads "variable [2]: ".
    const std::string where = "variable " + (name.empty() ? "[" + std::to_string(i) + "]" : Quoted(name)) + ": ";
    if (name.empty()) {
      error(where + "needs a \"name\"");
      continue;
    }
    // The template lookup is used because GetVariable would log an error for each name that is
    // still free.
    if (graph.Variable<SharedVariable>(name)) {
      error(where + "is declared twice");
      continue;
    }
    const std::string type = StringMember(entry, "type");
    const VariableFactory* factory = Find(_variables, type);
    if (!factory) {
      error(where + "type " + Quoted(type) + " is not a graph variable type");
      continue;
    }
    std::string problem;
    std::unique_ptr<SharedVariable> variable = (*factory)(MemberOf(entry, "value"), problem);
    if (!variable) {
      error(where + problem);
      continue;
    }
    // The factory is not given the name, so it is set here, before later entries are compared with
    // it.
    variable->Name(name);
    graph._variables.push_back(std::move(variable));
  }
}

void NodeGraphTypes::ReadNodes(const Json& json, NodeGraph& graph, const std::string& file,
                               std::vector<std::string>& found) const {
  const Json* list = MemberOf(json, "nodes");
  if (!list) return;
  if (!list->is_array()) {
    found.push_back(file + ": \"nodes\" is a list");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string id = StringMember(entry, "id");
    const std::string prefix = file + ": node " + (id.empty() ? "[" + std::to_string(i) + "]" : Quoted(id)) + ": ";
    auto error = [&found, &prefix](const std::string& text) { found.push_back(prefix + text); };
    if (id.empty()) {
      error("needs an \"id\"");
      continue;
    }
    if (graph.FindNode(id)) {
      error("the id is used twice");
      continue;
    }
    const std::string kind = StringMember(entry, "kind");
    const NodeFactory* factory = Find(_nodes, kind);
    if (!factory) {
      error("kind " + Quoted(kind) + " is not a node kind");
      continue;
    }
    std::unique_ptr<GraphNode> node = (*factory)();
    // Id, kind, graph and name are filled in before ReadSettings, so a node can already use them
    // there.
    node->_id = id;
    node->_kind = kind;
    node->_graph = &graph;
    const Json* name = MemberOf(entry, "name");
    // An empty string given as the name is kept; the default is for a missing name or one that is
    // not a string.
    node->_name = name && name->is_string() ? name->get<std::string>() : node->DefaultName();
    GraphSettings settings(MemberOf(entry, "settings"), graph, error);
    node->ReadSettings(settings);
    // Must follow ReadSettings: before it nothing counts as read, and every setting present would
    // be reported.
    settings.ReportUnused();
    // A node with bad settings is still added, so links to it do not cause further errors. The
    // recorded errors make Build refuse the graph anyway.
    graph._nodes.push_back(std::move(node));
  }
}

void NodeGraphTypes::ReadLinks(const Json& json, NodeGraph& graph, const std::function<void(std::string)>& error) {
  const Json* list = MemberOf(json, "links");
  if (!list) return;
  if (!list->is_array()) return error("\"links\" is a list");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string from = StringMember(entry, "node");
    const std::string port = StringMember(entry, "port");
    const std::string to = StringMember(entry, "to");
    // A missing "node" gives an empty id, which finds nothing because ReadNodes adds no node
    // without an id.
    GraphNode* source = graph.FindNode(from);
    if (!source) {
      error("link " + std::to_string(i) + ": from node " + Quoted(from) + ", which the graph does not have");
      continue;
    }
    const std::string where = "node " + Quoted(from) + ": ";
    bool hasPort = false;
    for (const GraphPort& p : source->Ports().outputs) hasPort = hasPort || p.name == port;
    if (!hasPort) {
      error(where + "has no output port " + Quoted(port) + " (kind " + source->Kind() + ")");
      continue;
    }
    GraphNode* target = graph.FindNode(to);
    if (!target) {
      error(where + "port " + Quoted(port) + " links to node " + Quoted(to) + ", which the graph does not have");
      continue;
    }
    if (!HasInput(*target)) {
      error(where + "port " + Quoted(port) + " links to node " + Quoted(to) + ", which has no input port (kind " +
            target->Kind() + ")");
      continue;
    }
    // Keeps each port to one link, which Connected and the walk in CheckCycles rely on.
    if (source->Connected(port)) {
      error(where + "port " + Quoted(port) + " is linked twice");
      continue;
    }
    // The link does not own its target; the graph's node list does, so both live as long as the
    // graph.
    source->_links.emplace_back(port, target);
  }
}

void NodeGraphTypes::CheckCycles(const NodeGraph& graph, const std::function<void(std::string)>& error) {
  // For each acyclic port name, follow the links through that port from every node; coming back
  // to a node of the current walk is a cycle. Each port link leaves a node at most once, so a
  // walk is a simple chain.
  std::vector<std::string> portNames;
  for (const auto& node : graph.Nodes())
    for (const GraphPort& p : node->Ports().outputs)
      if (p.acyclic && std::find(portNames.begin(), portNames.end(), p.name) == portNames.end())
        portNames.push_back(p.name);
  for (const std::string& port : portNames) {
    // Nodes already walked for this port name. A later walk that reaches one stops, so shared
    // tails are not followed again and a cycle is reported once. With A to B, B to C and C to B,
    // the walk from A reports B, and the starts at B and C end at once.
    std::map<const GraphNode*, bool> cleared;
    for (const auto& start : graph.Nodes()) {
      std::vector<const GraphNode*> walk;
      const GraphNode* node = start.get();
      while (node && !cleared[node]) {
        if (std::find(walk.begin(), walk.end(), node) != walk.end()) {
          error("node " + Quoted(node->Id()) + ": its " + Quoted(port) + " links form a cycle");
          break;
        }
        walk.push_back(node);
        bool acyclic = false;
        // The mark belongs to each node's own port. A node whose port of this name is not acyclic
        // ends the walk, so a loop through it is allowed.
        for (const GraphPort& p : node->Ports().outputs) acyclic = acyclic || (p.name == port && p.acyclic);
        node = acyclic ? node->Connected(port) : nullptr;
      }
      // Done after the walk, not during it: a node cleared early would end the loop before the
      // cycle test could see it again.
      for (const GraphNode* n : walk) cleared[n] = true;
    }
  }
}

std::shared_ptr<const NodeGraphAsset> NodeGraphAsset::Load(const NodeGraphTypes& types, const std::string& path) {
  // A path starting with a slash is used as it stands; others are resolved by ContentPath.
  // Messages show the path as the caller gave it.
  const std::string full = !path.empty() && path[0] == '/' ? path : ContentPath(path);
  std::string problem;
  std::optional<Json> json = ReadJsonFile(full, &problem);
  if (!json) {
    Debug::LogError(path + ": " + problem);
    return nullptr;
  }
  return FromJson(types, std::move(*json), path);
}

std::shared_ptr<const NodeGraphAsset> NodeGraphAsset::FromJson(const NodeGraphTypes& types, Json json,
                                                               const std::string& file) {
  // A trial build whose graph is thrown away. With no error list passed, the problems are logged,
  // and the caller gets nullptr.
  if (!types.Build(json, file)) return nullptr;
  auto asset = std::make_shared<NodeGraphAsset>();
  // Only the address is kept, so the types object must outlive the asset: Instantiate uses it
  // again.
  asset->_types = &types;
  asset->_json = std::move(json);
  asset->_file = file;
  return asset;
}

// Goes through the full build and its checks again, so the cost of a load, apart from reading the
// file, is paid on each call.
std::unique_ptr<NodeGraph> NodeGraphAsset::Instantiate() const { return _types->Build(_json, _file); }

}  // namespace engine
