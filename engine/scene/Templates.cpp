/*
 * Builds game objects from named builder functions, held in one registry per engine. The
 * Instantiate overloads pack their arguments into InstantiateOptions and share one path:
 * BuildInactive creates, fills, places and names the object, and only then is it activated.
 */
#include "engine/scene/Templates.h"

#include <exception>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

TemplateRegistry& TemplateRegistry::Of(Engine& engine) {
  if (auto* existing = engine.GetModule<TemplateRegistry>()) return *existing;
  return *engine.AddModule(std::unique_ptr<TemplateRegistry>(new TemplateRegistry(engine)));
}

bool TemplateRegistry::Register(const std::string& name, Builder builder, bool active) {
  if (name.empty() || !builder) {
    Debug::LogError("TemplateRegistry: a template needs a name and a builder (\"" + name + "\")");
    return false;
  }
  // Unlike SceneManager::Register, a repeated name is refused rather than replaced.
  if (Find(name)) {
    Debug::LogError("TemplateRegistry: template \"" + name + "\" is already registered; the first one stays");
    return false;
  }
  _entries.push_back({name, std::move(builder), active});
  return true;
}

bool TemplateRegistry::Has(std::string_view name) const { return Find(name) != nullptr; }

std::vector<std::string> TemplateRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& e : _entries) out.push_back(e.name);
  return out;
}

const TemplateRegistry::Entry* TemplateRegistry::Find(std::string_view name) const {
  for (const auto& e : _entries)
    if (e.name == name) return &e;
  return nullptr;
}

GameObject* TemplateRegistry::Instantiate(const std::string& name, Transform* parent, bool worldPositionStays) {
  // Position and rotation stay unset here, so the pose the builder gave the root is not
  // overwritten by options.
  InstantiateOptions options;
  options.parent = parent;
  options.worldPositionStays = worldPositionStays;
  return Instantiate(name, options);
}

GameObject* TemplateRegistry::Instantiate(const std::string& name, const Vector3& position,
                                          const Quaternion& rotation, Transform* parent) {
  InstantiateOptions options;
  options.parent = parent;
  options.position = position;
  options.rotation = rotation;
  return Instantiate(name, options);
}

GameObject* TemplateRegistry::Instantiate(const std::string& name, const InstantiateOptions& options) {
  bool activate = false;
  GameObject* copy = BuildInactive(name, options, activate);
  // Activation is the last step, so Awake and OnEnable see the final parent, pose and name. Under
  // an inactive parent this only sets the object's own flag, and the hooks wait until the parent
  // becomes active.
  if (copy && activate) copy->SetActive(true);
  return copy;
}

GameObject* TemplateRegistry::BuildInactive(const std::string& name, const InstantiateOptions& options,
                                            bool& activate) {
  // Cleared first so that the failure returns below leave the caller with false.
  activate = false;
  const Entry* entry = Find(name);
  if (!entry) {
    Debug::LogError("TemplateRegistry: no template named \"" + name + "\"");
    return nullptr;
  }
  // Created inactive so that components the builder adds do not wake one by one while the object
  // is half built; Attach activates only on active objects.
  GameObject* root = _engine->CreateGameObject(entry->name, false);
  std::string failure;
  try {
    Builder builder = entry->builder;  // the builder may register templates
    builder(*root);
  } catch (const std::exception& ex) {
    failure = ex.what();
  } catch (...) {
    failure = "unknown error";
  }
  if (!failure.empty()) {
    Debug::LogError("TemplateRegistry: building template \"" + name + "\" failed: " + failure);
    // A failed build gives the caller nullptr, so the partly filled root has to be destroyed here
    // or it would stay in the scene.
    _engine->Destroy(root);
    return nullptr;
  }
  Transform& t = root->transform();
  // Parenting comes before the pose, since attaching to a parent afterwards could shift a position
  // or rotation already set.
  if (options.parent) t.SetParent(options.parent, options.worldPositionStays);
  if (options.position) t.setPosition(*options.position);
  if (options.rotation) t.setRotation(*options.rotation);
  // Uses the root's current name, so a rename by the builder is kept: "Crate" becomes
  // "Crate(Clone)" unless options supply a name.
  root->setName(options.name.empty() ? root->name() + "(Clone)" : options.name);
  activate = entry->active && options.active;
  return root;
}

}  // namespace engine
