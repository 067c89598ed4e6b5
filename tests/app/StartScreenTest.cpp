// The start screen headless: both buttons clicked by name, and its picture as a PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/ContentRoot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/KeyBindings.h"
#include "engine/ui/SpriteStyles.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawSource.h"
#include "game/core/ContentFiles.h"
#include "game/foundation/localization/LanguageController.h"
#include "game/foundation/sound/SoundsDatabase.h"
#include "game/foundation/sound/SoundsManager.h"
#include "game/ui/StartScreen.h"
#include "tests/fixtures/UiDriver.h"

using namespace game;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

// Puts the clips, sounds, phrases, language controller and start screen into a headless world, in
// the order in which they need one another. The tests then drive the screen by clicking buttons by
// name, by sending key events, or by drawing it into an off-screen renderer. What happened is read
// back from the label texts, the audio recorder and the last drawn frame.
struct StartScreenFixture : ::testing::Test {
  TestWorld world;
  UiDriver ui{world};
  std::shared_ptr<LocalizedFrasesDatabase> phrases;
  SoundsDatabase sounds;

  void SetUp() override {
    // The final 1 overwrites a value already set, so the English labels expected below don't
    // depend on the machine's language.
    setenv("LANGUAGE", "en_US", 1);
    auto& audio = engine::AudioModule::Of(world.engine());
    // The clips come first because the sounds database is loaded against them.
    audio.Clips().LoadFile(engine::ContentPath(ContentFiles::Clips));
    sounds = SoundsDatabase::LoadFile(SoundsDatabase::DefaultPath(), audio.Clips());
    world.engine().CreateGameObject("Sounds")->AddComponent<SoundsManager>(&sounds);
    phrases = LocalizedFrasesDatabase::LoadFile(LocalizedFrasesDatabase::DefaultFolder() + "/ui.json");
    // Created inactive so that the controller has its databases before the object is switched on.
    engine::GameObject* lang = world.engine().CreateGameObject("Language", false);
    lang->AddComponent<LanguageController>()->databases = {phrases};
    lang->SetActive(true);
    StartScreen::Build(phrases);
    world.Step();
  }
  // The environment belongs to the whole process, so the variable must not stay behind for later
  // tests.
  void TearDown() override { unsetenv("LANGUAGE"); }

  std::string LabelOf(const std::string& button) { return ui.Get<engine::Text>(button + "/Label")->text(); }
};

}  // namespace

TEST_F(StartScreenFixture, TheSoundButtonPlaysAndTheLanguageButtonSwitches) {
  auto* recorder = engine::AudioModule::Of(world.engine()).Recorder();
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(LabelOf("LanguageButton"), "Language: English");
  ASSERT_TRUE(ui.Click("SoundButton"));
  // The backend is silent, so a played sound is proved by the recorder's count for the clip's
  // name.
  EXPECT_EQ(recorder->CountOf("click"), 1);
  ASSERT_TRUE(ui.Click("LanguageButton"));
  EXPECT_EQ(LabelOf("LanguageButton"), "Язык: русский");
  // The choice is stored as the number of the SystemLanguage value, not as its name.
  EXPECT_EQ(LanguageController::SavedLanguage(), static_cast<int>(engine::SystemLanguage::Russian));
  // With two languages the second click comes back round to English.
  ASSERT_TRUE(ui.Click("LanguageButton"));
  EXPECT_EQ(LabelOf("SoundButton"), "Sound");
}

TEST_F(StartScreenFixture, KeysPressTheBoundButtonsLikeAFinger) {
  auto& keys = engine::KeyBindings::Install(world.engine());
  ASSERT_GE(keys.LoadFile(engine::ContentPath(ContentFiles::Keys)), 2);
  ui.input().KeyDown("S");
  // The key is held for two frames and then released, and the count must still be 1: holding it
  // doesn't press the button again.
  world.StepFrames(2);
  ui.input().KeyUp("S");
  world.StepFrames(3);
  EXPECT_EQ(engine::AudioModule::Of(world.engine()).Recorder()->CountOf("click"), 1);
  ui.input().KeyDown("Q");  // not bound: nothing
  world.StepFrames(2);
  EXPECT_EQ(engine::AudioModule::Of(world.engine()).Recorder()->CountOf("click"), 1);
}

TEST_F(StartScreenFixture, HeadlessScreenshotShowsTheTextsAndButtons) {
  auto renderer = engine::SdlRenderer::CreateOffscreen(960, 540);
  ASSERT_NE(renderer, nullptr);
  engine::SpriteStyles styles;
  styles.LoadFile(engine::ContentPath(ContentFiles::Sprites));
  engine::UiDrawSource source(&styles);
  renderer->AddSource(&source);
  // The layout size must match the 960 x 540 renderer before the step, or the widgets would be
  // placed for another screen.
  engine::Screen::SetSize(960, 540);
  world.Step();
  renderer->OnDraw();
  // The screen size is shared by the whole program, so it is put back for the tests that follow.
  engine::Screen::SetSize(1920, 1080);
  // The texts are taken from the recorded frame, so no pixels have to be read to find them.
  const auto texts = renderer->LastFrame().Texts();
  for (const char* expected : {"SIDEBRAWL", "Sound", "Language: English"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  // The picture goes to this folder when the variable is set and to /tmp otherwise, and it is left
  // there after the test.
  const char* dir = std::getenv("SIDEBRAWL_SCREENSHOT_DIR");
  std::string path = std::string(dir ? dir : "/tmp") + "/start-screen.png";
  EXPECT_TRUE(renderer->SaveScreenshot(path));
}
