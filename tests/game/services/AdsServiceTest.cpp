// The ads service over a scripted provider and over MockAdsProvider: readiness, loads, the
// interval between interstitials, the music, refused shows; and the ads settings' JSON.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/services/ADS.h"
#include "game/services/AdsData.h"
#include "game/services/AdsService.h"
#include "game/services/MockAdsProvider.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;

namespace {

// A provider whose answers the test sets, and which keeps the show handlers for later.
class ScriptedProvider : public IAdsProvider {
 public:
  bool IsInitialized() const override { return initialized; }
  // Answers inside the call with the scripted flag, so a start never stays pending.
  void Initialize(std::function<void(bool)> callback) override {
    if (callback) callback(initialized);
  }
  engine::Event<bool>& RewardedLoadState() override { return rewardedLoadState; }
  engine::Event<bool>& InterstitialLoadState() override { return interstitialLoadState; }
  void SetAdsEnable(bool) override {}
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override {}
  // Only counts the request and keeps its callback. The load stays open until the test calls
  // interstitialLoaded, which lets a test look at the Loading state in between.
  void CacheInterstitial(std::function<void(bool)> result) override {
    ++interstitialLoads;
    interstitialLoaded = std::move(result);
  }
  // One flag answers for both ad formats; tests that need them to differ set the placement states
  // in AdsData instead.
  bool IsInterstitialReady() override { return ready; }
  // The handlers are kept even when the answer is false, so a test can fire a stray close after a
  // refused show.
  bool ShowInterstitial(std::function<void()> onShow, std::function<void()> onClose) override {
    shown = std::move(onShow);
    closed = std::move(onClose);
    return answer;
  }
  void CacheRewarded(std::function<void(bool)> result) override {
    ++rewardedLoads;
    rewardedLoaded = std::move(result);
  }
  bool IsRewardedReady() override { return ready; }
  // Shares the shown and closed slots with ShowInterstitial, so the latest show of either format
  // replaces the handlers of the one before.
  bool ShowRewardedVideo(std::function<void()> onShow, std::function<void(bool)> onComplete,
                         std::function<void()> onClosed) override {
    shown = std::move(onShow);
    completed = std::move(onComplete);
    closed = std::move(onClosed);
    return answer;
  }

  bool initialized = true;
  bool ready = true;
  bool answer = true;
  int interstitialLoads = 0;
  int rewardedLoads = 0;
  int bannerShows = 0;
  // Empty until the matching load or show has been requested; calling an empty std::function
  // throws std::bad_function_call.
  std::function<void(bool)> interstitialLoaded, rewardedLoaded;
  std::function<void()> shown, closed;
  std::function<void(bool)> completed;
  engine::Event<bool> rewardedLoadState, interstitialLoadState;
};

class AdsServiceTest : public ::testing::Test {
 protected:
  // Leaves both placements Loaded and the provider willing, so a test starts from a state where
  // ads can be shown and switches off only what it examines.
  void SetUp() override {
    auto* obj = world.engine().CreateGameObject("Music");
    music = obj->AddComponent<MusicManager>();
    source = obj->AddComponent<engine::AudioSource>();
    // Looping keeps the one short clip playing however many frames a test steps through, so
    // silence can only come from the ad or the music switch.
    source->setLoop(true);
    music->Sources.push_back(source);
    // The samples are all zero. Audible() therefore judges by the source's playing, mute and
    // volume state, not by sound data.
    music->MusicItems.push_back({std::make_shared<engine::AudioClip>("theme", std::vector<float>(44100)), "theme"});
    service = std::make_unique<AdsService>(data, provider);
    data.Interstitial.state = PlacementState::Loaded;
    data.Rewarded.state = PlacementState::Loaded;
  }
  // Shows and closes a rewarded ad now.
  void WatchRewarded() {
    // ASSERT_TRUE in a helper returns from the helper only; the calling test goes on after a
    // failure here.
    ASSERT_TRUE(service->ShowRewardedVideo({}, {}, {}));
    provider.closed();
    // A shown ad uses up its placement, so it is marked Loaded again by hand for the next
    // readiness question.
    data.Rewarded.state = PlacementState::Loaded;
  }

