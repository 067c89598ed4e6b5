// The desktop's ads mediation SDK: scripted loads and shows, callbacks on the main thread
// through the frame's posted work, timings in unscaled time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/SimulatedMediationSdk.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {

struct Heard {
  std::string what;
  double at;
};

class SimulatedMediationSdkTest : public ::testing::Test {
 protected:
  // Subscribes to the SDK's events and turns each into a text with the unscaled time at which it
  // arrived, so tests can compare order and timing. Events with a code get it appended, as in
  // "r.loadFailed 7".
  void SetUp() override {
    sdk = &SimulatedMediationSdk::Install(world.engine());
    auto note = [this](const char* what) {
      return [this, what](const std::string&) { heard.push_back({what, Time::unscaledTime()}); };
    };
    auto noteCode = [this](const char* what) {
      return [this, what](const std::string&, int code) {
        heard.push_back({std::string(what) + " " + std::to_string(code), Time::unscaledTime()});
      };
    };
    sdk->OnSdkInitialized.Add([this] { heard.push_back({"initialized", Time::unscaledTime()}); });
    sdk->OnRewardedAdLoaded.Add(note("r.loaded"));
    sdk->OnRewardedAdLoadFailed.Add(noteCode("r.loadFailed"));
    sdk->OnRewardedAdFailedToDisplay.Add(noteCode("r.failedToDisplay"));
    sdk->OnRewardedAdDisplayed.Add(note("r.displayed"));
    sdk->OnRewardedAdClicked.Add(note("r.clicked"));
    sdk->OnRewardedAdReceivedReward.Add(note("r.reward"));
    sdk->OnRewardedAdHidden.Add(note("r.hidden"));
    sdk->OnInterstitialLoaded.Add(note("i.loaded"));
    sdk->OnInterstitialDisplayed.Add(note("i.displayed"));
    sdk->OnInterstitialHidden.Add(note("i.hidden"));
    sdk->OnInterstitialFailedToDisplay.Add(noteCode("i.failedToDisplay"));
  }
  // Frames last 0.05 seconds, so an event can arrive up to one frame after its nominal time; the
  // timing checks allow for that.
  void Run(double seconds) { world.StepSeconds(seconds, 0.05); }
  std::vector<std::string> Whats() const {
    std::vector<std::string> out;
    for (const auto& h : heard) out.push_back(h.what);
    return out;
  }
  // Gives the time of the first matching event, or -1 if there was none.
  double At(const std::string& what) const {
    for (const auto& h : heard)
      if (h.what == what) return h.at;
    return -1;
  }
  // Starts the SDK and loads the rewarded unit "r" and the interstitial unit "i".
  void StartAndLoad() {
    sdk->InitializeSdk();
    Run(0.6);
    sdk->LoadRewardedAd("r");
    sdk->LoadInterstitial("i");
    Run(1.1);
    heard.clear();
  }

  // Declared before the world and therefore destroyed after it, so a callback during the world's
  // teardown still finds the list alive.
  std::vector<Heard> heard;
  testing_support::TestWorld world;
  // Points to the module installed in the world's engine; the fixture does not own it.
  SimulatedMediationSdk* sdk = nullptr;
};

}  // namespace

TEST_F(SimulatedMediationSdkTest, StartsAfterItsDelayOnTheMainThreadAndOnlyOnce) {
  sdk->InitializeSdk();
  EXPECT_TRUE(heard.empty());  // never inside the call
  EXPECT_FALSE(sdk->IsInitialized());
  sdk->InitializeSdk();
  // 0.45 seconds is still too early and 0.55 is enough, which brackets the start delay.
  Run(0.45);
  EXPECT_FALSE(sdk->IsInitialized());
  Run(0.1);
  EXPECT_TRUE(sdk->IsInitialized());
  EXPECT_EQ(Whats(), (std::vector<std::string>{"initialized"}));
  // The extra second gives the second call time to show up, if it had started anything.
  Run(1);
  EXPECT_EQ(heard.size(), 1u);
  // The repeated call raises no event; its only trace is the second journal entry.
  EXPECT_EQ(sdk->JournalWhats()[1], "initialize_ignored");
}

TEST_F(SimulatedMediationSdkTest, LoadsFollowTheirScriptsAndADuplicateLoadIsIgnored) {
  // Scripts for a unit queue up and each accepted load takes the next one: first the failure after
  // 0.5 seconds, then the fill after 2.
  sdk->ScriptLoad("r", AdLoadScript::Fail(7, 0.5));
  sdk->ScriptLoad("r", AdLoadScript::Fill(2.0));
  sdk->LoadRewardedAd("r");
  // The ignored call must not use up a script. If it did, the fill after 2 seconds would be gone
  // when the unit is loaded again below.
  sdk->LoadRewardedAd("r");  // still loading
  EXPECT_EQ(sdk->RewardedState("r"), SimulatedMediationSdk::UnitState::Loading);
  Run(0.6);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"r.loadFailed 7"}));
  EXPECT_FALSE(sdk->IsRewardedAdReady("r"));
  sdk->LoadRewardedAd("r");
  // 1.9 seconds fall just short of the scripted 2.0, and the next 0.2 pass it.
  Run(1.9);
  EXPECT_FALSE(sdk->IsRewardedAdReady("r"));
  Run(0.2);
  EXPECT_TRUE(sdk->IsRewardedAdReady("r"));
  EXPECT_EQ(Whats().back(), "r.loaded");
  const auto whats = sdk->JournalWhats();
  EXPECT_EQ(std::count(whats.begin(), whats.end(), "rewarded_load_ignored"), 1);

  sdk->ScriptLoad("n", AdLoadScript::Never());
  sdk->LoadInterstitial("n");
  Run(5);
  EXPECT_EQ(sdk->InterstitialState("n"), SimulatedMediationSdk::UnitState::Loading);
  // Ends by hand a load that was scripted never to finish. The outcome arrives with the next
  // frame, hence the step before the check.
  sdk->CompleteLoad("n", true);
  world.Step();
  EXPECT_TRUE(sdk->IsInterstitialReady("n"));
}

