/*
 * Adds the template copying step that BasicPoolContainer leaves open, and names the holder from a
 * class or a given string.
 */
#include "game/foundation/pools/PoolContainer.h"

#include "engine/scene/Templates.h"

namespace game {

PoolContainer::PoolContainer(const std::type_info& elementClass) : BasicPoolContainer(PoolHolderName(elementClass), true) {}

PoolContainer::PoolContainer(const std::string& name) : BasicPoolContainer("pool." + name, true) {}

engine::GameObject* PoolContainer::CreateCopy(const std::string& elementTemplate, engine::Transform* parent) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  engine::InstantiateOptions options;
  options.parent = parent;
  options.position = engine::Vector3::zero();
  options.rotation = engine::Quaternion::identity();
  options.name = elementTemplate;
  // Starting inactive lets the container bind the copy, and preCreate set it up, before Activate
  // first switches it on.
  options.active = false;
  return engine::TemplateRegistry::Of(*e).Instantiate(elementTemplate, options);
}

}  // namespace game