  // What the player hears of the music now.
  bool Audible() const { return source->isPlaying() && !source->mute() && source->volume() > 0.0f; }

  // Declared before the service and the ad data, so it is destroyed after them.
  testing_support::TestWorld world;
  MusicManager* music = nullptr;
  engine::AudioSource* source = nullptr;
  AdsData data;
  ScriptedProvider provider;
  // Declared last and so destroyed first, while the data and provider it works with still exist.
  std::unique_ptr<AdsService> service;
};

}  // namespace

TEST_F(AdsServiceTest, AnInterstitialIsReadyOnlyWhenEveryConditionHoldsAndANotReadyOneLoads) {
  struct Case {
    const char* name;
    bool started, enabled;
    PlacementState state;
    bool afterAd, providerReady;
    bool answer;
    // Expected number of loads started by the readiness question itself.
    int loads;
  };
  const std::vector<Case> cases = {
      {"provider not started", false, true, PlacementState::Loaded, false, true, false, 0},
      {"all conditions hold", true, true, PlacementState::Loaded, false, true, true, 0},
      {"an ad closed just now", true, true, PlacementState::Loaded, true, true, false, 0},
      {"provider not ready", true, true, PlacementState::Loaded, false, false, false, 0},
      {"placement disabled: not ready, but it loads", true, false, PlacementState::NotReady, false, true, false, 1},
      {"placement loading", true, true, PlacementState::Loading, false, true, false, 0},
      {"placement not ready", true, true, PlacementState::NotReady, false, true, false, 1},
  };
  // Provider, data and service are new for each row, so load counts start at 0 and an ad closed in
  // one row does not hold back the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedProvider p;
    AdsData d;
    AdsService s(d, p);
    world.Step(0.25);
    // A rewarded ad is used here because it starts the shared interval without touching the
    // interstitial placement. It must run before the row's flags are applied, since a provider
    // that is not started or not ready could refuse the show. No frame passes afterwards, so the
    // interval is still running when the question is asked.
    if (c.afterAd) {
      d.Rewarded.state = PlacementState::Loaded;
      ASSERT_TRUE(s.ShowRewardedVideo({}, {}, {}));
      p.closed();
    }
    p.initialized = c.started;
    p.ready = c.providerReady;
    d.Interstitial.SetEnabled(c.enabled);
    d.Interstitial.state = c.state;
    // Asking has a side effect: a NotReady placement begins to load. One that is already Loading
    // does not start a second load, and a disabled interstitial still loads, unlike a disabled
    // rewarded placement.
    EXPECT_EQ(s.IsInterstitialReady(), c.answer);
    EXPECT_EQ(p.interstitialLoads, c.loads);
    // The load callback exists only if a load was requested, so it may be called only in these
    // rows.
    if (c.loads) {
      EXPECT_EQ(d.Interstitial.state, PlacementState::Loading);
      p.interstitialLoaded(true);  // the provider's answer sets the placement
      EXPECT_EQ(d.Interstitial.state, PlacementState::Loaded);
    }
  }
}

TEST_F(AdsServiceTest, TheRewardedPlacementIgnoresTheIntervalAndLoadsOnlyWhenEnabledAndNotReady) {
  // Closing a rewarded ad starts the interval that holds back interstitials.
  WatchRewarded();
  EXPECT_FALSE(service->CanShowAds());
  EXPECT_TRUE(service->IsRewardedReady());  // the interval does not apply
  provider.ready = false;
  EXPECT_FALSE(service->IsRewardedReady());
  EXPECT_EQ(provider.rewardedLoads, 0);  // Loaded: nothing new starts
  data.Rewarded.state = PlacementState::Loading;
  EXPECT_FALSE(service->IsRewardedReady());
  EXPECT_EQ(provider.rewardedLoads, 0);
  // A disabled rewarded placement does not load even when NotReady. Enabling it again, with the
  // state unchanged, makes the next question start the load.
  data.Rewarded.SetEnabled(false);
  data.Rewarded.state = PlacementState::NotReady;
  EXPECT_FALSE(service->IsRewardedReady());
  EXPECT_EQ(provider.rewardedLoads, 0);
  data.Rewarded.SetEnabled(true);
  EXPECT_FALSE(service->IsRewardedReady());
  EXPECT_EQ(provider.rewardedLoads, 1);
  // Starts as true, so a false afterwards proves that the callback ran before CacheRewarded
  // returned.
  bool heard = true;
  service->CacheRewarded([&](bool ok) { heard = ok; });  // Loading: answered false at once
  EXPECT_FALSE(heard);
}

