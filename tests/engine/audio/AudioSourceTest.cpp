// Audio sources on the silent backend: play time, pitch, loops, mute and volume, pauses,
// one-shots, sounds at a point, and sources that stop with their object.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioListenerSettings.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Counts the voices stopped on it, into a counter that outlives the engine.
struct CountingBackend : SilentAudioBackend {
  // Takes a pointer to the caller's counter, which must stay valid until the backend is destroyed.
  explicit CountingBackend(int* stops) : stops(stops) {}
  void Stop(VoiceId id, double time, bool ended) override {
    ++*stops;
    // Passes the call on, so the stop is still recorded as on the plain silent backend.
    SilentAudioBackend::Stop(id, time, ended);
  }
  int* stops;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // Declared before the world: members are destroyed in reverse order, so a voice stopped during
  // the engine's teardown still has a counter to write to.
  int stops = 0;
  TestWorld w;
  AudioModule& audio = AudioModule::Of(w.engine());
  // Bound to the backend present at setup. A test that calls SetBackend must ask audio.Recorder()
  // again and leave this reference alone.
  SilentAudioBackend& rec = *audio.Recorder();

  // The name is what the recorder's Last and CountOf look sounds up by, so clips that must be told
  // apart need different names.
  static AudioClipPtr Clip(float seconds, const char* name = "tone") {
    ClipDescription d;
    d.name = name;
    d.duration = seconds;
    return std::make_shared<AudioClip>(d);
  }
  // The object belongs to the engine; the pointer is good until the object or its component is
  // destroyed.
  AudioSource* Source(AudioClipPtr clip, const char* name = "speaker") {
    auto* s = w.engine().CreateGameObject(name)->AddComponent<AudioSource>();
    s->setClip(std::move(clip));
    return s;
  }
  // Frames of 10 ms.
  void Run(double seconds) { w.StepSeconds(seconds, 0.01); }
};

TEST_F(AudioSourceTest, AClipPlaysItsLengthOverPitchInRealTime) {
  struct Case {
    const char* what;
    float pitch;
    bool loop;
    float timeScale;
    double heardFor;  // real seconds; < 0: until stopped
  } cases[] = {
      {"pitch 1", 1.0f, false, 1.0f, 0.5},
      {"pitch 2 halves it", 2.0f, false, 1.0f, 0.25},
      {"pitch 0.5 doubles it", 0.5f, false, 1.0f, 1.0},
      {"game time stopped does not hold it", 1.0f, false, 0.0f, 0.5},
      {"a loop keeps playing", 1.0f, true, 1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.Clear();
    // The time scale is global, so each case sets its own. The last case uses 1, which leaves it
    // normal.
    Time::setTimeScale(c.timeScale);
    AudioSource* s = Source(Clip(0.5f));
    s->setPitch(c.pitch);
    s->setLoop(c.loop);
    const double start = audio.Now();
    s->Play();
    // Kept from the start, so that the recording can still be found once the source has finished
    // with the voice.
    const VoiceId voice = s->voice();
    // A loop has no end to wait for, so it is checked around 3 s, six passes of the clip.
    const double end = c.heardFor < 0 ? 3.0 : c.heardFor;
    // Looks 0.03 s before the expected end and 0.02 s after it: at pitch 2 the source must play at
    // 0.22 s and be done at 0.27 s.
    Run(end - 0.03);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->time(), 0.0f);
    Run(0.05);
    EXPECT_EQ(s->isPlaying(), c.heardFor < 0);
    const PlayedSound* p = rec.Find(voice);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->clip, "tone");
    EXPECT_FLOAT_EQ(p->start.pitch, c.pitch);
    EXPECT_NEAR(p->startTime, start, 1e-9);
    if (c.heardFor >= 0) {
      // Both flags are set when a sound runs out; one cut short is stopped but not ended.
      EXPECT_TRUE(p->stopped && p->ended);
      EXPECT_NEAR(p->stopTime - p->startTime, c.heardFor, 1e-6);
      EXPECT_EQ(s->time(), 0.0f);
    } else {
      EXPECT_FALSE(p->stopped);
      EXPECT_NEAR(s->time(), 0.02f, 1e-3f);  // 3.02 s into a 0.5 s loop
    }
    w.engine().Destroy(&s->gameObject());
    w.Step();
  }
}

