/*
 * Turns behaviour-tree JSON into a live tree whose nodes sit in one block of memory. Building from
 * a path parses the file, keeps the parsed text and passes it to the build from JSON. That one
 * declares the variables, then the globals, then measures the root, allocates the block and places
 * the nodes recursively. One builder collects the errors of these steps, so a single build can
 * report several problems before it answers null.
 */
#include "engine/bt/BtLibrary.h"

#include "engine/bt/BtBuilder.h"
#include "engine/bt/BtComposites.h"
#include "engine/bt/BtGenericTasks.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

BtLibrary& BtLibrary::Of(Engine& engine) {
  if (auto* existing = engine.GetModule<BtLibrary>()) return *existing;
  return *engine.AddModule(std::make_unique<BtLibrary>());
}

// Tree files name tasks by exactly these strings, and registering a name again replaces the
// earlier entry. Paths resolve against the source tree's content folder until ContentRoot() sets
// another.
BtLibrary::BtLibrary() : _root(SourceContentDir()) {
  RegisterTask<BtSequence>("Sequence");
  RegisterTask<BtSelector>("Selector");
  RegisterTask<BtParallel>("Parallel");
  RegisterTask<BtInverter>("Inverter");
  RegisterTask<BtReturnSuccess>("ReturnSuccess");
  RegisterTask<BtRepeater>("Repeater");
  RegisterTask<BtWait>("Wait");
  RegisterTask<BtHasReceivedEvent>("HasReceivedEvent");
  RegisterTask<BtCompareShared<float>>("CompareSharedFloat");
  RegisterTask<BtCompareShared<int>>("CompareSharedInt");
  RegisterTask<BtCompareShared<bool>>("CompareSharedBool");
  RegisterTask<BtIntOperation>("IntOperation");
  RegisterTask<BtSetShared<float>>("SetSharedFloat");
  RegisterTask<BtSetShared<int>>("SetSharedInt");
  RegisterTask<BtSetShared<bool>>("SetSharedBool");
  RegisterTask<BtGetTime>("GetTime");
  RegisterTask<BtLog>("Log");
}

namespace {
// Every piece of a tree's block starts at a multiple of the default allocation alignment.
constexpr std::size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// Rounds up to a multiple of kAlign: with an alignment of 16, 1 and 16 both give 16, 17 gives 32
// and 0 stays 0.
std::size_t Aligned(std::size_t size) { return (size + kAlign - 1) / kAlign * kAlign; }
}  // namespace

// Must add up to at least what BuildNode places, with the same rounding, since the block is
// allocated once from this total. Three children need 24 bytes of 8-byte pointers, so 32 at an
// alignment of 16. Children of an unknown task are counted though BuildNode stops there, so the
// total can exceed what is used.
std::size_t BtLibrary::Measure(const Json& node) const {
  if (!node.is_object()) return 0;
  std::size_t total = 0;
  if (const auto task = node.find("task"); task != node.end() && task->is_string())
    if (const auto kind = _kinds.find(task->get<std::string>()); kind != _kinds.end()) total += Aligned(kind->second.size);
  if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
    total += Aligned(children->size() * sizeof(BtTask*));
    for (const Json& child : *children) total += Measure(child);
  }
  return total;
}

std::unique_ptr<BehaviourTree> BtLibrary::Build(const std::string& path) {
  // Keyed by the path as given. A failed read stores nothing, so the next call tries the file
  // again.
  auto it = _files.find(path);
  if (it == _files.end()) {
    const std::string full = !path.empty() && path[0] == '/' ? path : _root + "/" + path;
    std::string error;
    std::optional<Json> json = ReadJsonFile(full, &error);
    if (!json) {
      Debug::LogError("BtLibrary: " + path + ": " + error);
      return nullptr;
    }
    it = _files.emplace(path, std::move(*json)).first;
  }
  return Build(it->second, path);
}

