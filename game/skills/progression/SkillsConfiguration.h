#pragma once
// The skill tree (configuration asset; the configuration field "SkillsConfiguration"): one
// SkillConfiguration per offered skill, and the tree's look for owned, buyable and locked
// skills and for the links between them.
//
// - SkillConfigurations(): the list in content order. A skill named twice is logged when
//   the list is set and only its first configuration counts.
// - GetSkillConfiguration(name): that skill's configuration, or null.
// - Colours default to white; backgrounds are sprite names.
//
// Content (every member may be left out; colours are [r, g, b(, a)]):
//   {"purchasedSkillColor": [1, 1, 1], ..., "availableSkillBackground": "skill_frame_open",
//    "skillIcons": [SkillConfiguration, ...]}

#include <map>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Color.h"
#include "game/skills/progression/SkillConfiguration.h"

namespace game {

class SkillsConfiguration {
 public:
  SkillsConfiguration() = default;

  const std::vector<SkillConfiguration>& SkillConfigurations() const { return _skillIcons; }
  // Replaces the list and refills the lookup.
  void SetSkillConfigurations(std::vector<SkillConfiguration> configurations);
  const SkillConfiguration* GetSkillConfiguration(SkillName name) const;

  const engine::Color& PurchasedSkillColor() const { return purchasedSkillColor; }
  const engine::Color& AvailableSkillColor() const { return availableSkillColor; }
  const engine::Color& UnavailableSkillColor() const { return unavailableSkillColor; }
  const std::string& PurchasedSkillBackground() const { return purchasedSkillBackground; }
  const std::string& AvailableSkillBackground() const { return availableSkillBackground; }
  const std::string& UnavailableSkillBackground() const { return unavailableSkillBackground; }
  const engine::Color& AvailableSkillLinkColor() const { return availableSkillLinkColor; }
  const engine::Color& UnavailableSkillLinkColor() const { return unavailableSkillLinkColor; }

  engine::Color purchasedSkillColor{1, 1, 1, 1};
  engine::Color availableSkillColor{1, 1, 1, 1};
  engine::Color unavailableSkillColor{1, 1, 1, 1};
  std::string purchasedSkillBackground;
  std::string availableSkillBackground;
  std::string unavailableSkillBackground;
  engine::Color availableSkillLinkColor{1, 1, 1, 1};
  engine::Color unavailableSkillLinkColor{1, 1, 1, 1};

  // Reads the content form above; all or nothing (on an error the reader holds it and this
  // object is unchanged).
  bool Read(engine::JsonReader& reader, const engine::Json& node);
  // The configuration field's content file; on an error logs it and keeps the old values.
  bool LoadContent(const std::string& path);

 private:
  std::vector<SkillConfiguration> _skillIcons;
  std::map<SkillName, std::size_t> _byName;  // index into _skillIcons of each name's first entry
};

}  // namespace game
