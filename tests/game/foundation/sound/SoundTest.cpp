// Sound effects, music, vibration and their saved switches.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/Vibration.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/foundation/localization/LanguageController.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/foundation/sound/SoundController.h"
#include "game/foundation/sound/SoundsManager.h"
#include "game/foundation/vibration/Vibrate.h"
#include "game/foundation/vibration/VibrateButton.h"
#include "game/foundation/vibration/VibroButtonController.h"
#include "game/services/ADS.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;
using engine::LogType;
using engine::Vector3;

namespace {

// Makes a silent clip of zero samples. Its length is given in samples at 44100 per second, so the
// default of one second takes 44100 of them.
engine::AudioClipPtr Clip(const std::string& name, float seconds = 1.0f) {
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100)));
}

// Volume and PitchRange keep their defaults here, and tests that need other values set them on the
// result.
SoundSettings Sound(std::string key, std::vector<engine::AudioClipPtr> clips, bool blockDuplicates = false) {
  SoundSettings s;
  s.Key = std::move(key);
  s.Clips = std::move(clips);
  s.BlockDuplicates = blockDuplicates;
  return s;
}

// Gives each test its own world, two clips of one second and an empty database. Tests fill the
// database before they call MakeManager, because the manager has its players as soon as it is
// created. Playback is checked through the recording backend, so no sound device is needed.
struct SoundTest : ::testing::Test {
  testing_support::TestWorld world;
  engine::AudioModule& audio = engine::AudioModule::Of(world.engine());
  engine::AudioClipPtr beep = Clip("beep");
  engine::AudioClipPtr boop = Clip("boop");
  SoundsDatabase database;

  SoundsManager* MakeManager() {
    return world.engine().CreateGameObject("Sounds")->AddComponent<SoundsManager>(&database);
  }
  engine::SilentAudioBackend& played() { return *audio.Recorder(); }
  // Players stand in the order of the database, so the index of a sound in its list is also the
  // index of its player.
  static std::vector<engine::AudioSource*> SourcesOf(const SoundsManager& m, std::size_t player) {
    return m.Players()[player]->gameObject().GetComponents<engine::AudioSource>();
  }
};

