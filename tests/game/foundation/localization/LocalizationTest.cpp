// Localization: the text and font rules of phrases, the language controller, the label
// bindings, format failures and the phrase content.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/foundation/localization/AutoFontUpdater.h"
#include "game/foundation/localization/LanguageController.h"
#include "game/foundation/localization/LanguagePresetDatabase.h"
#include "game/foundation/localization/LocalizedFrase.h"
#include "game/foundation/localization/LocalizedFrasesDatabase.h"
#include "game/foundation/localization/LocalizedMeshController.h"
#include "game/foundation/localization/LocalizedRichTextController.h"
#include "game/foundation/localization/UpdatableText.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;
using engine::LogType;
using engine::SystemLanguage;
using engine::SystemLanguages;

namespace {

// Builds a phrase in memory. Each line is given as text, language, font, and an empty text or font
// means that the line does not supply one.
std::shared_ptr<LocalizedFrase> Phrase(std::string key, std::string english, std::string englishFont,
                                       std::vector<StringValue> lines) {
  auto f = std::make_shared<LocalizedFrase>();
  f->fraseKey = std::move(key);
  f->defaultStr = std::move(english);
  f->defaultFont = std::move(englishFont);
  f->lines = std::move(lines);
  return f;
}

// The device speaks French, so "no choice yet" is visible.
struct LocalizationTest : ::testing::Test {
  // The environment is set before the world is built and restored after it is gone, since members
  // are destroyed in reverse order. The other three variables get no value, so the locale of the
  // machine running the tests does not decide the language.
  prefs_test::ScopedEnv language{"LANGUAGE", "fr_FR"};
  prefs_test::ScopedEnv lcAll{"LC_ALL", std::nullopt};
  prefs_test::ScopedEnv lcMessages{"LC_MESSAGES", std::nullopt};
  prefs_test::ScopedEnv lang{"LANG", std::nullopt};
  testing_support::TestWorld world;
  // A plain pointer to a component that lives on its game object. It dangles once a test destroys
  // that object.
  LanguageController* controller = nullptr;

  void SetUp() override {
    // Created inactive so that langFonts is in place before the component becomes active.
    engine::GameObject* obj = world.engine().CreateGameObject("Language", false);
    controller = obj->AddComponent<LanguageController>();
    // The font table is itself a phrase of which only the fonts matter. English uses its default
    // font, German has a line without a font and Spanish has no line, so both kinds of gap can be
    // tested.
    controller->langFonts = Phrase("langFonts", "", "TableEn",
                                   {{"", SystemLanguage::German, ""},
                                    {"", SystemLanguage::Russian, "TableRu"},
                                    {"", SystemLanguage::French, "TableFr"}});
    obj->SetActive(true);
  }

