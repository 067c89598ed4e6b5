/*
 * Describes every configuration record in one static table: its name, whether it is remote, how to
 * make an entry for it and how to load it. AllFields, RemoteFields and LoadContent are walks over
 * that table, so one new row is enough for a record to take part in them. The rows hold member
 * pointers and not records, so a single table serves every ConfigRecords object, and each row's
 * functions are passed the object to work on.
 */
#include "game/shell/ConfigRecords.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

#include <concepts>

#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/json/FieldTable.h"
#include "engine/prefs/DataDirectory.h"

namespace game {

namespace {

// Fills in what both kinds of row share. It leaves `load` empty, so the maker that calls it has to
// set one: LoadContent calls `load` without checking, and an empty std::function throws when
// called.
template <class M>
ConfigRecords::Field Entry(std::string name, M ConfigRecords::*member, bool remote) {
  ConfigRecords::Field f;
  f.name = name;
  f.remote = remote;
  f.entry = [name, member, remote](ConfigRecords& config) { return ConfigEntry::Of(name, config.*member, remote); };
  return f;
}

template <class M>
ConfigRecords::Field MakeField(std::string name, M ConfigRecords::*member, bool remote) {
  ConfigRecords::Field f = Entry(std::move(name), member, remote);
  f.load = [member](ConfigRecords& config, const std::string& path) {
    // The loader is chosen at compile time. A record with a LoadContent(path) whose result
    // converts to bool reads itself, and any other type goes through LoadJsonRecord. Changing that
    // method's signature can therefore switch a record to the generic reader without a compile
    // error here.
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
ConfigRecords::Field OwnFileField(std::string name, M ConfigRecords::*member, std::function<bool(M&)> load) {
  // Rows of this kind are passed as not remote, so RemoteFields leaves them out.
  ConfigRecords::Field f = Entry(std::move(name), member, false);
  f.load = [member, load](ConfigRecords& config, const std::string&) { return load(config.*member); };
  f.ownFile = true;
  return f;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. Its order is also the order of the lists and of loading.
const std::vector<ConfigRecords::Field>& ConfigRecords::Fields() {
  // A row's name serves both as the entry's name and as the stem of its content file, so renaming
  // a row means renaming its file too: "gameSettings" is read from gameSettings.json.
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
      MakeField("adsData", &ConfigRecords::adsData, true),
      MakeField("metaSettings", &ConfigRecords::metaSettings, true),
      MakeField("reviveScreenSettings", &ConfigRecords::reviveScreenSettings, false),
      MakeField("levelCompleteSettings", &ConfigRecords::levelCompleteSettings, false),
      MakeField("cashSettings", &ConfigRecords::cashSettings, false),
      OwnFileField<ActiveSkillsUsageSequence>("activeSkillsSequence", &ConfigRecords::activeSkillsSequence,
                                              [](ActiveSkillsUsageSequence& rules) {
                                                // Assigns from the object Default points to, so the
                                                // record holds its own value. This row does not
                                                // report failure.
                                                rules = *ActiveSkillsUsageSequence::Default();
                                                return true;
                                              }),
      MakeField("activeSkillsResources", &ConfigRecords::activeSkillsResources, false),
      MakeField("playerStats", &ConfigRecords::playerStats, false),
      MakeField("LevelsGenerator", &ConfigRecords::LevelsGenerator, false),
      OwnFileField<game::SoundsDatabase>("SoundsDatabase", &ConfigRecords::SoundsDatabase,
                                         [](game::SoundsDatabase& sounds) {
                                           engine::Engine* engine = engine::Engine::Current();
                                           // The sounds are loaded against the audio module's
                                           // clips, which belong to an engine. With no current
                                           // engine this row fails and the record keeps what it
                                           // had.
                                           if (!engine) return false;
                                           sounds = SoundsDatabase::LoadFile(SoundsDatabase::DefaultPath(),
                                                                             engine::AudioModule::Of(*engine).Clips());
                                           return true;
                                         }),
  };
  return fields;
}

// The list is built anew on each call, with entries made for this object.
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

// Loads the chosen records into this object and answers whether all of them succeeded. One failure
// does not stop the walk, so after a false answer the other records may still have been loaded.
bool ConfigRecords::LoadContent(const std::string& folder,
                                const std::function<bool(const std::string& field)>& wanted) {
  bool all = true;
  for (const Field& f : Fields()) {
    // An empty `wanted` selects every field. A field it refuses keeps its present values and does
    // not count as a failure.
    if (wanted && !wanted(f.name)) continue;
    // Rows with their own file are given a path as well, and ignore it.
    if (!f.load(*this, engine::JoinPath(folder, f.name + ".json"))) all = false;
  }
  return all;
}

std::string ConfigRecords::DefaultContentFolder() { return engine::ContentPath(ContentFiles::Config); }

}  // namespace game
