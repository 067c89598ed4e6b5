// The configuration's records: content loading, the field list and the lookups over it.

#include "game/shell/ConfigRecords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <fstream>

#include "engine/audio/AudioModule.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/ConfigProviderService.h"
#include "game/foundation/config/SaveLoadConfigService.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::LogType;
using game::ConfigData;
using game::ConfigEntry;
using game::ConfigList;
using game::ConfigRecords;

// The world is a member, so it exists before the constructor body loads the clips into its engine,
// and both are ready when a test body starts.
class ConfigRecordsTest : public ::testing::Test {
 protected:
  // The sounds of the configuration name clips of the engine's library.
  ConfigRecordsTest() { engine::AudioModule::Of(w.engine()).Clips().LoadFile(engine::ContentPath(game::ContentFiles::Clips)); }
  testing_support::TestWorld w;
};

TEST_F(ConfigRecordsTest, ShippedContentLoadsCleanlyAndKeepsTheDocumentedDefaults) {
  ConfigRecords config;
  ASSERT_TRUE(config.LoadContent(ConfigRecords::DefaultContentFolder()));
  // Warnings count as well as errors, so a content file that loads but logs a complaint fails
  // here.
  EXPECT_EQ(w.log().Count(LogType::Error) + w.log().Count(LogType::Warning), 0);

  game::Settings defaults;
  // The shipped gameSettings must equal the defaults in the code. Whoever changes one has to
  // change the other.
  EXPECT_EQ(config.gameSettings.GetSettings(), defaults.GetSettings());
  EXPECT_EQ(config.ConfigVersion.Version, "2.0.0");
  EXPECT_EQ(config.ConversionConfig.conversionLevel, 5);
  EXPECT_FALSE(config.LevelRewards.Rewards.empty());
  EXPECT_FALSE(config.loadSettings.gameScene.Scene.empty());
  EXPECT_FALSE(config.loadSettings.preloaderScene.Scene.empty());
  EXPECT_GT(config.demoSettings.levelRange.x, config.demoSettings.levelRange.y);  // larger x first
  EXPECT_FALSE(config.MusicSettings.MainTheme.empty());
  // An unknown name gets the default sprite.
  EXPECT_EQ(config.SceneIcons.Get("no such scene"), config.SceneIcons.DefaultSprite);
  // The screens', meta, ads, level, skill and sound records read their content too.
  EXPECT_GT(config.cashSettings.softCoins, 0);
  EXPECT_EQ(config.reviveScreenSettings.showScreenDelay, 1.5f);
  EXPECT_EQ(config.levelCompleteSettings.showNexLevelDelay, 3.0f);
  EXPECT_EQ(config.adsData.InterstitialDelay, 30);
  EXPECT_GE(config.LevelsGenerator.Levels.levels.size(), 30u);
  EXPECT_FALSE(config.LevelsGenerator.BaseAvailableUnits.Units.empty());
  EXPECT_FALSE(config.playerStats.statsForEachLevel.empty());
  // An icon for every skill family the hero can own (each family gets its button).
  std::set<std::string> withIcon;
  for (const game::SkillResource& resource : config.activeSkillsResources.resourcesList) {
    // A missing model is reported with its icon, and the loop goes on so that one run shows all of
    // them. The check below keeps the null from being dereferenced.
    EXPECT_NE(resource.model, nullptr) << resource.icon;
    if (resource.model) withIcon.insert(resource.model->skillFamily);
  }
  ASSERT_FALSE(config.activeSkillsSequence.skillsExecutionOrderByFamily.empty());
  for (const auto& family : config.activeSkillsSequence.skillsExecutionOrderByFamily)
    EXPECT_EQ(withIcon.count(family.skillFamily), 1u) << family.skillFamily << " has no icon";
  EXPECT_NE(config.activeSkillsSequence.GetSequence("Attack"), nullptr);
  EXPECT_FALSE(config.SoundsDatabase.Sounds.empty());
}