TEST_F(SoundTest, TheSoundsSwitchMutesEveryPlayerAndSourcesAddedLater) {
  database.Sounds = {Sound("beep", {beep}), Sound("boop", {boop})};
  // Switched off before the manager exists, so the mute checked below comes from the saved switch
  // and not from a call on the manager.
  SoundsManager::Sounds(false);
  SoundsManager* manager = MakeManager();
  ASSERT_EQ(manager->Players().size(), 2u);
  EXPECT_EQ(manager->gameObject().sceneHandle(), engine::kDontDestroyScene);
  for (std::size_t p = 0; p < 2; ++p)
    for (engine::AudioSource* s : SourcesOf(*manager, p)) EXPECT_TRUE(s->mute());

  manager->Play("beep");
  manager->Play("beep");  // the first source is busy: a new one is added, muted like the rest
  ASSERT_EQ(played().CountOf("beep"), 2);
  // Muted sounds are still played and recorded. The switch changes how they start, not whether
  // they start.
  for (const auto& record : played().played()) EXPECT_TRUE(record.start.mute);
  EXPECT_EQ(SourcesOf(*manager, 0).size(), 2u);

  manager->Enabled(true);
  EXPECT_TRUE(SoundsManager::Sounds());
  // The default of -1 tells a missing entry from a saved 0, so this proves that the switch was
  // really written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Sounds", -1), 1);
  for (std::size_t p = 0; p < 2; ++p)
    for (engine::AudioSource* s : SourcesOf(*manager, p)) EXPECT_FALSE(s->mute());
  manager->Enabled(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Sounds", -1), 0);
  EXPECT_TRUE(SourcesOf(*manager, 1)[0]->mute());
}

TEST_F(SoundTest, KeysIgnoreCaseAndUnknownKeysOrEmptySoundsAreSilent) {
  // The key is spelled "Beep" and played as "bEEP", while "quiet" is a known key with no clips to
  // choose from.
  database.Sounds = {Sound("Beep", {beep}), Sound("quiet", {})};
  SoundsManager* manager = MakeManager();
  manager->Play("bEEP");
  manager->Play("quiet");
  manager->Play("nothing", Vector3(1, 1, 1));
  EXPECT_EQ(played().played().size(), 1u);
  EXPECT_EQ(played().CountOf("beep"), 1);
  // An unknown key still yields a sound object that carries the requested key, so callers need no
  // check before they use it.
  EXPECT_EQ(manager->GetSound("nothing").SoundKey(), "nothing");
  EXPECT_EQ(world.log().Count(LogType::Error) + world.log().Count(LogType::Warning), 0);
}

TEST_F(SoundTest, BlockedDuplicatesPlayOnceAtATimeOthersOverlapOnNewSources) {
  SoundSettings once = Sound("once", {beep}, true);
  SoundSettings many = Sound("many", {boop});
  many.Volume = 0.25f;
  many.PitchRange = {0.5f, 1.5f};
  database.Sounds = {once, many};
  SoundsManager* manager = MakeManager();

  manager->Play("once");
  manager->Play("once");
  // The second call is dropped while the first clip still plays. It is not queued, and no source
  // is added for it.
  EXPECT_EQ(played().CountOf("beep"), 1);
  EXPECT_EQ(SourcesOf(*manager, 0).size(), 1u);
  world.StepSeconds(1.1);  // the clip is over: its source is free again
  manager->Play("once");
  EXPECT_EQ(played().CountOf("beep"), 2);

  // All three start at the same moment, so each finds the earlier sources busy and needs one of
  // its own.
  for (int i = 0; i < 3; ++i) manager->Play("many");
  EXPECT_EQ(played().CountOf("boop"), 3);
  EXPECT_EQ(SourcesOf(*manager, 1).size(), 3u);
  for (engine::AudioSource* s : SourcesOf(*manager, 1)) EXPECT_TRUE(s->isPlaying());
  for (const auto& r : played().played())
    if (r.clip == "boop") {
      // The pitch is drawn from the range on playing, so only its bounds can be checked, while the
      // volume is fixed.
      EXPECT_FLOAT_EQ(r.start.volume, 0.25f);
      EXPECT_GE(r.start.pitch, 0.5f);
      EXPECT_LE(r.start.pitch, 1.5f);
    }

  manager->StopAll();
  EXPECT_TRUE(played().Playing().empty());
}

TEST_F(SoundTest, PlayingAtAPositionMovesThatKeysPlayer) {
  database.Sounds = {Sound("beep", {beep})};
  SoundsManager* manager = MakeManager();
  GlobalAudioPlayer::PlaySFXAtPosition(SoundSelector{"beep"}, Vector3(3, 1, -2));
  ASSERT_EQ(played().CountOf("beep"), 1);
  // The recorded start already holds the position, which shows that the player is moved before the
  // clip starts and not after.
  EXPECT_EQ(played().Last("beep")->start.position, Vector3(3, 1, -2));
  EXPECT_EQ(manager->Players()[0]->transform().position(), Vector3(3, 1, -2));
  // The facade finds the manager without being handed it, and a call without a position plays
  // through the same manager.
  GlobalAudioPlayer::PlaySFX("beep");
  EXPECT_EQ(played().CountOf("beep"), 2);
}

TEST_F(SoundTest, WithoutAManagerTheFacadeLogsOneErrorPerCallAndDoesNothing) {
  GlobalAudioPlayer::PlaySFX("beep");
  GlobalAudioPlayer::PlaySFXAtPosition("beep", Vector3(0, 0, 0));
  EXPECT_EQ(world.log().Count(LogType::Error, "there is no SoundsManager"), 2);
  EXPECT_TRUE(played().played().empty());
}

TEST_F(SoundTest, ShippedSoundsAndMusicLoadAgainstTheShippedClips) {
  // The clips must be loaded first, because the sound and music files name their clips and the
  // names are looked up while those files are read.
  audio.Clips().LoadFile(engine::ClipLibrary::DefaultPath());
  SoundsDatabase shipped = SoundsDatabase::LoadFile(SoundsDatabase::DefaultPath(), audio.Clips());
  ASSERT_GE(shipped.Sounds.size(), 4u);
  // A name that finds no clip is left out of the list, so an empty list would mean that none of a
  // sound's names were found.
  for (const SoundSettings& s : shipped.Sounds) EXPECT_FALSE(s.Clips.empty()) << s.Key;
  std::vector<MusicItem> music = MusicItem::LoadFile(MusicItem::DefaultPath(), audio.Clips());
  std::vector<std::string> names;
  for (const MusicItem& item : music) {
    EXPECT_NE(item.clip, nullptr) << item.name;
    names.push_back(item.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"lobby", "battle", "main_theme"}));
  EXPECT_EQ(world.log().Count(LogType::Error), 0);
}

