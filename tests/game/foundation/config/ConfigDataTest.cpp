/*
 * Checks how settings objects are found by exact type and optional name, how a save reorders the
 * entries, and which values icons, platform numbers and dates fall back to. The lookup functions
 * are static and take no store, so the lookup test builds a store over local objects and then a
 * provider over that store before it asks. Entries refer to the caller's objects, which are
 * therefore declared first and outlive the store.
 */
#include "game/foundation/config/ConfigData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/foundation/config/ConfigProviderService.h"
#include "game/foundation/time/DateAndTime.h"
#include "game/foundation/config/PlatformType.h"
#include "game/foundation/config/Settings.h"
#include "game/foundation/config/TunableSettings.h"
#include "game/foundation/screens/IconsDictionary.h"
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
// Adds nothing to its base: it only supplies an object that converts to CaseSettings but has
// another exact type.
struct SpecialCaseSettings : CaseSettings {};

class ConfigDataTest : public ::testing::Test {
 protected:
  testing_support::TestWorld w;
};

TEST_F(ConfigDataTest, LookupsMatchExactTypesAndReturnTheObjectItself) {
  CaseSettings caseSettings, bossCaseSettings;
  SpecialCaseSettings special;
  game::Settings settings;
  ConfigEntry empty;  // an entry without an object never matches
  empty.name = "caseSettings";
  // The entry without an object and the subclass object stand ahead of caseSettings, so a lookup
  // that accepted either one would return the wrong pointer below.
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

  // Each of the next three lookups fails and logs one error, which gives the count of 3.
  // GetOrDefault comes after that count.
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
  // The old "first" entry goes and the new one is appended: [first=a, second=b] becomes [second=b,
  // first=c]. That is why the load without a name now finds b.
  store.Save(c, "first");
  ASSERT_EQ(store.Configs().size(), 2u);
  EXPECT_EQ(store.Configs()[0].name, "second");
  EXPECT_EQ(store.Load<CaseSettings>("first"), &c);
  EXPECT_EQ(store.Load<CaseSettings>(), &b);
}

TEST(IconsDictionaryTest, UnknownScenesAndUnsetIconsGiveTheDefault) {
  game::IconsDictionary icons;
  icons.DefaultSprite = "default";
  // "A" is listed twice and the earlier icon wins. "B" is listed with an empty icon, which counts
  // as unset.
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