TEST_F(AudioSourceTest, TurningLoopOffFinishesTheCurrentPass) {
  AudioSource* s = Source(Clip(0.5f));
  s->setLoop(true);
  s->Play();
  Run(1.2);  // 0.2 s into the third pass
  s->setLoop(false);
  // Now at 1.45 s: the third pass ends at 1.5 s, so the source must still play here and be done at
  // 1.55 s.
  Run(0.25);
  EXPECT_TRUE(s->isPlaying());
  Run(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteListenerAndDistanceGiveTheGain) {
  struct Case {
    const char* what;
    float volume;
    bool mute;
    float listenerVolume;
    float spatialBlend;
    float distance;  // to the listener
    // The recorded volume is the source's own, after clamping; mute, listener volume and distance
    // show only in the gain. Full spatial gain is 1 / distance, held at 1 close by and at 1/500
    // far away. The blend mixes it with the flat gain: half spatial at 10 m is 0.5 * 1 + 0.5 * 0.1
    // = 0.55.
    float recordedVolume, gain;
  } cases[] = {
      {"plain", 0.4f, false, 1, 0, 10, 0.4f, 0.4f},
      {"muted", 0.4f, true, 1, 0, 10, 0.4f, 0.0f},
      {"volume clamped", 1.5f, false, 1, 0, 10, 1.0f, 1.0f},
      {"listener volume", 0.4f, false, 0.5f, 0, 10, 0.4f, 0.2f},
      {"fully spatial at 10 m", 1.0f, false, 1, 1, 10, 1.0f, 0.1f},
      {"half spatial at 10 m", 1.0f, false, 1, 0.5f, 10, 1.0f, 0.55f},
      {"spatial within min distance", 1.0f, false, 1, 1, 0.5f, 1.0f, 1.0f},
      {"beyond max distance", 1.0f, false, 1, 1, 1000, 1.0f, 1.0f / 500},
  };
  // The listener stays at the origin, so a source's x position is its distance.
  w.engine().CreateGameObject("ears")->AddComponent<AudioListener>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Shared by all sources and kept between cases, so it is set every time.
    AudioListenerSettings::setVolume(c.listenerVolume);
    AudioSource* s = Source(Clip(1.0f));
    s->transform().setPosition({c.distance, 0, 0});
    s->setVolume(c.volume);
    s->setMute(c.mute);
    s->setSpatialBlend(c.spatialBlend);
    s->Play();
    // Read with no frame in between: the position and the gain must be right from the moment of
    // Play.
    const PlayedSound* p = rec.Find(s->voice());
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->start.volume, c.recordedVolume);
    EXPECT_EQ(p->start.mute, c.mute);
    EXPECT_NEAR(p->start.gain, c.gain, 1e-5f);
    EXPECT_EQ(p->start.position, Vector3(c.distance, 0, 0));
    s->Stop();
  }
  // Changes during play reach the backend.
  AudioListenerSettings::setVolume(1);
  AudioSource* s = Source(Clip(1.0f));
  s->setMute(true);
  s->Play();
  const VoiceId voice = s->voice();
  s->setMute(false);
  // Mute arrives at once, while the new position below is checked after a frame.
  EXPECT_FALSE(rec.Find(voice)->current.mute);
  s->transform().setPosition({0, 2, 0});
  w.Step();
  EXPECT_EQ(rec.Find(voice)->current.position, Vector3(0, 2, 0));
  // The start values stay as they were at Play; only the current ones follow the changes.
  EXPECT_TRUE(rec.Find(voice)->start.mute);
}

TEST_F(AudioSourceTest, PausesHoldPlayTime) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  Run(0.3);
  s->Pause();
  // Longer than the 0.7 s left in the clip, so a pause that let time run would finish it.
  Run(1.0);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
  EXPECT_TRUE(rec.Find(s->voice())->current.paused);
  s->UnPause();
  // 0.3 + 0.65 = 0.95 s played, just short of the end.
  Run(0.65);
  EXPECT_TRUE(s->isPlaying());

  // The listener's pause holds every source but leaves isPlaying alone.
  AudioListenerSettings::setPause(true);
  Run(1.0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.95f, 1e-4f);
  AudioListenerSettings::setPause(false);
  // The remaining 0.05 s runs out, which shows that play went on from where the listener's pause
  // held it.
  Run(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheClip) {
  AudioSource* s = Source(Clip(1.0f, "music"));
  s->setVolume(0.5f);
  s->Play();
  Run(0.5);
  s->PlayOneShot(Clip(0.2f, "blip"), 0.5f);
  s->PlayOneShot(Clip(0.2f, "blip"));
  EXPECT_EQ(s->oneShotVoices().size(), 2u);
  // The source's volume scales each one-shot: 0.5 * 1 for the latest, which uses the default
  // scale, and 0.5 * 0.5 = 0.25 for the first.
  EXPECT_FLOAT_EQ(rec.Last("blip")->start.volume, 0.5f);
  EXPECT_FLOAT_EQ(rec.Find(s->oneShotVoices()[0])->start.volume, 0.25f);
  EXPECT_EQ(s->clip()->name(), "music");
  Run(0.6);  // the clip is over; the one-shots were over earlier
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->oneShotVoices().empty());

  s->PlayOneShot(Clip(0.2f, "blip"));
  EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts
  // The time is that of the source's clip, so a one-shot does not move it.
  EXPECT_EQ(s->time(), 0.0f);
  // Stop cuts the one-shots too, hence stopped without ended below.
  s->Stop();
  EXPECT_TRUE(rec.Last("blip")->stopped);
  EXPECT_FALSE(rec.Last("blip")->ended);
}