TEST_F(SoundTest, BadSoundContentIsLoggedWithItsPathAndFallsBack) {
  // Only "beep" is known to the library, which makes "missing" an unresolved name.
  audio.Clips().Add(beep);
  SoundsDatabase loaded = SoundsDatabase::LoadText(R"({"Sounds": [
      {"Key": "a", "Clips": ["beep", "missing"], "Volume": 2, "PitchRange": [0, 1]},
      {"Clips": ["beep"]},
      {"Key": "c", "BlockDuplicates": "yes"},
      {"Key": "d"}]})",
                                                   "sounds.json", audio.Clips());
  // Two of the four entries survive. The one without a key and the one with a wrong type for
  // BlockDuplicates are dropped whole, while "a" stays and only its bad values fall back: volume 2
  // becomes 1, and a pitch range starting at 0 becomes (1, 1).
  ASSERT_EQ(loaded.Sounds.size(), 2u);
  const SoundSettings& a = loaded.Sounds[0];
  EXPECT_EQ(a.Clips.size(), 1u);
  EXPECT_EQ(a.Volume, 1.0f);
  EXPECT_EQ(a.PitchRange, engine::Vector2(1, 1));
  EXPECT_EQ(loaded.Sounds[1].Key, "d");
  // The paths count entries as they stand in the text, not in the loaded list. Entry "d" is
  // Sounds[3] in the text but index 1 after loading.
  const char* expected[] = {
      "sounds.json: $.Sounds[0].Clips[1]: expected the name of a clip",
      "sounds.json: $.Sounds[0].Volume: expected a volume from 0 to 1",
      "sounds.json: $.Sounds[0].PitchRange: expected pitches",
      "sounds.json: $.Sounds[1].Key: expected a non-empty key",
      "sounds.json: $.Sounds[2].BlockDuplicates: expected a boolean",
  };
  for (const char* e : expected) EXPECT_TRUE(world.log().Contains(LogType::Error, e)) << e;
  EXPECT_TRUE(SoundsDatabase::LoadFile("/nonexistent/sounds.json", audio.Clips()).Sounds.empty());
}

// Adds a music object with two sources to the sound fixture. Make is a separate call and not part
// of the set-up, so that a test can change the saved switch or leave out the ads holder first.
struct MusicTest : SoundTest {
  MusicManager* music = nullptr;
  std::vector<engine::AudioSource*> sources;

  // A music object with two looping sources and the themes "lobby" (a clip) and "battle" (none).
  void Make(bool withAds = true) {
    ADS* holder = withAds ? world.engine().CreateGameObject("ADS")->AddComponent<ADS>() : nullptr;
    // Created inactive so that the holder, the sources and the themes are all in place before the
    // component wakes on activation.
    engine::GameObject* obj = world.engine().CreateGameObject("Music", false);
    music = obj->AddComponent<MusicManager>();
    music->fadeHost = holder;
    for (int i = 0; i < 2; ++i) {
      auto* s = obj->AddComponent<engine::AudioSource>();
      s->playOnAwake = false;
      s->setLoop(true);
      music->Sources.emplace_back(s);
      sources.push_back(s);
    }
    music->MusicItems = {MusicItem{beep, "lobby"}, MusicItem{nullptr, "battle"}};
    obj->SetActive(true);
  }
};

TEST_F(MusicTest, ThemesMatchIgnoringCaseOnOneCurrentSource) {
  Make();
  music->Play("LOBBY");
  EXPECT_EQ(music->CurrentSource(), sources[0]);
  EXPECT_TRUE(sources[0]->isPlaying());
  music->Play("battle");   // no clip
  music->Play("unknown");  // no item
  // A theme without a clip and an unknown theme both leave the playing music alone, so the count
  // stays at one.
  EXPECT_EQ(played().played().size(), 1u);
  // Now the second source is the one playing. The manager must still return to the first, since a
  // fresh choice at each call could let two sources play at once.
  sources[0]->Stop();
  sources[1]->setClip(boop);
  sources[1]->Play();
  music->Play("lobby");
  EXPECT_EQ(music->CurrentSource(), sources[0]);  // chosen once for the run
  music->Stop();
  EXPECT_FALSE(sources[0]->isPlaying() || sources[1]->isPlaying());

  music->SetAudio("battle", 1);
  EXPECT_EQ(world.log().Count(LogType::Error, "set theme is not implemented"), 1);
}

