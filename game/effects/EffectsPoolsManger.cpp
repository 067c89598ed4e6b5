/*
 * Fills the effect pools from the catalogue and hands effects out by tag. Each listed template is
 * instantiated once, and that copy both reveals the pool it belongs to and becomes an element of
 * it.
 */
#include "game/effects/EffectsPoolsManger.h"

#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Templates.h"
#include "game/effects/ParticlesPoolableEffect.h"

namespace game {

// Needs a current engine with the templates already registered; without an engine each template is
// logged and left out.
EffectsPoolsManger::EffectsPoolsManger(const EffectsDictionaryStorage& storage) {
  for (const EffectContainer& container : storage.list) {
    if (container.templates.empty()) continue;
    for (const std::string& name : container.templates) AddTemplate(container.tag, name);
  }
}

void EffectsPoolsManger::AddTemplate(const std::string& tag, const std::string& templateName) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) {
    engine::Debug::LogError("EffectsPoolsManger: no engine to make \"" + templateName + "\" in");
    return;
  }
  engine::InstantiateOptions options;
  options.name = templateName;
  options.active = false;
  engine::GameObject* copy = engine::TemplateRegistry::Of(*e).Instantiate(templateName, options);
  if (!copy) return;  // the registry said why
  EffectPoolableElement* element = copy->GetComponent<EffectPoolableElement>();
  if (!element) {
    engine::Debug::LogError("EffectsPoolsManger: template \"" + templateName + "\" of \"" + tag +
                            "\" has no EffectPoolableElement");
    e->Destroy(copy);
    return;
  }
  // typeid of the dereferenced pointer gives the object's real class, so a ParticlesPoolableEffect
  // found through its base type still lands among the particle pools.
  auto& byTag = pools[std::type_index(typeid(*element))];
  // The lookup inserts an empty pointer for a new tag, which the next line fills.
  std::unique_ptr<PoolContainer>& pool = byTag[tag];
  if (!pool) pool = std::make_unique<PoolContainer>(typeid(*element));
  pool->AddElementTemplate(templateName, element);
}

EffectPoolableElement* EffectsPoolsManger::RetrieveEffect(const std::string& tag) {
  if (auto* plain = RetrieveElement<EffectPoolableElement>(tag)) return plain;
  return RetrieveElement<ParticlesPoolableEffect>(tag);
}

}  // namespace game
