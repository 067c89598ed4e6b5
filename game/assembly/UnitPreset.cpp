#include "game/assembly/UnitPreset.h"
#include "engine/core/BuildInfo.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/text/Format.h"
#include "game/skills/ActiveSkillsUsageSequence.h"

namespace game {

bool UnitPreset::ParseData(const std::string& data) {
  std::string error;
  if (engine::ParseJson(data, &error)) return true;
  engine::Debug::LogWarning(engine::Format("Error while parse remote data in {0} {1}", "UnitPreset", error));
  return false;
}

std::string UnitPreset::ContentPath(const std::string& name) {
  return std::string(engine::SourceContentDir()) + "/units/presets/" + name + ".json";
}

bool UnitPreset::LoadContent(const std::string& path) {
  if (!engine::LoadJsonRecord(path, *this)) return false;
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  const engine::Json* skillsNode = json ? engine::JsonReader::Member(*json, "skills") : nullptr;
  skills = SkillsList{};
  if (!skillsNode || skillsNode->is_null()) return true;
  const engine::Json* active = engine::JsonReader::Member(*skillsNode, "activeSkills");
  if (!active || active->is_null()) return true;
  engine::JsonReader reader(path);
  if (!active->is_array()) {
    auto scope = reader.EnterMember("skills");
    auto inner = reader.EnterMember("activeSkills");
    reader.Fail("an array of loadout entries", active);
    engine::Debug::LogError(reader.Error()->Text());
    return false;
  }
  static const auto resolve = ActiveSkillsUsageSequence::ModelFiles(std::string(engine::SourceContentDir()) + "/skills");
  bool all = true;
  for (std::size_t i = 0; i < active->size(); ++i) {
    const engine::Json& entry = (*active)[i];
    engine::JsonReader entryReader(path);
    auto s1 = entryReader.EnterMember("skills");
    auto s2 = entryReader.EnterMember("activeSkills");
    auto s3 = entryReader.EnterIndex(i);
    ActiveSkillContainer container;
    std::string model;
    bool ok = entry.is_object();
    if (!ok) entryReader.Fail("a loadout entry object", &entry);
    const auto number = [&](const char* name, auto& out) {
      const engine::Json* v = engine::JsonReader::Member(entry, name);
      if (!ok || !v || v->is_null()) return;
      auto scope = entryReader.EnterMember(name);
      ok = entryReader.Read(v, out);
    };
    number("cooldown", container.cooldown);
    number("cooldownInAttacksSeries", container.cooldownInAttacksSeries);
    number("attackSeriesCount", container.attackSeriesCount);
    number("breakPriority", container.breakPriority);
    number("globalAttackPriority", container.globalAttackPriority);
    number("family", container.family);
    number("skillModel", model);
    if (ok && !model.empty()) {
      container.skillModel = resolve(model);
      if (!container.skillModel) {
        auto scope = entryReader.EnterMember("skillModel");
        ok = entryReader.Fail("the name of a skill model file of content/skills", engine::JsonReader::Member(entry, "skillModel"));
      }
    }
    if (!ok) {
      engine::Debug::LogError(entryReader.Error() ? entryReader.Error()->Text() : path + ": bad loadout entry");
      all = false;
      continue;
    }
    skills.activeSkills.push_back(std::move(container));
  }
  return all;
}

UnitPreset UnitPreset::Load(const std::string& name) {
  UnitPreset preset;
  preset.LoadContent(ContentPath(name));
  preset.name = name;
  return preset;
}

const engine::FieldTable<UnitPreset>& UnitPreset::JsonFields() {
  static const auto table = engine::FieldTable<UnitPreset>()
                                .Field("key", &UnitPreset::key)
                                .Field("unitName", &UnitPreset::unitName)
                                .Field("objectTemplate", &UnitPreset::objectTemplate)
                                .Field("unitType", &UnitPreset::unitType)
                                .Field("isBoss", &UnitPreset::isBoss)
                                .Field("idleStyle", &UnitPreset::idleStyle)
                                .Field("idleSpecial", &UnitPreset::idleSpecial)
                                .Field("moveStyle", &UnitPreset::moveStyle)
                                .Field("skinSize", &UnitPreset::skinSize)
                                .Field("movement", &UnitPreset::movement)
                                .Field("stats", &UnitPreset::stats)
                                .Field("skin", &UnitPreset::skin)
                                .Field("changableStats", &UnitPreset::changableStats)
                                .Field("behaviour", &UnitPreset::behaviour);
  return table;
}

}  // namespace game