// Starts from a full copy of the shipped content, then spoils one file and deletes another. Any
// error beyond those two would therefore come from the loading itself.
TEST_F(ConfigRecordsTest, AContentErrorNamesFileAndPathAndThatFieldKeepsItsDefaults) {
  prefs_test::TempDir dir;
  for (const auto& field : ConfigRecords::Fields()) {
    std::ifstream in(ConfigRecords::DefaultContentFolder() + "/" + field.name + ".json");
    std::ofstream(dir.File(field.name + ".json")) << in.rdbuf();
  }
  // Opening the stream empties the copied file, and the temporary closes at the end of the
  // statement, so the text is on disk before the load. The runDelay is valid and only
  // showBannerOnLevel has the wrong type.
  std::ofstream(dir.File("gameSettings.json")) << R"({"runDelay": 9, "showBannerOnLevel": "three"})";
  std::remove(dir.File("MusicSettings.json").c_str());

  ConfigRecords config;
  EXPECT_FALSE(config.LoadContent(dir.path()));
  EXPECT_TRUE(w.log().Contains(LogType::Error, dir.File("gameSettings.json") +
                                                   ": $.showBannerOnLevel: expected a number, found a string"));
  EXPECT_TRUE(w.log().Contains(LogType::Error, dir.File("MusicSettings.json")));
  // One error for each faulty file: neither the spoiled nor the missing one stops the load or is
  // reported twice.
  EXPECT_EQ(w.log().Count(LogType::Error), 2);
  // The valid 9 from the file is thrown away together with the bad value beside it.
  EXPECT_EQ(config.gameSettings.runDelay, 2.0f);  // all or nothing
  EXPECT_EQ(config.MusicSettings.MainTheme, "");
  EXPECT_EQ(config.ConversionConfig.conversionLevel, 5);
  EXPECT_FALSE(config.loadSettings.gameScene.Scene.empty());  // the other files still loaded
}

// A field counts as remote when it can be tuned: each remote entry has a tunable, and
// loadSettings, which is not in the remote list, has null there.
TEST_F(ConfigRecordsTest, FieldListIsInDeclarationOrderWithTheRemoteOnesMarked) {
  ConfigRecords config;
  std::vector<std::string> remote;
  for (const ConfigEntry& e : config.RemoteFields()) {
    remote.push_back(e.name);
    EXPECT_NE(e.tunable, nullptr) << e.name;
  }
  EXPECT_EQ(remote, (std::vector<std::string>{"ConfigVersion", "ConversionConfig", "gameSettings", "LevelRewards",
                                               "SkillPricesConfiguration", "adsData", "metaSettings"}));
  ConfigList all = config.AllFields();
  ASSERT_EQ(all.size(), ConfigRecords::Fields().size());
  // The entry points at the member of this very config and not at a copy. The indices 2 and 4
  // follow the declaration order, so a field added before them shifts these checks.
  EXPECT_EQ(all[2].object, &config.gameSettings);
  EXPECT_EQ(all[4].name, "loadSettings");
  EXPECT_EQ(all[4].tunable, nullptr);
}

TEST_F(ConfigRecordsTest, TheStaticsAreSetWhenTheConfigurationServiceIsMade) {
  EXPECT_EQ(ConfigData::providerService, nullptr);
  // Asking too early gives null and logs an error instead of crashing.
  EXPECT_EQ(ConfigData::Get<game::Settings>(), nullptr);
  EXPECT_TRUE(w.log().Contains(LogType::Error, "before the configuration service exists"));
  ConfigRecords config;
  {
    // The store is declared before the provider that is built from it, so it is destroyed after
    // it. The content is never loaded here, because only the addresses of the records matter.
    game::SaveLoadConfigService store(config.AllFields());
    game::ConfigProviderService provider(store);
    EXPECT_EQ(ConfigData::providerService, &provider);
    EXPECT_EQ(ConfigData::Get<game::Settings>(), &config.gameSettings);
    EXPECT_EQ(ConfigData::Get<game::LevelRewardConfiguration>(), &config.LevelRewards);
    // This lookup passes the field's name along with its type.
    EXPECT_EQ(ConfigData::Get<game::MainThemesSettings>("MusicSettings"), &config.MusicSettings);
  }
  // The end of the block destroyed the provider, and that must reset the static pointer, or later
  // lookups would go through a dead object.
  EXPECT_EQ(ConfigData::providerService, nullptr);
}

}  // namespace