TEST_F(SimulatedMediationSdkTest, ARewardedWatchRunsInUnscaledTime) {
  StartAndLoad();
  Time::setTimeScale(0);  // the game is paused; the ad goes on
  const double start = Time::unscaledTime();
  sdk->ShowRewardedAd("r");
  EXPECT_EQ(sdk->RewardedState("r"), SimulatedMediationSdk::UnitState::Showing);
  // 3.3 seconds cover the default watch of 3 seconds and the 0.1 between the reward and the
  // closing of the ad.
  Run(3.3);
  EXPECT_EQ(Whats(), (std::vector<std::string>{"r.displayed", "r.reward", "r.hidden"}));
  EXPECT_NEAR(At("r.displayed") - start, 0.05, 1e-6);  // the next frame
  // The tolerance is one frame of 0.05 plus a little for rounding.
  EXPECT_NEAR(At("r.reward") - start, 3.0, 0.051);
  EXPECT_NEAR(At("r.hidden") - At("r.reward"), 0.1, 0.051);
  EXPECT_EQ(sdk->RewardedState("r"), SimulatedMediationSdk::UnitState::Idle);
}

TEST_F(SimulatedMediationSdkTest, ShowScriptsGiveTheirOutcomes) {
  struct Case {
    const char* name;
    std::function<void(SimulatedMediationSdk&)> script;
    std::function<void(SimulatedMediationSdk&)> show;
    std::vector<std::string> heard;
  };
  // Each case pairs a script with a show call and the exact events expected. An empty script means
  // default behaviour. Closing early leaves out the reward, and a failed display produces nothing
  // but its error, with the scripted code or, for a unit that was not loaded, NotReadyCode.
  const std::vector<Case> cases = {
      {"rewarded closed early", [](auto& s) { s.ScriptRewardedShow("r", RewardedShowScript::CloseEarly(1)); },
       [](auto& s) { s.ShowRewardedAd("r"); }, {"r.displayed", "r.hidden"}},
      {"rewarded fails to display", [](auto& s) { s.ScriptRewardedShow("r", RewardedShowScript::FailDisplay(5)); },
       [](auto& s) { s.ShowRewardedAd("r"); }, {"r.failedToDisplay 5"}},
      {"rewarded lingers past the reward", [](auto& s) { s.ScriptRewardedShow("r", RewardedShowScript::Watch(1, true, 0.5)); },
       [](auto& s) { s.ShowRewardedAd("r"); }, {"r.displayed", "r.reward", "r.hidden"}},
      {"rewarded not loaded", [](auto&) {}, [](auto& s) { s.ShowRewardedAd("other"); },
       {"r.failedToDisplay " + std::to_string(SimulatedMediationSdk::NotReadyCode)}},
      {"interstitial watched", [](auto&) {}, [](auto& s) { s.ShowInterstitial("i"); }, {"i.displayed", "i.hidden"}},
      {"interstitial fails to display", [](auto& s) { s.ScriptInterstitialShow("i", InterstitialShowScript::FailDisplay(2)); },
       [](auto& s) { s.ShowInterstitial("i"); }, {"i.failedToDisplay 2"}},
  };
  StartAndLoad();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    c.script(*sdk);
    c.show(*sdk);
    // Longer than the default 3-second watch, so every show is over before its events are
    // compared.
    Run(3.5);
    EXPECT_EQ(Whats(), c.heard);
    // A finished show leaves its unit without an ad, so whichever unit is no longer ready is
    // loaded again. Each case therefore starts with both ready, and the load events are cleared at
    // the top of the loop.
    if (!sdk->IsRewardedAdReady("r")) sdk->LoadRewardedAd("r");
    if (!sdk->IsInterstitialReady("i")) sdk->LoadInterstitial("i");
    Run(1.1);
  }
}

TEST_F(SimulatedMediationSdkTest, TheJournalNeverHoldsTheSdkKeyAndBannersAreState) {
  sdk->SetSdkKey("secret-key-text");
  // The SDK has not been initialised here; banner calls take effect at once and need no frame
  // step.
  sdk->CreateBanner("b", BannerPosition::TopCenter);
  sdk->SetBannerBackgroundColor("b", Color(0, 0, 0, 0));
  sdk->ShowBanner("b");
  ASSERT_NE(sdk->Banner("b"), nullptr);
  EXPECT_TRUE(sdk->Banner("b")->visible);
  sdk->HideBanner("b");
  // Hiding a banner keeps its record and only changes the visible flag.
  EXPECT_FALSE(sdk->Banner("b")->visible);
  for (const auto& line : sdk->Journal()) EXPECT_EQ(line.dump().find("secret"), std::string::npos);
  // The key's journal entry holds its length, 15 characters for this one, enough to tell that a
  // key was set without revealing it.
  EXPECT_EQ(sdk->Journal()[0]["length"], 15);
}