std::unique_ptr<BehaviourTree> BtLibrary::Build(const Json& json, const std::string& file,
                                                std::vector<std::string>* errors) {
  auto tree = std::make_unique<BehaviourTree>();
  tree->_file = file;
  BtBuilder builder(file, _types, tree->_variables, &_globals);
  if (!json.is_object()) {
    builder.Error("a tree file holds an object");
  } else {
    if (const auto vars = json.find("variables"); vars != json.end()) {
      if (!vars->is_array()) builder.Error("\"variables\" is a list");
      for (size_t i = 0; vars->is_array() && i < vars->size(); ++i) {
        const Json& v = (*vars)[i];
        builder.Begin(&v, "$.variables[" + std::to_string(i) + "]");
        const std::string name = v.is_object() && v.value("name", Json()).is_string() ? v["name"].get<std::string>() : "";
        const std::string type = v.is_object() && v.value("type", Json()).is_string() ? v["type"].get<std::string>() : "";
        BtKind kind = BtKind::Float;
        if (name.empty()) {
          builder.Error("a variable needs a name");
        } else if (!_types.Find(type, &kind)) {
          builder.Error("variable \"" + name + "\" has unknown type \"" + type + "\"");
        } else {
          BtEntry* e = tree->_variables.Declare(name, type, kind);
          if (const auto value = v.find("value"); value != v.end()) {
            // Stays at index 0 unless a line below matches both the kind and the JSON type, which
            // is how a mismatch is told. A float accepts 1 as well as 0.5; an int refuses 1.5 and
            // also 1.0.
            BtValue literal;
            if (kind == BtKind::Float && value->is_number()) literal = value->get<float>();
            if ((kind == BtKind::Int || kind == BtKind::Enum) && value->is_number_integer()) literal = value->get<int>();
            if (kind == BtKind::Bool && value->is_boolean()) literal = value->get<bool>();
            if (kind == BtKind::String && value->is_string()) literal = value->get<std::string>();
            if (literal.index() == 0)
              builder.Error("variable \"" + name + "\" has a value that is not a " + type);
            else
              e->value = literal;
          }
        }
      }
    }
    // Globals a tree gives a first value to (a stage or another tree may have set them first).
    if (const auto globals = json.find("globals"); globals != json.end() && globals->is_array()) {
      for (size_t i = 0; i < globals->size(); ++i) {
        const Json& g = (*globals)[i];
        builder.Begin(&g, "$.globals[" + std::to_string(i) + "]");
        BtKind kind = BtKind::Float;
        const std::string name = g.is_object() && g.value("name", Json()).is_string() ? g["name"].get<std::string>() : "";
        const std::string type = g.is_object() && g.value("type", Json()).is_string() ? g["type"].get<std::string>() : "";
        if (name.empty() || !_types.Find(type, &kind)) {
          builder.Error("global \"" + name + "\" needs a name and a known type (\"" + type + "\")");
          continue;
        }
        if (_globals.Find(name)) continue;
        BtEntry* e = _globals.Declare(name, type, kind);
        if (const auto value = g.find("value"); value != g.end() && value->is_number()) {
          if (kind == BtKind::Float) e->value = value->get<float>();
          if (kind == BtKind::Int && value->is_number_integer()) e->value = value->get<int>();
        }
      }
    }
    if (const auto root = json.find("root"); root != json.end()) {
      // The size is fixed before any node is made because child lists and _tasks hold raw pointers
      // into the block, so it cannot be moved to grow.
      tree->_blockSize = Measure(*root);
      tree->_block = std::make_unique<std::byte[]>(tree->_blockSize);
      tree->_root = BuildNode(*root, "$.root", builder, *tree);
    }
    else
      builder.Error("a tree needs a \"root\"");
  }
  // References wait until all nodes exist, since an id may belong to a task later in the file.
  // This step can add errors of its own, so the final check follows it.
  if (builder.Errors().empty()) builder.ResolveRefs(tree->_tasks);
  if (!builder.Errors().empty()) {
    for (const std::string& e : builder.Errors()) {
      if (errors)
        errors->push_back(e);
      else
        Debug::LogError("BtLibrary: " + e);
    }
    return nullptr;
  }
  return tree;
}

// Places the node, then its child list, then each child's subtree in order: a root with two leaves
// lies as root, two pointers, leaf, leaf. Null means the node was refused and its error is already
// recorded.
BtTask* BtLibrary::BuildNode(const Json& node, const std::string& path, BtBuilder& builder, BehaviourTree& tree) {
  builder.Begin(&node, path);
  if (!node.is_object() || !node.value("task", Json()).is_string()) {
    builder.Error("a node names its task");
    return nullptr;
  }
  const std::string type = node["task"].get<std::string>();
  const auto kind = _kinds.find(type);
  if (kind == _kinds.end()) {
    builder.Error("unknown task \"" + type + "\"");
    return nullptr;
  }
  BtTask* task = kind->second.make(tree.Place(Aligned(kind->second.size)));
  tree._tasks.push_back(task);
  tree._names.push_back({type, node.value("id", Json()).is_string() ? node["id"].get<std::string>() : ""});
  BtBuilder::Stamp(*task, &tree._names.back(), &tree);
  task->Bind(builder);
  const auto children = node.find("children");
  const size_t count = children != node.end() && children->is_array() ? children->size() : 0;
  const int wanted = task->ChildCount();
  // Checked before the children are built, because each child's Begin moves the builder on to that
  // child's path. A ChildCount of -1 passes both tests, so such a task may have no children. A
  // decorator with two children gets the error, yet both are still built to find their own errors.
  if ((wanted == 0 && count > 0) || (wanted == 1 && count != 1))
    builder.Error("task \"" + type + "\" takes " + (wanted == 0 ? std::string("no children") : "one child") +
                  ", found " + std::to_string(count));
  if (count == 0) return task;
  auto** list = static_cast<BtTask**>(tree.Place(Aligned(count * sizeof(BtTask*))));
  // Counts only the children that were made, so the span holds no null entries; a refused child
  // does not stop its siblings from being checked.
  size_t built = 0;
  for (size_t i = 0; i < count; ++i)
    if (BtTask* child = BuildNode((*children)[i], path + ".children[" + std::to_string(i) + "]", builder, tree))
      list[built++] = child;
  task->_children = std::span<BtTask*>(list, built);
  return task;
}

}  // namespace engine
