#include "game/foundation/config/ConfigData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/foundation/config/ConfigProviderService.h"
#include "game/foundation/time/DateAndTime.h"
#include "game/foundation/config/PlatformType.h"
#include "game/foundation/config/SaveLoadConfigService.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::LogType;
using game::ConfigData;
using game::ConfigEntry;
using game::ConfigList;

// Two screens' settings of one type, as the case screens have.
struct CaseSettings : game::TunableSettings<CaseSettings> {
  int price = 0;
  static const engine::FieldTable<CaseSettings>& JsonFields() {
    static const auto table = engine::FieldTable<CaseSettings>().Field("price", &CaseSettings::price);
    return table;
  }
};
struct SpecialCaseSettings : CaseSettings {};

class ConfigDataTest : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
};

TEST_F(ConfigDataTest, ShippedContentLoadsCleanlyAndKeepsTheDocumentedDefaults) {
  ConfigData config;
  ASSERT_TRUE(config.LoadContent(ConfigData::DefaultContentFolder()));
  EXPECT_EQ(w.log().Count(LogType::Error) + w.log().Count(LogType::Warning), 0);

  game::Settings defaults;
  EXPECT_EQ(config.gameSettings.GetSettings(), defaults.GetSettings());
  EXPECT_EQ(config.ConfigVersion.Version, "2.0.0");
  EXPECT_EQ(config.ConversionConfig.conversionLevel, 5);
  EXPECT_FALSE(config.LevelRewards.Rewards.empty());
  EXPECT_FALSE(config.loadSettings.gameScene.Scene.empty());
  EXPECT_FALSE(config.loadSettings.preloaderScene.Scene.empty());
  EXPECT_GT(config.demoSettings.levelRange.x, config.demoSettings.levelRange.y);  // larger x first
  EXPECT_FALSE(config.MusicSettings.MainTheme.empty());
  EXPECT_EQ(config.SceneIcons.Get("no such scene"), config.SceneIcons.DefaultSprite);
}

TEST_F(ConfigDataTest, AContentErrorNamesFileAndPathAndThatFieldKeepsItsDefaults) {
  prefs_test::TempDir dir;
  for (const auto& field : ConfigData::Fields()) {
    std::ifstream in(ConfigData::DefaultContentFolder() + "/" + field.name + ".json");
    std::ofstream(dir.File(field.name + ".json")) << in.rdbuf();
  }
  std::ofstream(dir.File("gameSettings.json")) << R"({"runDelay": 9, "showBannerOnLevel": "three"})";
  std::remove(dir.File("MusicSettings.json").c_str());

  ConfigData config;
  EXPECT_FALSE(config.LoadContent(dir.path()));
  EXPECT_TRUE(w.log().Contains(LogType::Error, dir.File("gameSettings.json") +
                                                   ": $.showBannerOnLevel: expected a number, found a string"));
  EXPECT_TRUE(w.log().Contains(LogType::Error, dir.File("MusicSettings.json")));
  EXPECT_EQ(w.log().Count(LogType::Error), 2);
  EXPECT_EQ(config.gameSettings.runDelay, 2.0f);  // all or nothing
  EXPECT_EQ(config.MusicSettings.MainTheme, "");
  EXPECT_EQ(config.ConversionConfig.conversionLevel, 5);
  EXPECT_FALSE(config.loadSettings.gameScene.Scene.empty());  // the other files still loaded
}

TEST_F(ConfigDataTest, FieldListIsInDeclarationOrderWithTheRemoteOnesMarked) {
  ConfigData config;
  std::vector<std::string> remote;
  for (const ConfigEntry& e : config.RemoteFields()) {
    remote.push_back(e.name);
    EXPECT_NE(e.tunable, nullptr) << e.name;
  }
  EXPECT_EQ(remote, (std::vector<std::string>{"ConfigVersion", "ConversionConfig", "gameSettings", "LevelRewards",
                                               "SkillPricesConfiguration"}));
  ConfigList all = config.AllFields();
  ASSERT_EQ(all.size(), ConfigData::Fields().size());
  EXPECT_EQ(all[2].object, &config.gameSettings);
  EXPECT_EQ(all[4].name, "loadSettings");
  EXPECT_EQ(all[4].tunable, nullptr);
}

