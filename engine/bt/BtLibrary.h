#pragma once
// The engine's behaviour-tree library: the task types and variable types trees may name,
// the tree files read so far, and the global variables every tree of the run shares.
//
// Tree file (JSON, under the content root):
//   { "variables": [ { "name": "WaitMin", "type": "float", "value": 0.5 }, ... ],
//     "globals": [ { "name": "attackCooldown", "type": "float", "value": 1 } ],  (first values)
//     "root": { "task": "Repeater", "id": "optional", <fields>, "children": [ ... ] } }
// A field is a literal or a binding { "var": "WaitMin" } / { "global": "globalCooldown" }.
// Build(path) reads the file once (later builds reuse the parsed text) and makes a new tree.
// A tree that names an unknown task or variable type, binds a field to a variable of another
// type, gives a node the wrong number of children or references a missing task id is refused:
// every problem is logged as "file: node path: text" and Build answers null.

#include <cstddef>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/bt/BehaviourTree.h"
#include "engine/core/EngineModule.h"
#include "engine/json/Json.h"

namespace engine {

class Engine;
class BtBuilder;

class BtLibrary final : public EngineModule {
 public:
  // The engine's library (with the generic tasks registered), added when it has none.
  static BtLibrary& Of(Engine& engine);
  BtLibrary();

  template <class T>
  void RegisterTask(const std::string& name) {
    static_assert(std::is_base_of_v<BtTask, T>, "a task type derives from BtTask");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "a task fits the tree's block alignment");
    _kinds[name] = {sizeof(T), [](void* storage) -> BtTask* { return new (storage) T(); }};
  }
  bool HasTask(const std::string& name) const { return _kinds.count(name) > 0; }
  BtTypes& Types() { return _types; }
  Blackboard& Globals() { return _globals; }

  // A new tree from a file (a path relative to the content root, or absolute).
  std::unique_ptr<BehaviourTree> Build(const std::string& path);
  // A new tree from JSON; `file` names it in errors. Problems go to `errors` when given
  // (nothing is logged then), else to the log.
  std::unique_ptr<BehaviourTree> Build(const Json& json, const std::string& file,
                                       std::vector<std::string>* errors = nullptr);
  // The content root tree paths are relative to.
  void ContentRoot(std::string root) { _root = std::move(root); }

 private:
  // How a task type is made in a tree's block.
  struct TaskKind {
    std::size_t size = 0;
    BtTask* (*make)(void* storage) = nullptr;
  };
  BtTask* BuildNode(const Json& node, const std::string& path, BtBuilder& builder, BehaviourTree& tree);
  // The bytes the nodes under `node` (and their child lists) take in a tree's block.
  std::size_t Measure(const Json& node) const;
  std::map<std::string, TaskKind> _kinds;
  BtTypes _types;
  Blackboard _globals;
  std::map<std::string, Json> _files;
  std::string _root;
};

}  // namespace engine