TEST_F(MusicTest, ASecondFadeReplacesTheFirstFromTheVolumeReached) {
  Make();
  music->SetVolume(0.0f, 1.0f);
  world.StepSeconds(0.5);
  // The fade runs from full volume to 0 in one second, so half-way it stands near 0.5. The exact
  // value depends on the frame steps, so it is kept for the checks below.
  const float reached = sources[0]->volume();
  EXPECT_NEAR(reached, 0.5f, 0.05f);
  music->SetVolume(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(sources[0]->volume(), reached);  // starts where the first left off
  world.StepSeconds(0.5);
  // Half of the new fade covers half of the way left to 1: from about 0.5 it reaches about 0.75. A
  // first fade that was still running would pull the value down.
  EXPECT_NEAR(sources[0]->volume(), reached + (1.0f - reached) * 0.5f, 0.05f);
  world.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(sources[0]->volume(), 1.0f);

  // A fade of no length sets the volume at once and waits for no frame.
  music->SetVolume(0.2f, 0.0f);
  EXPECT_FLOAT_EQ(sources[0]->volume(), 0.2f);  // inside the call
}

TEST_F(MusicTest, FadesRunOnTheAdsHolderWhileTheManagerIsDisabled) {
  Make();
  music->SetVolume(0.0f, 1.0f);
  // The fade must go on because it runs on the holder given as fadeHost. If it ran on the manager
  // itself, the music would be stuck at the volume it had when disabled.
  music->setEnabled(false);  // what the ads service does while an ad plays
  world.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(sources[0]->volume(), 0.0f);
  EXPECT_FALSE(world.log().Contains(LogType::Warning, "no ads holder"));
}

TEST_F(MusicTest, TheMusicSwitchMutesTheSourcesBeforeTheFirstFrame) {
  MusicManager::Music(false);
  // Without a holder the manager only warns, and the switch has to work all the same.
  Make(false);
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "no ads holder"));
  world.Step();
  EXPECT_TRUE(sources[0]->mute() && sources[1]->mute());
  music->Enabled(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Music", -1), 1);
  EXPECT_FALSE(sources[0]->mute() || sources[1]->mute());
  music->Enabled(false);
  EXPECT_TRUE(sources[0]->mute() && sources[1]->mute());
}

TEST_F(SoundTest, VibrationReachesTheDeviceOnlyWhileTheSwitchIsOn) {
  // The list of requests is shared by the whole process, so it is emptied here and again at the
  // end of the test.
  engine::Vibration::ClearRequests();
  Vibrate::Vibro(false);
  Vibrate::Play(VibrateType::Pop);
  EXPECT_TRUE(engine::Vibration::Requests().empty());
  Vibrate::Vibro(true);
  world.engine().CreateGameObject("v")->AddComponent<VibrateButton>()->Play();
  EXPECT_EQ(engine::Vibration::Requests().size(), 1u);

  // Inactive until its sprites and colour are set, because the button shows the state of the
  // switch on activation.
  engine::GameObject* obj = world.engine().CreateGameObject("toggle", false);
  auto* icon = obj->AddComponent<engine::Image>();
  auto* toggle = obj->AddComponent<VibroButtonController>();
  toggle->on = "vibro_on";
  toggle->off = "vibro_off";
  toggle->useColor = true;
  toggle->offColor = engine::Color::red();
  toggle->jointSprites = {icon};
  obj->SetActive(true);
  EXPECT_EQ(icon->sprite, "vibro_on");
  // One click flips the switch, saves it and updates the joined image. The colour changes as well
  // because useColor is set.
  toggle->Click();
  EXPECT_FALSE(Vibrate::Vibro());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Vibro", -1), 0);
  EXPECT_EQ(icon->sprite, "vibro_off");
  EXPECT_EQ(icon->color, engine::Color::red());
  engine::Vibration::ClearRequests();
}

// Two runs over one data directory: the switches and the language a player set come back.
TEST(SavedSwitchesTest, SwitchesAndLanguageSurviveARestart) {
  // Declared before both engines so that the directory still exists when the last of them shuts
  // down.
  prefs_test::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  SoundsDatabase database;
  database.Sounds = {Sound("beep", {Clip("beep")})};
  {
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    // If the preferences were held in memory only, the second run would have nothing to read, so
    // the test stops here when they are not on disk.
    ASSERT_TRUE(engine::PrefsModule::OpenDirectory(engine, dir.path()).OnDisk());
    engine.CreateGameObject("Language")->AddComponent<LanguageController>();
    engine.CreateGameObject("Sounds")->AddComponent<SoundsManager>(&database)->Enabled(false);
    engine.CreateGameObject("Music")->AddComponent<MusicManager>()->Enabled(false);
    Vibrate::Vibro(false);
    LanguageController::Setlanguage(engine::SystemLanguage::Russian);
    engine.Frame();
  }
  // The first engine is gone by now, closed at the end of its block, so everything read below has
  // come back from the directory.
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::PrefsModule::OpenDirectory(engine, dir.path());
  EXPECT_FALSE(SoundsManager::Sounds());
  EXPECT_FALSE(MusicManager::Music());
  EXPECT_FALSE(Vibrate::Vibro());
  // The language is saved as a number, and 30 is the value that reads back as Russian.
  EXPECT_EQ(LanguageController::SavedLanguage(), 30);
  EXPECT_EQ(LanguageController::Language(), engine::SystemLanguage::Russian);
  SoundsManager* manager = engine.CreateGameObject("Sounds")->AddComponent<SoundsManager>(&database);
  // The source is muted as soon as the manager is created, with no frame stepped, so no sound can
  // slip out at start-up.
  EXPECT_TRUE(manager->Players()[0]->gameObject().GetComponent<engine::AudioSource>()->mute());
}

}  // namespace
