#pragma once
// The game's configuration: one field per settings object, each with its record type and its
// content file. The start-up makes the configuration list from it; code anywhere then reads a
// record with `ConfigData::Get<Settings>()` (game/foundation/config/ConfigData.h).
//
// Fields, in declaration order. Remote-configurable ones (remote key "v2_" + field name):
//   ConfigVersion       RemoteConfigVersion
//   ConversionConfig    LoyalPassSettings
//   gameSettings        Settings
//   LevelRewards        LevelRewardConfiguration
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
// The screens', meta, ads, skills, level and sound records, one block (remote: adsData,
// metaSettings):
//   adsData             AdsData
//   metaSettings        MetaOnLevelsDatabase
//   reviveScreenSettings      ReviveScreen::Settings
//   levelCompleteSettings     LevelCompleteScreen::Settings
//   cashSettings        CashSettings (a new player's start coins and gems)
//   activeSkillsSequence      ActiveSkillsUsageSequence (the hero's skill rules)
//   activeSkillsResources     SkillsResources (the HUD's skill button icons)
//   playerStats         LevelPumpingModel
//   LevelsGenerator     LevelsGeneratorConfig
//   SoundsDatabase      SoundsDatabase (clips resolved in the current engine's clip library)
// Record types of other areas join this list as they are built.
//
// Content: each field is read from `<folder>/<field name>.json` (comments allowed) with its
// record's field table, or with the record's own LoadContent(path) when it has one (records
// whose content names enumerations by text), all or nothing. A file that is missing or has
// an error logs one error naming the file, the JSON path and what was expected, and that
// field keeps its defaults. Two records keep their own files: activeSkillsSequence is the
// hero's skill rules (content/skills/activeSkillsSequence.json, the same objects the unit
// factory uses) and SoundsDatabase the sounds (content/sounds/sounds.json).

#include <functional>
#include <string>
#include <vector>

#include "game/assembly/UnitPreset.h"
#include "game/combat/FocusMultiplicationConfig.h"
#include "game/combat/UnitReactionSettings.h"
#include "game/foundation/config/ConfigEntry.h"
#include "game/foundation/config/DemoLevelSettings.h"
#include "game/foundation/config/GameLoadSettings.h"
#include "game/foundation/config/LoyalPassSettings.h"
#include "game/foundation/config/Settings.h"
#include "game/foundation/remote/RemoteConfigVersion.h"
#include "game/foundation/screens/IconsDictionary.h"
#include "game/foundation/sound/MainThemesSettings.h"
#include "game/foundation/sound/SoundsDatabase.h"
#include "game/levels/LevelRewardConfiguration.h"
#include "game/levels/LevelsGeneratorConfig.h"
#include "game/meta/CashSettings.h"
#include "game/meta/MetaOnLevelsDatabase.h"
#include "game/services/AdsData.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/SkillsResources.h"
#include "game/ui/LevelCompleteScreen.h"
#include "game/ui/ReviveScreen.h"
#include "game/units/LevelPumpingModel.h"
#include "game/skills/progression/SkillPricesConfiguration.h"
#include "game/skills/progression/SkillsConfiguration.h"
#include "game/skills/progression/UnitsSkillsDictionary.h"
#include "game/units/AttackPowerSettings.h"

namespace game {

class ConfigRecords {
 public:
  // One field of the configuration: its name, whether remote configuration may change it,
  // its (name, object) pair, and its content reader.
  struct Field {
    std::string name;
    bool remote = false;
    std::function<ConfigEntry(ConfigRecords&)> entry;
    std::function<bool(ConfigRecords&, const std::string& path)> load;
    bool ownFile = false;  // read from a content file of its own, not <folder>/<name>.json
  };

  ConfigRecords() = default;
  ConfigRecords(const ConfigRecords&) = delete;
  ConfigRecords& operator=(const ConfigRecords&) = delete;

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

  AdsData adsData;
  MetaOnLevelsDatabase metaSettings;
  ReviveScreen::Settings reviveScreenSettings;
  LevelCompleteScreen::Settings levelCompleteSettings;
  CashSettings cashSettings;
  ActiveSkillsUsageSequence activeSkillsSequence;
  SkillsResources activeSkillsResources;
  LevelPumpingModel playerStats;
  LevelsGeneratorConfig LevelsGenerator;
  game::SoundsDatabase SoundsDatabase;

  // Every field, in declaration order.
  static const std::vector<Field>& Fields();
  // (name, object) of every field, in declaration order: the configuration list.
  ConfigList AllFields();
  // Only the remote-configurable fields, in declaration order.
  ConfigList RemoteFields();

  // Reads every field's content file from `folder` (only the fields `wanted` accepts, when
  // given); true when all of them loaded.
  bool LoadContent(const std::string& folder, const std::function<bool(const std::string& field)>& wanted = {});
  // config/ under the content root.
  static std::string DefaultContentFolder();
};

}  // namespace game