TEST_F(ConfigDataTest, LookupsMatchExactTypesAndReturnTheObjectItself) {
  CaseSettings caseSettings, bossCaseSettings;
  SpecialCaseSettings special;
  game::Settings settings;
  ConfigEntry empty;  // an entry without an object never matches
  empty.name = "caseSettings";
  game::SaveLoadConfigService store({empty, ConfigEntry::Of("specialCase", special), ConfigEntry::Of("caseSettings", caseSettings),
                                     ConfigEntry::Of("bossCaseSettings", bossCaseSettings),
                                     ConfigEntry::Of("gameSettings", settings)});
  game::ConfigProviderService provider(store);

  EXPECT_EQ(ConfigData::Get<CaseSettings>(), &caseSettings);  // the subclass object does not match
  EXPECT_EQ(ConfigData::Get<CaseSettings>("bossCaseSettings"), &bossCaseSettings);
  EXPECT_EQ(ConfigData::Get<SpecialCaseSettings>(), &special);
  EXPECT_EQ(ConfigData::Get<game::Settings>(), &settings);
  EXPECT_EQ(w.log().Count(LogType::Error), 0);

  settings.runDelay = 7;  // as remote configuration does
  EXPECT_EQ(ConfigData::Get<game::Settings>()->runDelay, 7.0f);

  EXPECT_EQ(ConfigData::Get<game::TunableSettings<CaseSettings>>(), nullptr);  // a base class finds nothing
  EXPECT_EQ(ConfigData::Get<game::ITunableSettings>(), nullptr);
  EXPECT_EQ(ConfigData::Get<CaseSettings>("nope"), nullptr);
  EXPECT_TRUE(w.log().Contains(LogType::Error, "no record of type (anonymous namespace)::CaseSettings named \"nope\""));
  EXPECT_EQ(w.log().Count(LogType::Error), 3);
  EXPECT_EQ(ConfigData::GetOrDefault<CaseSettings>("nope").price, 0);
}

TEST_F(ConfigDataTest, SaveReplacesTheMatchingEntryAndAppends) {
  CaseSettings a, b, c;
  game::SaveLoadConfigService store({ConfigEntry::Of("first", a), ConfigEntry::Of("second", b)});
  store.Save(c, "first");
  ASSERT_EQ(store.Configs().size(), 2u);
  EXPECT_EQ(store.Configs()[0].name, "second");
  EXPECT_EQ(store.Load<CaseSettings>("first"), &c);
  EXPECT_EQ(store.Load<CaseSettings>(), &b);
}

TEST_F(ConfigDataTest, TheStaticsAreSetWhenTheConfigurationServiceIsMade) {
  EXPECT_EQ(ConfigData::providerService, nullptr);
  EXPECT_EQ(ConfigData::Get<game::Settings>(), nullptr);
  EXPECT_TRUE(w.log().Contains(LogType::Error, "before the configuration service exists"));
  ConfigData config;
  {
    game::SaveLoadConfigService store(config.AllFields());
    game::ConfigProviderService provider(store);
    EXPECT_EQ(ConfigData::providerService, &provider);
    EXPECT_EQ(ConfigData::Get<game::Settings>(), &config.gameSettings);
    EXPECT_EQ(ConfigData::Get<ConfigData::LevelRewardConfiguration>(), &config.LevelRewards);
    EXPECT_EQ(ConfigData::Get<game::MainThemesSettings>("MusicSettings"), &config.MusicSettings);
  }
  EXPECT_EQ(ConfigData::providerService, nullptr);
}

TEST(IconsDictionaryTest, UnknownScenesAndUnsetIconsGiveTheDefault) {
  game::IconsDictionary icons;
  icons.DefaultSprite = "default";
  icons.Icons = {{{"A"}, "a"}, {{"B"}, ""}, {{"A"}, "second a"}};
  EXPECT_EQ(icons.Get("A"), "a");
  EXPECT_EQ(icons.Get("B"), "default");
  EXPECT_EQ(icons.Get("C"), "default");
}

}  // namespace

namespace {

TEST(PlatformTypeTest, EveryBuildReadsThePhoneValue) {
  testing_support::TestWorld w;
  game::PlatformFloat speed;
  engine::JsonReader reader;
  ASSERT_TRUE(game::PlatformFloat::JsonFields().Read(engine::Json::parse(R"({"android": 1.5, "ios": 2, "desktop": 3})"),
                                                     speed, reader));
  EXPECT_EQ(speed.Value(), 1.5f);
  game::DateAndTime never;
  EXPECT_EQ(never.Invoke(), engine::DateTime::MinValue());
}

}  // namespace
