/*
 * Loads the effects catalogue from JSON and turns it into object builders and lifetime lookups.
 * The field tables describe the nested records to the JSON reader. The two lists are joined only
 * by template name: a tag's container names templates, and the effect entries say how each is
 * built and how long it lasts.
 */
#include "game/effects/EffectsDictionaryStorage.h"
#include "engine/core/BuildInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/effects/ParticlesPoolableEffect.h"
#include "game/foundation/pools/ParticleSystem.h"

namespace game {

const engine::FieldTable<EffectTemplate>& EffectTemplate::JsonFields() {
  static const auto table = engine::FieldTable<EffectTemplate>()
                                .Field("name", &EffectTemplate::name)
                                .Field("lifetime", &EffectTemplate::lifetime)
                                .Field("particles", &EffectTemplate::particles);
  return table;
}

const engine::FieldTable<EffectContainer>& EffectContainer::JsonFields() {
  static const auto table = engine::FieldTable<EffectContainer>()
                                .Field("tag", &EffectContainer::tag)
                                .Field("templates", &EffectContainer::templates);
  return table;
}

const engine::FieldTable<EffectsDictionaryStorage>& EffectsDictionaryStorage::JsonFields() {
  static const auto table = engine::FieldTable<EffectsDictionaryStorage>()
                                .Field("effects", &EffectsDictionaryStorage::effects)
                                .Field("list", &EffectsDictionaryStorage::list);
  return table;
}

bool EffectsDictionaryStorage::Load(const std::string& path) { return engine::LoadJsonRecord(path, *this); }

std::string EffectsDictionaryStorage::DefaultContentPath() {
  return std::string(engine::SourceContentDir()) + "/combat/EffectsDictionary.json";
}

void EffectsDictionaryStorage::RegisterTemplates(engine::TemplateRegistry& registry) const {
  for (const EffectTemplate& e : effects) {
    // The first entry with a name wins. A later duplicate, or a name the registry already holds,
    // leaves the existing builder in place.
    if (e.name.empty() || registry.Has(e.name)) continue;
    // Copied into a local so that the builders capture a plain number and do not depend on this
    // catalogue entry still existing when they run.
    const float lifetime = e.lifetime;
    if (e.particles) {
      registry.Register(e.name, [lifetime](engine::GameObject& root) {
        root.AddComponent<ParticlesPoolableEffect>()->lifetime = lifetime;
        root.AddComponent<ParticleSystem>();
      });
    } else {
      registry.Register(e.name,
                        [lifetime](engine::GameObject& root) { root.AddComponent<EffectPoolableElement>()->lifetime = lifetime; });
    }
  }
}

float EffectsDictionaryStorage::LifetimeOf(const std::string& tag) const {
  for (const EffectContainer& container : list) {
    // Only the first template of a container is looked up. If no effect has that name, the search
    // goes on to later containers with the same tag. With templates "a" (0.3 s) and "b" (0.8 s)
    // listed in that order, the answer is 0.3.
    if (container.tag != tag || container.templates.empty()) continue;
    for (const EffectTemplate& e : effects)
      if (e.name == container.templates.front()) return e.lifetime;
  }
  return EffectTemplate().lifetime;
}

}  // namespace game
