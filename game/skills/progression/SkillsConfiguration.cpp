/*
 * Loads the skill tree's look and its skills, and finds a skill's configuration by name. Read
 * fills a fresh object and a separate skill list, then commits both once nothing can fail any
 * more. SetSkillConfigurations builds the name lookup, so the list has to be replaced through it
 * for the two to agree.
 */
#include "game/skills/progression/SkillsConfiguration.h"

#include "engine/core/Debug.h"
#include "game/skills/progression/SkillsContentJson.h"

namespace game {

void SkillsConfiguration::SetSkillConfigurations(std::vector<SkillConfiguration> configurations) {
  _skillIcons = std::move(configurations);
  _byName.clear();
  for (std::size_t i = 0; i < _skillIcons.size(); ++i) {
    // emplace leaves an existing key alone, which is what makes the first configuration count. The
    // later one stays in the list but cannot be found by name.
    if (!_byName.emplace(_skillIcons[i].Name, i).second)
      engine::Debug::LogWarning("SkillsConfiguration: the skill " + SkillNameText(_skillIcons[i].Name) +
                                " is configured twice; its first configuration counts");
  }
}

// The pointer leads into the stored list and is good only until that list is replaced.
const SkillConfiguration* SkillsConfiguration::GetSkillConfiguration(SkillName name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : &_skillIcons[it->second];
}

bool SkillsConfiguration::Read(engine::JsonReader& reader, const engine::Json& node) {
  if (!node.is_object()) return reader.Fail("an object", &node);
  // Starting from defaults means a member missing from the content goes back to its default rather
  // than keeping this object's old value.
  SkillsConfiguration read;
  using skills_json::ReadOptional;
  if (!ReadOptional(reader, node, "purchasedSkillColor", read.purchasedSkillColor) ||
      !ReadOptional(reader, node, "availableSkillColor", read.availableSkillColor) ||
      !ReadOptional(reader, node, "unavailableSkillColor", read.unavailableSkillColor) ||
      !ReadOptional(reader, node, "purchasedSkillBackground", read.purchasedSkillBackground) ||
      !ReadOptional(reader, node, "availableSkillBackground", read.availableSkillBackground) ||
      !ReadOptional(reader, node, "unavailableSkillBackground", read.unavailableSkillBackground) ||
      !ReadOptional(reader, node, "availableSkillLinkColor", read.availableSkillLinkColor) ||
      !ReadOptional(reader, node, "unavailableSkillLinkColor", read.unavailableSkillLinkColor))
    return false;
  std::vector<SkillConfiguration> configurations;
  if (!skills_json::ReadRecordList<SkillConfiguration>(reader, node, "skillIcons", configurations,
                                                       SkillConfiguration::Read))
    return false;
  *this = std::move(read);
  // Must follow the assignment, which overwrites the list and the lookup with the empty ones of
  // `read`.
  SetSkillConfigurations(std::move(configurations));
  return true;
}

bool SkillsConfiguration::LoadContent(const std::string& path) {
  return skills_json::LoadContentFile(
      path, [this](engine::JsonReader& reader, const engine::Json& root) { return Read(reader, root); });
}

}  // namespace game