TEST_F(AdsServiceTest, TheIntervalCountsFromTheCloseOfTheLastAdInGameTime) {
  // The last ad closes at 100 s. At 130 s exactly 30 s have passed and the gate is still shut; it
  // opens one frame later, at 130.25 s. The elapsed time must exceed the delay, not just reach it.
  // Steps of 0.25 are exact in binary, so rounding does not blur this edge.
  data.InterstitialDelay = 30;
  EXPECT_TRUE(service->CanShowAds());  // open from the start
  world.StepSeconds(100, 0.25);
  ASSERT_TRUE(service->ShowInterstitial({}, {}));
  provider.closed();
  EXPECT_FALSE(service->CanShowAds());
  world.StepSeconds(30, 0.25);
  EXPECT_NEAR(engine::Time::timeAsDouble(), 130, 1e-9);
  EXPECT_FALSE(service->CanShowAds());
  world.Step(0.25);
  EXPECT_TRUE(service->CanShowAds());

  // With no delay the same strict rule still blocks the closing frame, where 0 s have passed, and
  // opens on the next.
  data.InterstitialDelay = 0;
  // The first close sent the placement into loading and the scripted provider has not answered, so
  // it is set to Loaded by hand.
  data.Interstitial.state = PlacementState::Loaded;
  ASSERT_TRUE(service->ShowInterstitial({}, {}));
  provider.closed();
  EXPECT_FALSE(service->CanShowAds());  // the closing frame
  world.Step(0.25);
  EXPECT_TRUE(service->CanShowAds());
}

TEST_F(AdsServiceTest, AnInterstitialMutesTheMusicAndItsCloseRunsOnce) {
  world.Step(0.25);
  music->Play("theme");
  ASSERT_TRUE(Audible());
  std::vector<std::string> calls;
  ASSERT_TRUE(service->ShowInterstitial([&] { calls.push_back("show"); }, [&] { calls.push_back("close"); }));
  // The music goes silent as soon as the show is accepted, before the provider reports the ad as
  // shown.
  EXPECT_FALSE(Audible());
  provider.shown();
  world.Step(0.25);
  EXPECT_FALSE(Audible());
  provider.closed();
  // Running the close twice would call the caller again and could start another load; the checks
  // below expect one of each.
  provider.closed();  // a second close from the network does nothing
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "close"}));
  EXPECT_TRUE(Audible());  // the theme played on under the ad, heard again
  EXPECT_EQ(data.Interstitial.state, PlacementState::Loading);  // shown, then loading the next
  EXPECT_EQ(provider.interstitialLoads, 1);

  // The music is now silent for two reasons, the player's switch and the ad. Closing the ad may
  // remove only its own, so the source keeps playing unheard.
  MusicManager::Music(false);  // switched off by the player: it stays off
  data.Rewarded.state = PlacementState::Loaded;
  ASSERT_TRUE(service->ShowRewardedVideo({}, [&](bool ok) { calls.push_back(ok ? "reward" : "none"); }, {}));
  EXPECT_FALSE(Audible());
  // The close arrives before the completion here, and the reward must still reach the caller.
  // Dropping the completion handler on close would lose it.
  provider.closed();
  provider.completed(true);
  EXPECT_FALSE(Audible());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(calls.back(), "reward");
  EXPECT_EQ(data.Rewarded.state, PlacementState::NotReady);
  EXPECT_EQ(provider.rewardedLoads, 0);  // the provider loads the next rewarded ad itself
}

