#include "game/foundation/ConfigData.h"
#include "engine/core/BuildInfo.h"

#include <concepts>

#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/json/FieldTable.h"
#include "engine/prefs/DataDirectory.h"

namespace game {

namespace {

template <class M>
ConfigData::Field Entry(std::string name, M ConfigData::*member, bool remote) {
  ConfigData::Field f;
  f.name = name;
  f.remote = remote;
  f.entry = [name, member, remote](ConfigData& config) { return ConfigEntry::Of(name, config.*member, remote); };
  return f;
}

template <class M>
ConfigData::Field MakeField(std::string name, M ConfigData::*member, bool remote) {
  ConfigData::Field f = Entry(std::move(name), member, remote);
  f.load = [member](ConfigData& config, const std::string& path) {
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

// A field whose record keeps its own content file elsewhere (read by `load`; the folder's
// file name is not used).
template <class M>
ConfigData::Field OwnFileField(std::string name, M ConfigData::*member, std::function<bool(M&)> load) {
  ConfigData::Field f = Entry(std::move(name), member, false);
  f.load = [member, load](ConfigData& config, const std::string&) { return load(config.*member); };
  return f;
}

}  // namespace

const engine::FieldTable<ConfigData::LevelRewardConfiguration>& ConfigData::LevelRewardConfiguration::JsonFields() {
  static const auto table =
      engine::FieldTable<LevelRewardConfiguration>().Field("Rewards", &LevelRewardConfiguration::Rewards);
  return table;
}

const std::vector<ConfigData::Field>& ConfigData::Fields() {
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
      MakeField("adsData", &ConfigData::adsData, true),
      MakeField("metaSettings", &ConfigData::metaSettings, true),
      MakeField("reviveScreenSettings", &ConfigData::reviveScreenSettings, false),
      MakeField("levelCompleteSettings", &ConfigData::levelCompleteSettings, false),
      MakeField("cashSettings", &ConfigData::cashSettings, false),
      OwnFileField<ActiveSkillsUsageSequence>("activeSkillsSequence", &ConfigData::activeSkillsSequence,
                                              [](ActiveSkillsUsageSequence& rules) {
                                                rules = *ActiveSkillsUsageSequence::Default();
                                                return true;
                                              }),
      MakeField("activeSkillsResources", &ConfigData::activeSkillsResources, false),
      MakeField("playerStats", &ConfigData::playerStats, false),
      MakeField("LevelsGenerator", &ConfigData::LevelsGenerator, false),
      OwnFileField<game::SoundsDatabase>("SoundsDatabase", &ConfigData::SoundsDatabase,
                                         [](game::SoundsDatabase& sounds) {
                                           engine::Engine* engine = engine::Engine::Current();
                                           if (!engine) return false;
                                           sounds = SoundsDatabase::LoadFile(SoundsDatabase::DefaultPath(),
                                                                             engine::AudioModule::Of(*engine).Clips());
                                           return true;
                                         }),
  };
  return fields;
}

ConfigList ConfigData::AllFields() {
  ConfigList out;
  for (const Field& f : Fields()) out.push_back(f.entry(*this));
  return out;
}

ConfigList ConfigData::RemoteFields() {
  ConfigList out;
  for (const Field& f : Fields())
    if (f.remote) out.push_back(f.entry(*this));
  return out;
}

bool ConfigData::LoadContent(const std::string& folder, const std::function<bool(const std::string& field)>& wanted) {
  bool all = true;
  for (const Field& f : Fields()) {
    if (wanted && !wanted(f.name)) continue;
    if (!f.load(*this, engine::JoinPath(folder, f.name + ".json"))) all = false;
  }
  return all;
}

std::string ConfigData::DefaultContentFolder() { return std::string(engine::SourceContentDir()) + "/config"; }

std::nullptr_t ConfigData::NoProvider(const std::type_info& type, const std::string* name) {
  std::string what = FullTypeName(type);
  if (name) what += " named \"" + *name + "\"";
  engine::Debug::LogError("ConfigData::Get(" + what + ") before the configuration service exists");
  return nullptr;
}

}  // namespace game