  // An inactive label with a text component; the caller adds its controller and activates it.
  engine::GameObject* Label(const std::string& name) {
    engine::GameObject* obj = world.engine().CreateGameObject(name, false);
    obj->AddComponent<engine::Text>()->font = "Before";
    return obj;
  }
  // The world's log is reached through a non-const call, hence the cast. Nothing is changed by
  // counting.
  int Errors() const { return const_cast<LocalizationTest*>(this)->world.log().Count(LogType::Error); }
};

TEST_F(LocalizationTest, TextComesFromTheFirstLineOfALanguageAndFontFromTheFirstLineWithOne) {
  // The two Russian lines separate the rules. Text looks only at the first line of a language, so
  // the empty one leads to the English text and "Играть" is never reached. Font takes the first
  // line that has one. The English lines "x" and "y" show that English text ignores the lines.
  auto play = Phrase("play", "Play", "",
                     {{"x", SystemLanguage::English, ""},
                      {"y", SystemLanguage::English, "EnLine"},
                      {"", SystemLanguage::Russian, "RuFirst"},
                      {"Играть", SystemLanguage::Russian, "RuSecond"},
                      {"Spielen", SystemLanguage::German, ""}});
  auto bare = Phrase("bare", "Bare", "", {});
  auto own = Phrase("own", "Own", "OwnFont", {});
  struct Case {
    const LocalizedFrase* frase;
    SystemLanguage lang;
    std::string text, font;
  } cases[] = {
      {play.get(), SystemLanguage::English, "Play", "EnLine"},  // English text is defaultStr, font the first English line with one
      {play.get(), SystemLanguage::Russian, "Play", "RuFirst"},  // first Russian line is empty: English text
      {play.get(), SystemLanguage::German, "Spielen", ""},       // text from the phrase, font from the table's German line (none)
      {play.get(), SystemLanguage::French, "Play", "TableFr"},   // no French line: English text, the table's font
      {play.get(), SystemLanguage::Spanish, "Play", ""},         // the table has no Spanish line either
      {bare.get(), SystemLanguage::English, "Bare", "TableEn"},
      {own.get(), SystemLanguage::English, "Own", "OwnFont"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.frase->GetValueByLang(c.lang), c.text) << c.frase->fraseKey << " " << SystemLanguages::Name(c.lang);
    EXPECT_EQ(c.frase->GetFontByLang(c.lang), c.font) << c.frase->fraseKey << " " << SystemLanguages::Name(c.lang);
  }
  EXPECT_TRUE(play->HasLanguage(SystemLanguage::English));
  EXPECT_FALSE(bare->HasLanguage(SystemLanguage::Russian));
  // The id is an index into lines: 0 and 1 are English, so the first Russian line is 2.
  EXPECT_EQ(play->GetLanguageId(SystemLanguage::Russian), 2);

  // The first call appends a Russian line, the second overwrites it, and the English value goes to
  // defaultStr. One line is left after three calls.
  bare->SetLangValue(SystemLanguage::Russian, "Голый");
  bare->SetLangValue(SystemLanguage::Russian, "Голый 2");
  bare->SetLangValue(SystemLanguage::English, "Bare 2");
  EXPECT_EQ(bare->lines.size(), 1u);
  EXPECT_EQ(bare->GetValueByLang(SystemLanguage::Russian), "Голый 2");
  EXPECT_EQ(bare->GetValueByLang(SystemLanguage::English), "Bare 2");
  EXPECT_EQ(Errors(), 0);
}

TEST_F(LocalizationTest, WithoutAChoiceTheDeviceLanguageIsUsed) {
  EXPECT_EQ(LanguageController::SavedLanguage(), -1);
  EXPECT_EQ(LanguageController::Language(), SystemLanguage::French);
  // The device's French has no line here, so Value gives the English text, while the controller's
  // font still follows French.
  auto play = Phrase("play", "Play", "", {{"Играть", SystemLanguage::Russian, ""}});
  EXPECT_EQ(play->Value(), "Play");
  EXPECT_EQ(controller->Font(), "TableFr");

  // Both calls below fall back to the device language, but the bad number is reported only once.
  engine::PlayerPrefs::SetInt("SavedLanguage", 999);  // not a language: logged once, device language
  EXPECT_EQ(LanguageController::Language(), SystemLanguage::French);
  EXPECT_EQ(LanguageController::Language(), SystemLanguage::French);
  EXPECT_EQ(world.log().Count(LogType::Error, "Saved language 999"), 1);
}

TEST_F(LocalizationTest, SetlanguageSavesLogsAndTellsDatabasesInOrderThenTheEvent) {
  std::vector<std::string> order;
  auto first = std::make_shared<LocalizedFrasesDatabase>();
  auto second = std::make_shared<LocalizedFrasesDatabase>();
  first->AddSetLanguageEvent([&order] { order.push_back("first.a"); });
  second->AddSetLanguageEvent([&order] { order.push_back("second"); });
  first->AddSetLanguageEvent([&order] { order.push_back("first.b"); });
  // Listed in the opposite order to their creation, to show that the controller's list decides who
  // is told first. Within one database the handlers run in the order they were added, and the
  // static event comes last.
  controller->databases = {second, first};
  engine::EventToken token = LanguageController::setLanguageEvent.Add([&order] { order.push_back("event"); });

  LanguageController::Setlanguage(SystemLanguage::Russian);
  // The event is static and outlives this test, while its handler refers to the local order, so
  // the handler must be removed before the test ends.
  LanguageController::setLanguageEvent.Remove(token);

  EXPECT_EQ(order, (std::vector<std::string>{"second", "first.a", "first.b", "event"}));
  EXPECT_EQ(LanguageController::SavedLanguage(), 30);
  EXPECT_EQ(LanguageController::Language(), SystemLanguage::Russian);
  std::vector<std::string> infos;
  // rfind with position 0 tests for a prefix. The messages carry language numbers: -1 means that
  // nothing was saved before, and 30 is Russian.
  for (const auto& m : world.log().messages)
    if (m.type == LogType::Info && m.text.rfind("Language ", 0) == 0) infos.push_back(m.text);
  EXPECT_EQ(infos, (std::vector<std::string>{"Language was -1", "Language is 30"}));
}

TEST_F(LocalizationTest, LabelsFollowTheirDatabaseAndDirectPhrasesOnlyOnActivation) {
  auto database = std::make_shared<LocalizedFrasesDatabase>();
  // The null entry comes first, so each lookup by key has to step over it to reach "level".
  database->frases = {nullptr, Phrase("level", "Level {0}", "DejaVuSans", {{"Уровень {0}", SystemLanguage::Russian, "DejaVuSerif"}})};
  controller->databases = {database};

  engine::GameObject* rich = Label("rich");
  // The label is still inactive here, so database, key and parameter are all set before the
  // controller first fills the text.
  auto* richController = rich->AddComponent<LocalizedRichTextController>();
  richController->database = database;
  richController->key = "level";
  richController->parameter = "3";
  rich->SetActive(true);

  engine::GameObject* mesh = Label("mesh");
  auto* meshController = mesh->AddComponent<LocalizedMeshController>();
  meshController->database = database;
  meshController->key = "level";
  meshController->parameter = "4";
  mesh->SetActive(true);

  engine::GameObject* direct = Label("direct");
  // This one gets the phrase itself and neither a database nor a parameter, so nobody tells it
  // about a later language change.
  direct->AddComponent<LocalizedRichTextController>()->frase = database->GetFrase("level");
  direct->SetActive(true);

  engine::GameObject* missing = Label("missing");
  auto* missingController = missing->AddComponent<LocalizedRichTextController>();
  missingController->database = database;
  missingController->key = "Level";  // keys compare exactly
  // A key that is not found must leave this text as it is, and the check at the end of the test
  // shows that it logs no error either.
  missing->GetComponent<engine::Text>()->setText("as authored");
  missing->SetActive(true);

  engine::GameObject* fonts = Label("fonts");
  fonts->AddComponent<AutoFontUpdater>();
  fonts->SetActive(true);

  auto text = [](engine::GameObject* o) { return o->GetComponent<engine::Text>(); };
  EXPECT_EQ(text(rich)->text(), "Level 3");  // the device's French has no line: English text
  // The phrase has no French line, so the font comes from the controller's table. The phrase's own
  // "DejaVuSans" is its English font and does not apply.
  EXPECT_EQ(text(rich)->font, "TableFr");
  EXPECT_EQ(text(mesh)->text(), "Level 4");
  EXPECT_EQ(text(direct)->text(), "Level ");  // {0} filled with the empty parameter
  EXPECT_EQ(text(missing)->text(), "as authored");
  EXPECT_EQ(text(fonts)->font, "TableFr");

  LanguageController::Setlanguage(SystemLanguage::Russian);
  EXPECT_EQ(text(rich)->text(), "Уровень 3");
  // This font comes from the phrase's Russian line, which goes before the table's "TableRu". The
  // label with only a font updater gets the table's font.
  EXPECT_EQ(text(rich)->font, "DejaVuSerif");
  EXPECT_EQ(text(mesh)->text(), "Уровень 4");
  EXPECT_EQ(text(direct)->text(), "Level ");  // no database: not told
  EXPECT_EQ(text(fonts)->font, "TableRu");
  // Becoming active again makes the controller read its phrase anew, now in Russian. The parameter
  // is still empty.
  direct->SetActive(false);
  direct->SetActive(true);
  EXPECT_EQ(text(direct)->text(), "Уровень ");

  // Destroyed labels stop listening.
  world.engine().Destroy(rich);
  world.engine().Destroy(fonts);
  // The destroyed objects are gone only after a step, and with them their subscriptions.
  world.Step();
  // The label with the unknown key stays subscribed although it found no phrase. The direct label
  // never was, having no database.
  EXPECT_EQ(database->setLanguage.Count(), 2u);  // mesh and missing
  // A destroyed label that was still subscribed would be called here.
  LanguageController::Setlanguage(SystemLanguage::English);
  EXPECT_EQ(text(mesh)->text(), "Level 4");
  EXPECT_EQ(Errors(), 0);
}

TEST_F(LocalizationTest, ATextThatCannotBeFormattedIsShownAsWrittenWithAWarning) {
  struct Case {
    std::string pattern;
    bool withArgs;
    std::string shown;
    bool warned;
  } cases[] = {
      {"{0} {1}", true, "{0} {1}", true},
      {"{", true, "{", true},
      {"50%} off", true, "50%} off", true},
      {"{0:D2} left", true, "{0:D2} left", true},  // D does not apply to text
      {"Level {0}", true, "Level 7", false},
      {"Level {0}", false, "Level {0}", false},  // no arguments: never formatted
  };
  engine::GameObject* obj = world.engine().CreateGameObject("label");
  auto* label = obj->AddComponent<engine::Text>();
  for (const Case& c : cases) {
    world.log().Clear();
    // The pattern is the phrase's English text. With no lines it is also what the device's French
    // falls back to.
    auto frase = Phrase("k", c.pattern, "", {});
    std::string shown = c.withArgs ? frase->GetValue({"7"}) : frase->GetValue();
    EXPECT_EQ(shown, c.shown) << c.pattern;
    EXPECT_EQ(world.log().Contains(LogType::Warning, "Phrase \"k\""), c.warned) << c.pattern;

    UpdatableText withPhrase{label, "", frase};
    if (c.withArgs)
      withPhrase.Update({"7"});
    else
      withPhrase.Update();
    EXPECT_EQ(label->text(), c.shown) << c.pattern;

    // Cleared again so that the check below sees only the warning of the pattern path, which is
    // worded differently from that of the phrase path.
    world.log().Clear();
    UpdatableText withPattern{label, c.pattern, nullptr};
    if (c.withArgs)
      withPattern.Update({"7"});
    else
      withPattern.Update();
    EXPECT_EQ(label->text(), c.shown) << c.pattern;
    EXPECT_EQ(world.log().Contains(LogType::Warning, "Text pattern"), c.warned) << c.pattern;
  }
  UpdatableText noPattern{label, "", nullptr};
  // With neither phrase nor pattern the first argument becomes the text, and further ones are
  // dropped.
  noPattern.Update({42, "ignored"});
  EXPECT_EQ(label->text(), "42");
  UpdatableText noLabel{nullptr, "{0}", nullptr};
  noLabel.Update({1});  // nothing to write to
}

TEST_F(LocalizationTest, UniqueCharactersAreListedInFirstSeenOrder) {
  LocalizedFrasesDatabase empty;
  // Upper and lower case count as different characters, the space counts too, and a Cyrillic
  // letter of two bytes is kept whole.
  EXPECT_EQ(empty.GetUniqueCharactersList("abcab Яяa Я", SystemLanguage::Russian), "abc Яя");

  LocalizedFrasesDatabase database;
  database.frases = {Phrase("a", "Go", "", {{"Играть", SystemLanguage::Russian, ""}}),
                     Phrase("b", "Top", "", {})};
  // The given text comes first, then the phrases in order. И is already there, so "Играть" adds
  // "грать", and the second phrase, without a Russian line, adds its English "Top".
  EXPECT_EQ(database.GetUniqueCharactersList("0И", SystemLanguage::Russian), "0ИгратьTop");
  // "Go" gives G and o, then "Top" adds only T and p.
  EXPECT_EQ(database.GetUniqueCharactersList("", SystemLanguage::English), "GoTp");

  EXPECT_EQ(LocalizedFrasesDatabase::numberSymbolsCharacters.size(), 42u);
  EXPECT_EQ(LocalizedFrasesDatabase::numberSymbolsCharacters.substr(9, 3), "9!\"");
  EXPECT_EQ(LocalizedFrasesDatabase::numberSymbolsCharacters.back(), '~');
  EXPECT_EQ(LocalizedFrasesDatabase::Latin().size(), 42u + 52u);
  // Listing a text drops repeats, so getting the same text back proves that no letter occurs
  // twice.
  EXPECT_EQ(empty.GetUniqueCharactersList(LocalizedFrasesDatabase::defaultCyrillicCharacters, SystemLanguage::English),
            LocalizedFrasesDatabase::defaultCyrillicCharacters);  // 66 distinct letters
  // Each of these letters takes two bytes in UTF-8, and size() counts bytes: 66 letters make 132.
  EXPECT_EQ(LocalizedFrasesDatabase::defaultCyrillicCharacters.size(), 66u * 2u);
  EXPECT_NE(LocalizedFrasesDatabase::defaultCyrillicCharacters.find("ЕеЁёЖж"), std::string::npos);
}

TEST_F(LocalizationTest, WithoutAControllerSetlanguageAndFontLookUpsLogAndDoNothing) {
  // The fixture's controller pointer must not be used after the step below. Later lines go through
  // the static functions only.
  world.engine().Destroy(&controller->gameObject());
  world.Step();
  ASSERT_EQ(LanguageController::Instance(), nullptr);
  LanguageController::Setlanguage(SystemLanguage::Russian);
  // Without a controller the choice is not even saved, so the value stays at "no choice".
  EXPECT_EQ(LanguageController::SavedLanguage(), -1);
  // The phrase has no font of its own and needs the controller's table. This lookup logs the
  // second of the two errors, and Setlanguage logged the first.
  EXPECT_EQ(Phrase("k", "K", "", {})->GetFontByLang(SystemLanguage::Russian), "");
  EXPECT_EQ(world.log().Count(LogType::Error, "no LanguageController"), 2);
}

TEST_F(LocalizationTest, TheFirstControllerWinsAndSurvivesSceneLoads) {
  engine::GameObject* second = world.engine().CreateGameObject("Language2");
  second->AddComponent<LanguageController>();
  // Taken while the object still exists, so that it can tell after the step that the object was
  // destroyed.
  engine::Ref<engine::GameObject> secondRef(second);
  world.Step();
  EXPECT_EQ(LanguageController::Instance(), controller);
  EXPECT_FALSE(secondRef);
  // No scene is loaded here: belonging to this scene handle is what keeps the object through scene
  // loads.
  EXPECT_EQ(controller->gameObject().sceneHandle(), engine::kDontDestroyScene);
}

TEST_F(LocalizationTest, ShippedPhrasesAndLanguagesLoadCleanly) {
  const std::string folder = LocalizedFrasesDatabase::DefaultFolder();
  auto ui = LocalizedFrasesDatabase::LoadFile(folder + "/ui.json");
  ASSERT_GE(ui->frases.size(), 5u);
  for (const auto& f : ui->frases) {
    EXPECT_TRUE(f->HasLanguage(SystemLanguage::Russian)) << f->fraseKey;
    EXPECT_NE(f->GetValueByLang(SystemLanguage::Russian), f->defaultStr) << f->fraseKey;
    // The fixture's table holds only names such as "TableEn", so these fonts must come from the
    // phrases themselves.
    EXPECT_EQ(f->GetFontByLang(SystemLanguage::English), "DejaVuSans") << f->fraseKey;
    EXPECT_EQ(f->GetFontByLang(SystemLanguage::Russian), "DejaVuSerif") << f->fraseKey;
  }
  EXPECT_NE(ui->GetFrase("play"), nullptr);

  auto fonts = LocalizedFrase::LoadFile(folder + "/fonts.json");
  ASSERT_NE(fonts, nullptr);
  // Replaces the fixture's table, so the next lookup is answered from the loaded one.
  controller->langFonts = fonts;
  EXPECT_EQ(controller->GetFontByLang(SystemLanguage::Russian), "DejaVuSerif");

  LanguagePresetDatabase presets;
  ASSERT_EQ(presets.LoadFile(folder + "/languages.json"), 2);
  EXPECT_EQ(presets.GetCurrentObjectTag(), "langPreset");
  // Nothing has been chosen yet, and the current preset is the English one, with Russian at index
  // 1.
  EXPECT_EQ(presets.CurrentObject()->lang, SystemLanguage::English);
  EXPECT_EQ(presets.objectsList[1].lang, SystemLanguage::Russian);
  EXPECT_EQ(presets.objectsList[1].viewName->GetValueByLang(SystemLanguage::Russian), "Русский");
  EXPECT_EQ(Errors(), 0);
}

TEST_F(LocalizationTest, BadPhraseContentIsLoggedWithItsPathAndSkipped) {
  // The second argument is just the name put in front of each message. A bad line costs only that
  // line, while a bad defaultStr costs the whole phrase. A language may also be given as a number,
  // as with 30 for Russian.
  auto database = LocalizedFrasesDatabase::LoadText(R"({"frases": [
      {"fraseKey": "a", "defaultStr": "A", "lines": [{"language": "Klingon", "val": "x"},
                                                      {"language": 30, "val": "А"}]},
      {"fraseKey": "b", "defaultStr": 5},
      {"fraseKey": "c", "defaultStr": "C"},
      {"fraseKey": "a", "defaultStr": "again"}]})",
                                                    "phrases.json");
  // Of the four phrases only "b" is dropped. The repeated "a" stays in the list with a warning,
  // but a lookup by key finds the earlier one.
  ASSERT_EQ(database->frases.size(), 3u);
  EXPECT_EQ(database->GetFrase("a")->defaultStr, "A");
  EXPECT_EQ(database->GetFrase("a")->lines.size(), 1u);
  EXPECT_EQ(database->GetFrase("a")->GetValueByLang(SystemLanguage::Russian), "А");
  EXPECT_EQ(database->GetFrase("b"), nullptr);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "phrases.json: $.frases[0].lines[0].language: expected a language name"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "phrases.json: $.frases[1].defaultStr: expected a string, found a number"));
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "phrases.json: $.frases[3]: the key \"a\""));

  // Text that is not JSON and a file that cannot be read both give an empty database rather than
  // null, so the result can be used directly.
  EXPECT_TRUE(LocalizedFrasesDatabase::LoadText("{oops", "broken.json")->frases.empty());
  EXPECT_TRUE(LocalizedFrasesDatabase::LoadFile("/nonexistent/phrases.json")->frases.empty());
  // Two errors come from the bad entries above, one from the broken text and one from the absent
  // file. The repeated key is only a warning.
  EXPECT_EQ(Errors(), 4);
}

}  // namespace
