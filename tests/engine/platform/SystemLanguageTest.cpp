// The language table and the device language read from the environment.

#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using engine::SystemLanguage;
using engine::SystemLanguages;

namespace {

// The numbers are what gets saved, so inserting or reordering enum values would change the meaning
// of existing data.
TEST(SystemLanguageTest, SavedNumbersAreFixedAndNamesRoundTrip) {
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
  // The round trip covers each number from 0 to 42. It also proves the names distinct, since a
  // name shared by two languages could lead back to only one of them.
  for (int n = 0; n <= 42; ++n) {
    auto l = static_cast<SystemLanguage>(n);
    EXPECT_EQ(SystemLanguages::FromName(SystemLanguages::Name(l)), l) << n;
  }
  EXPECT_FALSE(SystemLanguages::IsValid(-1));
  EXPECT_FALSE(SystemLanguages::IsValid(43));
  EXPECT_EQ(SystemLanguages::FromName("russian"), std::nullopt);  // names are exact
}

TEST(SystemLanguageTest, LocaleValuesMapToLanguages) {
  // Encoding and modifier suffixes are ignored, and so is the case of the language code. The
  // region matters for Chinese, where CN and TW select the script and a bare "zh" stays general.
  // The old code "iw" still means Hebrew. "C", "POSIX", unknown codes and empty text give Unknown
  // rather than a guess.
  const std::map<std::string, SystemLanguage> cases = {
      {"ru_RU.UTF-8", SystemLanguage::Russian},
      {"en_GB", SystemLanguage::English},
      {"de", SystemLanguage::German},
      {"pt_BR.utf8", SystemLanguage::Portuguese},
      {"sr@latin", SystemLanguage::SerboCroatian},
      {"nb_NO", SystemLanguage::Norwegian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"FR_fr", SystemLanguage::French},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& [locale, expected] : cases) EXPECT_EQ(SystemLanguages::FromLocale(locale), expected) << locale;
}

TEST(SystemLanguageTest, EnvironmentPrecedenceAndEnglishFallback) {
  struct Case {
    std::map<std::string, std::string> env;
    SystemLanguage expected;
  };
  // LANGUAGE comes first and is a colon-separated list: "xx" is unknown, so "uk" decides. An empty
  // variable or one that names no language is passed over for the next, so LC_ALL set to "C" still
  // lets LANG choose Polish. English is the answer when nothing matches.
  const Case cases[] = {
      {{{"LANGUAGE", "xx:uk:ru"}, {"LANG", "de_DE.UTF-8"}}, SystemLanguage::Ukrainian},  // first known entry
      {{{"LANGUAGE", ""}, {"LC_ALL", "es_ES"}, {"LANG", "de_DE"}}, SystemLanguage::Spanish},
      {{{"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, SystemLanguage::Italian},
      {{{"LC_ALL", "C"}, {"LANG", "pl_PL"}}, SystemLanguage::Polish},  // "C" names no language
      {{{"LANG", "C.UTF-8"}}, SystemLanguage::English},
      {{}, SystemLanguage::English},
  };
  for (const Case& c : cases) {
    // Stands in for getenv, with nullptr for a variable that is not set, so the process's real
    // environment stays out of the test. The returned pointer refers to text in the case itself,
    // which outlives the call.
    auto getEnv = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SystemLanguages::FromEnvironment(getEnv), c.expected) << SystemLanguages::Name(c.expected);
  }
}

}  // namespace
