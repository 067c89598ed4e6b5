/*
 * Builds a template copy inactive, lets the container inject it, and activates it last, so
 * Construct has run before any Awake that activation triggers. The two convenience overloads only
 * fill InstantiateOptions and pass it to the first one.
 */
#include "engine/di/DiInstantiate.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* DiInstantiate(DiContainer& container, TemplateRegistry& registry, const std::string& name,
                          const InstantiateOptions& options) {
  bool activate = false;
  GameObject* copy = registry.BuildInactive(name, options, activate);
  // With no copy built, the container is never touched and the caller gets null.
  if (!copy) return nullptr;
  container.InjectGameObject(*copy);
  // The flag comes from BuildInactive; while it is false the copy is returned injected but still
  // inactive.
  if (activate) copy->SetActive(true);
  return copy;
}

GameObject* DiInstantiate(DiContainer& container, TemplateRegistry& registry, const std::string& name,
                          Transform* parent, bool worldPositionStays) {
  InstantiateOptions options;
  options.parent = parent;
  options.worldPositionStays = worldPositionStays;
  return DiInstantiate(container, registry, name, options);
}

GameObject* DiInstantiate(DiContainer& container, TemplateRegistry& registry, const std::string& name,
                          const Vector3& position, const Quaternion& rotation, Transform* parent) {
  InstantiateOptions options;
  options.parent = parent;
  options.position = position;
  options.rotation = rotation;
  return DiInstantiate(container, registry, name, options);
}

}  // namespace engine
