#pragma once
// Object templates: named C++ builders that make a scene object, and copies made from them.
//
// A builder gets a fresh inactive root object (named after the template, at the scene root,
// identity pose) and adds components, children and the root's local pose. Nothing in it
// awakes while it builds.
//
// Rules:
// - Instantiate builds a copy, re-parents it (the template's local pose is kept, or with
//   worldPositionStays its pose is taken as a world pose), places it at a world position
//   and rotation when asked, names it "<root name>(Clone)" unless a name is given, then
//   activates it: Awake and OnEnable run inside the call.
// - A template registered inactive, or a copy asked for inactive, stays inactive: it gets
//   no Awake until its first activation (and none at all if destroyed before).
// - An unknown name, or a builder that throws, logs an error and gives nullptr (a half-built
//   copy is destroyed without ever awaking).
// - Registering a name that is taken keeps the first template and logs an error.
// - Injection before Awake lives in engine/di (DiInstantiate), which builds through
//   BuildInactive.
//
// One registry per engine: TemplateRegistry::Of(engine). Set it up with the engine (the
// first Of adds the module, which must not happen inside another module's hook).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

struct InstantiateOptions {
  Transform* parent = nullptr;      // nullptr: the scene root
  bool worldPositionStays = false;  // take the template's pose as a world pose
  std::optional<Vector3> position;  // world position, after parenting
  std::optional<Quaternion> rotation;  // world rotation, after parenting
  std::string name;                 // empty: "<root name>(Clone)"
  bool active = true;               // false: the copy stays inactive whatever the template
};

class TemplateRegistry final : public EngineModule {
 public:
  using Builder = std::function<void(GameObject& root)>;

  // The engine's registry, added when it has none.
  static TemplateRegistry& Of(Engine& engine);

  // False (with an error) when the name is empty or taken, or the builder is empty.
  bool Register(const std::string& name, Builder builder, bool active = true);
  bool Has(std::string_view name) const;
  // Names in registration order.
  std::vector<std::string> Names() const;

  GameObject* Instantiate(const std::string& name, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& name, const InstantiateOptions& options);

  // The copy built, parented, placed and named but left inactive; `activate` tells whether
  // Instantiate would activate it now. nullptr (with an error) when it cannot be built.
  GameObject* BuildInactive(const std::string& name, const InstantiateOptions& options, bool& activate);

 private:
  struct Entry {
    std::string name;
    Builder builder;
    bool active;
  };
  explicit TemplateRegistry(Engine& engine) : _engine(&engine) {}
  const Entry* Find(std::string_view name) const;

  Engine* _engine;
  std::vector<Entry> _entries;
};

}  // namespace engine