TEST_F(AdsServiceTest, AShowRefusedAfterTheReadinessTestIsNoAdAtAll) {
  // The placement and the provider both report ready, so the service gets as far as asking for the
  // show and only then is turned down.
  provider.answer = false;
  world.Step(0.25);
  bool called = false;
  music->Play("theme");
  EXPECT_FALSE(service->ShowInterstitial([&] { called = true; }, [&] { called = true; }));
  EXPECT_TRUE(Audible());              // restored at once
  EXPECT_TRUE(service->CanShowAds());  // no interval started
  // The provider still holds the handlers it was given, so the service itself has to ignore calls
  // for a show that was refused.
  provider.closed();                   // a stray close of the refused show
  EXPECT_FALSE(called);
  // A refusal does not use up the loaded ad, so it can be tried again.
  EXPECT_EQ(data.Interstitial.state, PlacementState::Loaded);

  // The rewarded path keeps the same rule for its three callbacks, the completion with a reward
  // included.
  EXPECT_FALSE(service->ShowRewardedVideo([&] { called = true; }, [&](bool) { called = true; }, [&] { called = true; }));
  EXPECT_TRUE(Audible());
  provider.completed(true);
  provider.closed();
  EXPECT_FALSE(called);

  provider.initialized = false;
  EXPECT_FALSE(service->ShowInterstitial({}, {}));
  EXPECT_FALSE(service->IsInitialized());
}

