#pragma once
// The game's configuration: one field per settings object, each with its record type and its
// content file. Code anywhere reads `ConfigData::Get<Settings>()`; the game states reach the
// same store through their configuration provider. Remote configuration changes these objects
// in place, so a later lookup sees the remote values.
//
// Fields, in declaration order. Remote-configurable ones (remote key "v2_" + field name):
//   ConfigVersion       RemoteConfigVersion
//   ConversionConfig    LoyalPassSettings
//   gameSettings        Settings
//   LevelRewards        ConfigData::LevelRewardConfiguration
// Others:
//   loadSettings        GameLoadSettings
//   demoSettings        DemoLevelSettings
//   SceneIcons          IconsDictionary
//   MusicSettings       MainThemesSettings
//   playerUnit          UnitPreset
//   playerPower         AttackPowerSettings
//   reactionSettings    UnitReactionSettings
//   FocusMultiplicationConfig  FocusMultiplicationConfig
//   SkillsConfiguration SkillsConfiguration (the skill tree)
//   SkillDecoders       UnitsSkillsDictionary (the hero's skill models per skin)
// Remote-configurable, declared after the others:
//   SkillPricesConfiguration  SkillPricesConfiguration
// Record types of other areas join this list as they are built.
//
// Content: each field is read from `<folder>/<field name>.json` (comments allowed) with its
// record's field table, or with the record's own LoadContent(path) when it has one (records
// whose content names enumerations by text), all or nothing. A file that is missing or has
// an error logs one error naming the file, the JSON path and what was expected, and that
// field keeps its defaults.
//
// Lookups: Get<T>() is the first field whose object is exactly of type T (a base class finds
// nothing); a second field of the same type is reachable only by name, Get<T>(name). Both ask
// the static providerService, which the configuration service sets when it is constructed;
// before that, and for a lookup that finds nothing, they log an error and return null.

#include <functional>
#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "game/combat/AttackPowerSettings.h"
#include "game/combat/FocusMultiplicationConfig.h"
#include "game/combat/UnitReactionSettings.h"
#include "game/units/UnitPreset.h"
#include "game/foundation/ConfigEntry.h"
#include "game/foundation/DemoLevelSettings.h"
#include "game/foundation/GameLoadSettings.h"
#include "game/foundation/IConfigProviderService.h"
#include "game/foundation/IconsDictionary.h"
#include "game/foundation/LoyalPassSettings.h"
#include "game/foundation/MainThemesSettings.h"
#include "game/foundation/RemoteConfigVersion.h"
#include "game/foundation/Settings.h"
#include "game/foundation/TunableSettings.h"
#include "game/foundation/TypeName.h"
#include "game/skills/progression/SkillPricesConfiguration.h"
#include "game/skills/progression/SkillsConfiguration.h"
#include "game/skills/progression/UnitsSkillsDictionary.h"

namespace game {

class IntResourcesService;

class ConfigData {
 public:
  // The reward of each level from level 2 on; the last entry serves every later level.
  struct LevelRewardConfiguration : TunableSettings<LevelRewardConfiguration> {
    std::vector<int> Rewards;

    static const engine::FieldTable<LevelRewardConfiguration>& JsonFields();
  };

  // One field of the configuration: its name, whether remote configuration may change it,
  // its (name, object) pair, and its content reader.
  struct Field {
    std::string name;
    bool remote = false;
    std::function<ConfigEntry(ConfigData&)> entry;
    std::function<bool(ConfigData&, const std::string& path)> load;
  };

  ConfigData() = default;
  ConfigData(const ConfigData&) = delete;
  ConfigData& operator=(const ConfigData&) = delete;

  RemoteConfigVersion ConfigVersion;
  LoyalPassSettings ConversionConfig;
  Settings gameSettings;
  LevelRewardConfiguration LevelRewards;

  GameLoadSettings loadSettings;
  DemoLevelSettings demoSettings;
  IconsDictionary SceneIcons;
  MainThemesSettings MusicSettings;
  UnitPreset playerUnit;
  AttackPowerSettings playerPower;
  UnitReactionSettings reactionSettings;
  game::FocusMultiplicationConfig FocusMultiplicationConfig;
  game::SkillsConfiguration SkillsConfiguration;
  UnitsSkillsDictionary SkillDecoders;
  game::SkillPricesConfiguration SkillPricesConfiguration;

  // Set when the configuration service is constructed (ConfigProviderService).
  static inline IConfigProviderService* providerService = nullptr;
  // The global resource store; set with the configuration service.
  static inline IntResourcesService* Resources = nullptr;

  // Every field, in declaration order.
  static const std::vector<Field>& Fields();
  // (name, object) of every field, in declaration order: the configuration list.
  ConfigList AllFields();
  // Only the remote-configurable fields, in declaration order.
  ConfigList RemoteFields();

  // Reads every field's content file from `folder`; true when all of them loaded.
  bool LoadContent(const std::string& folder);
  // config/ under the content root.
  static std::string DefaultContentFolder();

  template <class T>
  static T* Get() {
    if (!providerService) return NoProvider(typeid(T), nullptr);
    return providerService->Get<T>();
  }
  template <class T>
  static T* Get(const std::string& name) {
    if (!providerService) return NoProvider(typeid(T), &name);
    return providerService->Get<T>(name);
  }
  // The record, or (when the lookup finds nothing, which is logged) a default-constructed T.
  template <class T>
  static const T& GetOrDefault() {
    if (T* found = Get<T>()) return *found;
    return Fallback<T>();
  }
  template <class T>
  static const T& GetOrDefault(const std::string& name) {
    if (T* found = Get<T>(name)) return *found;
    return Fallback<T>();
  }

 private:
  static std::nullptr_t NoProvider(const std::type_info& type, const std::string* name);
  template <class T>
  static const T& Fallback() {
    static const T fallback{};
    return fallback;
  }
};

}  // namespace game