TEST_F(AudioSourceTest, PlayClipAtPointDestroysItsObjectWhenDone) {
  AudioSource* s = AudioSource::PlayClipAtPoint(Clip(0.3f, "boom"), {4, 1, 0}, 0.7f);
  ASSERT_NE(s, nullptr);
  // The object is destroyed during the run, so it is watched through a Ref, which tests false
  // afterwards; the raw pointer must not be used by then.
  Ref<GameObject> obj(&s->gameObject());
  const PlayedSound* p = rec.Last("boom");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->start.position, Vector3(4, 1, 0));
  EXPECT_FLOAT_EQ(p->start.volume, 0.7f);
  Run(0.25);
  EXPECT_TRUE(obj);
  Run(0.1);
  EXPECT_FALSE(obj);
  EXPECT_TRUE(rec.Last("boom")->ended);

  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}), nullptr);
}

TEST_F(AudioSourceTest, ASourceStopsWithItsObject) {
  struct Case {
    const char* what;
    // Plain function pointers are enough because the lambdas capture nothing.
    void (*act)(AudioSource*);
  } cases[] = {
      {"object deactivated", [](AudioSource* s) { s->gameObject().SetActive(false); }},
      {"parent deactivated", [](AudioSource* s) { s->transform().parent()->gameObject().SetActive(false); }},
      {"source disabled", [](AudioSource* s) { s->setEnabled(false); }},
      {"object destroyed", [](AudioSource* s) { Engine::Current()->Destroy(&s->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = w.engine().CreateGameObject("parent");
    auto* s = w.engine().CreateGameObject("child", true, &parent->transform())->AddComponent<AudioSource>();
    s->setClip(Clip(1.0f));
    // A loop cannot run out by itself, so a stop can only come from the action.
    s->setLoop(true);
    s->Play();
    // Read before the action, since one of the cases destroys the source.
    const VoiceId voice = s->voice();
    c.act(s);
    w.Step();
    EXPECT_TRUE(rec.Find(voice)->stopped);
    EXPECT_FALSE(rec.Find(voice)->ended);
    w.engine().Destroy(parent);
    w.Step();
  }
}

TEST_F(AudioSourceTest, OnlyActiveSourcesPlayAndPlayOnAwakePlaysOnEachEnable) {
  AudioSource* s = Source(Clip(1.0f));
  s->playOnAwake = false;
  s->gameObject().SetActive(false);
  s->Play();
  EXPECT_TRUE(w.log().Contains(LogType::Warning, "Play on a disabled source"));
  // The refused Play leaves no recording at all, so the count at the end starts from zero.
  EXPECT_TRUE(rec.played().empty());

  s->playOnAwake = true;
  s->gameObject().SetActive(true);
  // Enabling starts the clip directly, without waiting for a frame.
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().SetActive(false);
  s->gameObject().SetActive(true);
  // One recording for each of the two activations; the earlier Play adds none.
  EXPECT_EQ(rec.CountOf("tone"), 2);
}

TEST_F(AudioSourceTest, ANewBackendTakesOverThePlayingVoices) {
  audio.SetBackend(std::make_unique<CountingBackend>(&stops));
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  Run(0.4);
  audio.SetBackend(std::make_unique<SilentAudioBackend>());
  // The playing voice is stopped once on the old backend. The count is read from the fixture
  // because that backend has been replaced.
  EXPECT_EQ(stops, 1);
  const PlayedSound* moved = audio.Recorder()->Last("tone");
  ASSERT_NE(moved, nullptr);
  // The new backend starts the clip 0.4 s in, where the old one left off, and not from its
  // beginning.
  EXPECT_NEAR(moved->offset, 0.4, 1e-6);
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