TEST_F(AdsServiceTest, LoadStatesArePassedOnAndTheBannerNeedsItsPlacement) {
  std::vector<bool> heard;
  service->RewardedLoadState().Add([&](bool v) { heard.push_back(v); });
  // Records the opposite value so the two events can be told apart: raising true on both must give
  // true, then false.
  service->InterstitialLoadState().Add([&](bool v) { heard.push_back(!v); });
  provider.rewardedLoadState.Raise(true);
  provider.interstitialLoadState.Raise(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  service->ShowBanner();
  // The first request reached the provider; this one must stop in the service, leaving the count
  // at 1.
  data.Banner.SetEnabled(false);
  service->ShowBanner();
  EXPECT_EQ(provider.bannerShows, 1);
}

TEST(MockAdsProviderTest, TheServiceOverTheMockCompletesEveryFlowAtOnce) {
  testing_support::TestWorld w;
  AdsData data;
  // The mock and the service share one AdsData. The first argument decides whether the start
  // succeeds.
  MockAdsProvider mock(true, data);
  AdsService service(data, mock);
  bool started = false;
  // Starting the service is enough to make both placements showable here; the test sets no
  // placement state itself.
  service.Initialize([&](bool ok) { started = ok; });
  EXPECT_TRUE(started);
  EXPECT_TRUE(service.IsInitialized());
  std::vector<std::string> calls;
  EXPECT_TRUE(service.ShowInterstitial([&] { calls.push_back("show"); }, [&] { calls.push_back("close"); }));
  // The interstitial has just closed in this same frame, yet the rewarded ad shows, because the
  // interval does not apply to it. The mock calls the handlers inside the show call, with the
  // reward before the close.
  EXPECT_TRUE(service.ShowRewardedVideo([&] { calls.push_back("show"); }, [&](bool ok) { calls.push_back(ok ? "reward" : "none"); },
                                        [&] { calls.push_back("close"); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "close", "show", "reward", "close"}));
  mock.SetAdsEnable(true);
  for (const char* line : {"Init module", "Cache inter", "Cache rewarded", "Show inter", "Show rewarded", "SetModule module True",
                           "Start cache test", "Cache result of test is True"})
    EXPECT_TRUE(w.log().Contains(engine::LogType::Info, line)) << line;

  AdsData other;
  MockAdsProvider failing(false, other);
  AdsService refused(other, failing);
  // The flag is still true from the first service, so false proves that the failed start was
  // reported to the callback.
  refused.Initialize([&](bool ok) { started = ok; });
  EXPECT_FALSE(started);
  calls.clear();
  EXPECT_FALSE(refused.ShowInterstitial([&] { calls.push_back("show"); }, {}));
  EXPECT_TRUE(calls.empty());
}

TEST(AdsHolderTest, TheHolderGivesTheServiceAndRunsRoutines) {
  testing_support::TestWorld w;
  AdsData data;
  MockAdsProvider mock(true, data);
  // Owned by pointer so that the test can destroy the service before the holder.
  auto service = std::make_unique<AdsService>(data, mock);
  auto* holder = w.engine().CreateGameObject("ADS")->AddComponent<ADS>();
  holder->Construct(service.get());
  EXPECT_EQ(ADS::Service, service.get());
  EXPECT_EQ(ADS::Instance(), holder);
  int ticks = 0;
  // The counter goes in as a parameter, not a capture. A coroutine copies its parameters into its
  // frame, while captures live in the lambda object, which is gone by the time the routine
  // resumes.
  holder->StartRoutine([](int* t) -> engine::Routine {
    co_await engine::NextFrame{};
    ++*t;
  }(&ticks));
  // The second frame shows that the routine ended after its single increment.
  w.StepFrames(2);
  EXPECT_EQ(ticks, 1);
  service.reset();
  EXPECT_EQ(ADS::Service, nullptr);  // never left pointing at a service that is gone
}

TEST(AdsDataTest, JsonKeepsItsKeyOrderAndDamagedValuesKeepWhatWasRead) {
  testing_support::TestWorld w;
  AdsData data;
  // Compared as text, so a changed key order fails as surely as a changed value.
  EXPECT_EQ(data.Node().dump(),
            R"({"EnableAds":{"ios":true,"android":true,"desktop":true},"InterstitialDelay":30,)"
            R"("Banner":{"ios":true,"android":true,"desktop":true},"Interstitial":{"ios":true,"android":true,"desktop":true},)"
            R"("Rewarded":{"ios":true,"android":true,"desktop":true}})");

  PlatformBool flags;
  flags.SetValue(true);
  EXPECT_EQ(flags.GetJsonData(), R"({"ios":false,"android":true,"desktop":true})");
  // Values are stored one by one as they are read. ios becomes true, the number 5 for android
  // stops the reading, and desktop: false is not reached. Nothing is rolled back, so a false
  // result can leave the flags partly updated.
  EXPECT_FALSE(flags.SetJsonData(R"({"ios":true,"android":5,"desktop":false})"));
  EXPECT_TRUE(flags.ios);      // read before the damage
  EXPECT_TRUE(flags.desktop);  // after it: unchanged
  EXPECT_TRUE(w.log().Contains(engine::LogType::Warning, "Json data is damaged : "));

  // Absent keys are not damage: the parse succeeds, but they do not keep their old values either.
  // The delay falls from 30 to 0 and the missing Interstitial becomes disabled.
  EXPECT_TRUE(data.ParseData(R"({"EnableAds":{"ios":false},"Banner":{"android":true}})"));
  EXPECT_EQ(data.InterstitialDelay, 0);  // an absent delay is 0
  EXPECT_FALSE(data.Interstitial.IsEnabled());
  EXPECT_TRUE(data.Banner.IsEnabled());

  // EnableAds is applied first, then the text in place of a number stops the parse, so Banner
  // keeps what the previous call gave it.
  EXPECT_FALSE(data.ParseData(R"({"EnableAds":{"android":true},"InterstitialDelay":"soon","Banner":{}})"));
  EXPECT_TRUE(data.EnabledAds.Value());
  EXPECT_TRUE(data.Banner.IsEnabled());  // not reached
  EXPECT_TRUE(w.log().Contains(engine::LogType::Warning, "Error while parse remote data in game::AdsData"));
  // Text that is not JSON fails before any field is changed.
  EXPECT_FALSE(data.ParseData("not json"));
  EXPECT_TRUE(data.Banner.IsEnabled());

  // Writes the settings to the log at warning level, with the JSON on the line after the name.
  data.GetSettings();
  EXPECT_TRUE(w.log().Contains(engine::LogType::Warning, "AdsData\n{\"EnableAds\""));
}
