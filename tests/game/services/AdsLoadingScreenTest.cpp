// The rewarded-ad entry: shown at once when ready, else after the load; a closed or replaced
// request never calls its caller back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/services/AdsLoadingScreen.h"
#include "game/services/AdsService.h"
#include "game/services/MockAdsProvider.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;

namespace {

class AdsLoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service.Initialize(nullptr);
    screen = world.engine().CreateGameObject("AdsLoadingScreen")->AddComponent<AdsLoadingScreen>();
    screen->Construct(&service);
  }
  auto Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
  auto NoteSuccess(std::string what) {
    return [this, what](bool ok) { calls.push_back(what + (ok ? " reward" : " none")); };
  }
  // Makes the rewarded placement not ready, as after a failed load.
  void Unload() { data.Rewarded.state = PlacementState::Loading; }

  std::vector<std::string> calls;
  testing_support::TestWorld world;
  AdsData data;
  MockAdsProvider mock{true, data};
  AdsService service{data, mock};
  AdsLoadingScreen* screen = nullptr;
};

}  // namespace

TEST_F(AdsLoadingScreenTest, AReadyAdShowsAtOnceWithTheCallersCallbacks) {
  screen->ShowRewarded(NoteSuccess("a"), Note("a close"), Note("a start"));
  EXPECT_FALSE(screen->IsShown());
  EXPECT_EQ(calls, (std::vector<std::string>{"a start", "a reward", "a close"}));
}

TEST_F(AdsLoadingScreenTest, TheScreenWaitsForTheLoadAndOnlyTheLastRequestIsServed) {
  Unload();
  screen->ShowRewarded(NoteSuccess("a"), Note("a close"));
  screen->ShowRewarded(NoteSuccess("b"), Note("b close"));
  EXPECT_TRUE(screen->IsShown());
  EXPECT_EQ(service.RewardedLoadState().Count(), 1u);  // one subscription, whatever the requests
  service.RewardedLoadState().Raise(false);            // a failed load: still waiting
  EXPECT_TRUE(screen->IsShown());
  data.Rewarded.state = PlacementState::Loaded;
  service.RewardedLoadState().Raise(true);
  EXPECT_FALSE(screen->IsShown());
  EXPECT_EQ(calls, (std::vector<std::string>{"b reward", "b close"}));
  EXPECT_EQ(service.RewardedLoadState().Count(), 0u);
}

TEST_F(AdsLoadingScreenTest, ClosingTheWaitingScreenDropsTheRequest) {
  Unload();
  screen->ShowRewarded(NoteSuccess("a"), Note("a close"));
  screen->Hide();
  data.Rewarded.state = PlacementState::Loaded;
  service.RewardedLoadState().Raise(true);
  EXPECT_TRUE(calls.empty());
  screen->Hide();  // hiding again is harmless
  EXPECT_FALSE(screen->IsShown());
}
