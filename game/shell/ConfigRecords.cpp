#include "game/shell/ConfigRecords.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

#include <concepts>

#include "engine/core/Debug.h"
#include "engine/json/FieldTable.h"
#include "engine/prefs/DataDirectory.h"

namespace game {

namespace {

template <class M>
ConfigRecords::Field MakeField(std::string name, M ConfigRecords::*member, bool remote) {
  ConfigRecords::Field f;
  f.name = name;
  f.remote = remote;
  f.entry = [name, member, remote](ConfigRecords& config) { return ConfigEntry::Of(name, config.*member, remote); };
  f.load = [member](ConfigRecords& config, const std::string& path) {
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

const std::vector<ConfigRecords::Field>& ConfigRecords::Fields() {
  static const std::vector<Field> fields = {
      MakeField("ConfigVersion", &ConfigRecords::ConfigVersion, true),
      MakeField("ConversionConfig", &ConfigRecords::ConversionConfig, true),
      MakeField("gameSettings", &ConfigRecords::gameSettings, true),
      MakeField("LevelRewards", &ConfigRecords::LevelRewards, true),
      MakeField("loadSettings", &ConfigRecords::loadSettings, false),
      MakeField("demoSettings", &ConfigRecords::demoSettings, false),
      MakeField("SceneIcons", &ConfigRecords::SceneIcons, false),
      MakeField("MusicSettings", &ConfigRecords::MusicSettings, false),
      MakeField("playerUnit", &ConfigRecords::playerUnit, false),
      MakeField("playerPower", &ConfigRecords::playerPower, false),
      MakeField("reactionSettings", &ConfigRecords::reactionSettings, false),
      MakeField("FocusMultiplicationConfig", &ConfigRecords::FocusMultiplicationConfig, false),
      MakeField("SkillsConfiguration", &ConfigRecords::SkillsConfiguration, false),
      MakeField("SkillDecoders", &ConfigRecords::SkillDecoders, false),
      MakeField("SkillPricesConfiguration", &ConfigRecords::SkillPricesConfiguration, true),
  };
  return fields;
}

ConfigList ConfigRecords::AllFields() {
  ConfigList out;
  for (const Field& f : Fields()) out.push_back(f.entry(*this));
  return out;
}

ConfigList ConfigRecords::RemoteFields() {
  ConfigList out;
  for (const Field& f : Fields())
    if (f.remote) out.push_back(f.entry(*this));
  return out;
}

bool ConfigRecords::LoadContent(const std::string& folder) {
  bool all = true;
  for (const Field& f : Fields()) {
    if (!f.load(*this, engine::JoinPath(folder, f.name + ".json"))) all = false;
  }
  return all;
}

std::string ConfigRecords::DefaultContentFolder() { return engine::ContentPath(ContentFiles::Config); }

}  // namespace game
