/*
 * Describes the configuration records in one static table and derives the full list, the remote
 * list and the loading from it. MakeField wraps each member pointer in functions that take the
 * ConfigData as an argument, so the table is bound to no instance and can serve several. Adding a
 * row to Fields is enough for a record to appear in the lists and be loaded.
 */
#include "game/foundation/ConfigData.h"
#include "engine/core/ContentRoot.h"
#include "game/foundation/ContentFiles.h"

#include <concepts>

#include "engine/core/Debug.h"
#include "engine/json/FieldTable.h"
#include "engine/prefs/DataDirectory.h"

namespace game {

namespace {

// The functions capture the name and the member pointer by value, so they stay usable after this
// call returns.
template <class M>
ConfigData::Field MakeField(std::string name, M ConfigData::*member, bool remote) {
  ConfigData::Field f;
  f.name = name;
  f.remote = remote;
  f.entry = [name, member, remote](ConfigData& config) { return ConfigEntry::Of(name, config.*member, remote); };
  f.load = [member](ConfigData& config, const std::string& path) {
    // Chosen at compile time: a record whose LoadContent takes a path and returns something
    // convertible to bool loads itself, and others are read as plain JSON. The branch not taken is
    // not instantiated, so a record without that method still compiles.
    if constexpr (requires(M& record) {
                    { record.LoadContent(path) } -> std::convertible_to<bool>;
                  }) {
      return (config.*member).LoadContent(path);
    } else {
      return engine::LoadJsonRecord(path, config.*member);
    }
  };
  return f;
}

}  // namespace

const engine::FieldTable<ConfigData::LevelRewardConfiguration>& ConfigData::LevelRewardConfiguration::JsonFields() {
  static const auto table =
      engine::FieldTable<LevelRewardConfiguration>().Field("Rewards", &LevelRewardConfiguration::Rewards);
  return table;
}

const std::vector<ConfigData::Field>& ConfigData::Fields() {
  // The name is also the file name: gameSettings is read from gameSettings.json in the content
  // folder. The last argument marks the record as remote, and the row order is the order of
  // listing and loading.
  static const std::vector<Field> fields = {
      MakeField("ConfigVersion", &ConfigData::ConfigVersion, true),
      MakeField("ConversionConfig", &ConfigData::ConversionConfig, true),
      MakeField("gameSettings", &ConfigData::gameSettings, true),
      MakeField("LevelRewards", &ConfigData::LevelRewards, true),
      MakeField("loadSettings", &ConfigData::loadSettings, false),
      MakeField("demoSettings", &ConfigData::demoSettings, false),
      MakeField("SceneIcons", &ConfigData::SceneIcons, false),
      MakeField("MusicSettings", &ConfigData::MusicSettings, false),
      MakeField("playerUnit", &ConfigData::playerUnit, false),
      MakeField("playerPower", &ConfigData::playerPower, false),
      MakeField("reactionSettings", &ConfigData::reactionSettings, false),
      MakeField("FocusMultiplicationConfig", &ConfigData::FocusMultiplicationConfig, false),
      MakeField("SkillsConfiguration", &ConfigData::SkillsConfiguration, false),
      MakeField("SkillDecoders", &ConfigData::SkillDecoders, false),
      MakeField("SkillPricesConfiguration", &ConfigData::SkillPricesConfiguration, true),
  };
  return fields;
}

ConfigList ConfigData::AllFields() {
  ConfigList out;
  for (const Field& f : Fields()) out.push_back(f.entry(*this));
  return out;
}

// Keeps the table order and skips rows not marked remote.
ConfigList ConfigData::RemoteFields() {
  ConfigList out;
  for (const Field& f : Fields())
    if (f.remote) out.push_back(f.entry(*this));
  return out;
}

bool ConfigData::LoadContent(const std::string& folder) {
  bool all = true;
  for (const Field& f : Fields()) {
    // A failed record only clears the result; the loop goes on, so the remaining records are still
    // loaded and false means at least one failed.
    if (!f.load(*this, engine::JoinPath(folder, f.name + ".json"))) all = false;
  }
  return all;
}

std::string ConfigData::DefaultContentFolder() { return engine::ContentPath(ContentFiles::Config); }

// The nullptr_t result converts to whatever pointer type a caller has to return, so one function
// serves all record types. A null name means the request gave none, and the message then holds
// only the type.
std::nullptr_t ConfigData::NoProvider(const std::type_info& type, const std::string* name) {
  std::string what = FullTypeName(type);
  if (name) what += " named \"" + *name + "\"";
  engine::Debug::LogError("ConfigData::Get(" + what + ") before the configuration service exists");
  return nullptr;
}

}  // namespace game
