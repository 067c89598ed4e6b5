#pragma once
// The catalogue of pooled effects (resource "EffectsDictionary", content
// content/combat/EffectsDictionary.json):
//   "effects": the effect object templates the game registers: {"name", "lifetime" (seconds),
//              "particles" (a particle effect, pooled apart from the plain ones)};
//   "list":    {"tag", "templates": [template names]}: the effects shown under each tag.
// One tag may list several templates (the pool picks among them).

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"

namespace engine {
class TemplateRegistry;
}

namespace game {

struct EffectTemplate {
  std::string name;
  float lifetime = 0.5f;
  bool particles = false;

  static const engine::FieldTable<EffectTemplate>& JsonFields();
};

struct EffectContainer {
  std::string tag;
  std::vector<std::string> templates;

  static const engine::FieldTable<EffectContainer>& JsonFields();
};

struct EffectsDictionaryStorage {
  static constexpr const char* ResourceName = "EffectsDictionary";

  std::vector<EffectTemplate> effects;
  std::vector<EffectContainer> list;

  // Reads the catalogue (all or nothing; an error is logged with the file and the JSON path
  // and the catalogue stays as it was).
  bool Load(const std::string& path);
  // content/combat/EffectsDictionary.json of this build.
  static std::string DefaultContentPath();
  // Registers a builder for every entry of `effects` whose name is still free: an object with
  // an EffectPoolableElement (ParticlesPoolableEffect for particles) of that lifetime.
  void RegisterTemplates(engine::TemplateRegistry& registry) const;
  // The lifetime of the first effect listed under `tag`; the default lifetime when none is.
  float LifetimeOf(const std::string& tag) const;

  static const engine::FieldTable<EffectsDictionaryStorage>& JsonFields();
};

}  // namespace game
