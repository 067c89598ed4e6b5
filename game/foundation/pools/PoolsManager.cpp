/*
 * Builds pools of template copies at start-up and finds them again by exact class and tag. Awake
 * makes one copy per usable entry, reads the class from the copy's component, and gives both
 * template and copy to the matching pool. MakeCopy serves this first copy as well as the ones a
 * pool asks for through CreateCopy. Find looks a pool up quietly, while Require adds the error
 * message.
 */
#include "game/foundation/pools/PoolsManager.h"

#include "engine/di/DiInstantiate.h"
#include "engine/scene/Templates.h"
#include "game/foundation/pools/PoolableElement.h"

namespace game {

PoolsManager::PoolContainer::PoolContainer(engine::DiContainer* container, const std::type_info& elementClass)
    : BasicPoolContainer(PoolHolderName(elementClass), false), _container(container) {}

engine::GameObject* PoolsManager::PoolContainer::CreateCopy(const std::string& elementTemplate,
                                                            engine::Transform* parent) {
  return MakeCopy(_container, elementTemplate, parent);
}

// Static, because Awake needs a copy before it knows which pool, if any, will own it. The copy is
// requested inactive, at the zero position and named after its template; the result is nullptr
// without a current engine.
engine::GameObject* PoolsManager::PoolContainer::MakeCopy(engine::DiContainer* container,
                                                          const std::string& elementTemplate,
                                                          engine::Transform* parent) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  engine::InstantiateOptions options;
  options.parent = parent;
  options.position = engine::Vector3::zero();
  options.rotation = engine::Quaternion::identity();
  options.name = elementTemplate;
  options.active = false;
  auto& registry = engine::TemplateRegistry::Of(*e);
  if (!container) {
    engine::Debug::LogError("PoolsManager: no injection container; \"" + elementTemplate +
                            "\" is made without its dependencies");
    return registry.Instantiate(elementTemplate, options);
  }
  return engine::DiInstantiate(*container, registry, elementTemplate, options);
}

PoolsManager::~PoolsManager() = default;

// Construct must have run before this: the container stored then is passed to each copy and each
// new pool.
void PoolsManager::Awake() {
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  for (const PoolableElementContainer& entry : poolableElements) {
    if (entry.templateName.empty()) continue;
    // The pool's class is the template's run-time class, so its first copy tells it.
    engine::GameObject* copy = PoolContainer::MakeCopy(_container, entry.templateName, nullptr);
    if (!copy) continue;
    PoolableElement* element = copy->GetComponent<PoolableElement>();
    if (!element) {
      engine::Debug::LogError("PoolsManager: template \"" + entry.templateName + "\" has no PoolableElement");
      copy->engine().Destroy(copy);
      continue;
    }
    // Dereferencing gives the run-time class, not PoolableElement. Two entries of one class tagged
    // "a" and "b" thus make two pools; a second "a" entry adds its template to the first.
    const std::type_info& type = typeid(*element);
    auto& byTag = _pools[std::type_index(type)];
    auto& pool = byTag[entry.tag];
    if (!pool) pool = std::make_unique<PoolContainer>(_container, type);
    pool->AddElementTemplate(entry.templateName, element);
  }
}

PoolsManager::PoolContainer* PoolsManager::Find(const std::type_info& elementClass, const std::string& key) const {
  auto byClass = _pools.find(std::type_index(elementClass));
  if (byClass == _pools.end()) return nullptr;
  auto byTag = byClass->second.find(key);
  return byTag == byClass->second.end() ? nullptr : byTag->second.get();
}

PoolsManager::PoolContainer* PoolsManager::Require(const std::type_info& elementClass, const std::string& key,
                                                   const char* operation) const {
  PoolContainer* pool = Find(elementClass, key);
  if (!pool)
    engine::Debug::LogError(std::string("PoolsManager.") + operation + ": no pool for " +
                            FullTypeName(elementClass) + " with tag \"" + key + "\"");
  return pool;
}

void PoolsManager::ReturnElement(PoolableElement* element, const std::string& key) {
  if (!element) return;
  // The class is read from the element, so only the tag has to be supplied by the caller.
  if (PoolContainer* pool = Require(typeid(*element), key, "ReturnElement"))
    pool->ReturnElement(element);
  else
    element->Deactivate();
}

}  // namespace game
