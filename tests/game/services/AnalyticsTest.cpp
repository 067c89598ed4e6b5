// The analytics facade: default parameters, the start funnel, frame-rate samples, the
// conversion event, the second sender, and the analytics file as a run leaves it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/platform/FileAnalyticsSink.h"
#include "engine/platform/RecordingAnalyticsSink.h"
#include "engine/reactive/ReactiveModule.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/LoyalPassSettings.h"
#include "game/foundation/remote/RemoteConfigVersion.h"
#include "game/foundation/remote/IRemoteDataService.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsErrorReport.h"
#include "game/services/RemoteAnalyticService.h"
#include "game/services/VarkonAnalyticProvider.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;
using engine::AnalyticsParams;
using engine::AnalyticsValue;
using Channel = engine::RecordingAnalyticsSink::Channel;

namespace {

// Lookups are answered by type alone, and the name is ignored. Find hands out the address of a
// member, so a test can change a value in place, as the conversion test does with conversionLevel,
// and the next lookup reads it. For a type other than these two the answer is null.
class FakeConfig : public IConfigProviderService {
 public:
  void* Find(const std::type_info& type, const std::string*) override {
    if (type == typeid(RemoteConfigVersion)) return &version;
    if (type == typeid(LoyalPassSettings)) return &loyalPass;
    return nullptr;
  }
  RemoteConfigVersion version;
  LoyalPassSettings loyalPass;
};

// Both loading calls drop their callbacks, so remote data never comes up by itself. The test
// decides the moment by setting ready.
class FakeRemoteData : public IRemoteDataService {
 public:
  bool IsInitialized() const override { return ready; }
  void Initialize(std::function<void(bool)>) override {}
  void LoadRemoteData(std::function<void(bool)>) override {}
  bool ready = false;
};

// It reports itself as initialized, so a sender that checks for that still goes on to SendEvent,
// and each send then throws.
class ThrowingRemote : public IRemoteAnalyticService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(std::function<void(bool)>) override {}
  void SendEvent(const std::string&, const AnalyticsParams*) override { throw std::runtime_error("socket closed"); }
};

class AnalyticsTest : public ::testing::Test {
 protected:
  // The resource services are filled before Construct passes their raw pointers to the facade.
  void SetUp() override {
    engine::ReactiveModule::Install(world.engine());
    ConfigData::providerService = &config;
    resources = std::make_unique<IntResourcesService>("_GLOBAL_V1", std::vector<ResourceId>{}, false);
    // This also sets the starting level. The tests that never call SetLevel expect CurrentLevel 1
    // from it.
    GameResourcesList::InitDefaultResources(resources->ResourceOperations(), CashSettings{});
    stats = std::make_unique<IntResourcesService>("INNER_STATS_V1", std::vector<ResourceId>{}, false);
    // Each funnel counter starts at 0, so the first counted step is sent with the number 1, as in
    // "1_1_SplashScreen".
    for (const char* step : {"Play", "Shop", "SkillsShop", "SplashScreen", "NextButton", "LobbyLoaded"})
      stats->ResourceOperations().TryInitialize(ResourceId(step), 0);
    // These two values come back in the default parameters as session_count 3 and session_isFirst
    // false.
    provider.Construct(resources.get(), engine::SessionInfo{3, false});
    // The second sender writes to the same sink as the main SDK, so the tests tell the two apart
    // by Channel.
    remote = std::make_unique<RemoteAnalyticService>(&remoteData, &sink);
    Construct(&sink, remote.get());
  }
  // The provider pointer is static and outlives the fixture. It is cleared while config still
  // exists, so the next test does not start with a pointer to a destroyed object.
  void TearDown() override { ConfigData::providerService = nullptr; }
  // Builds a facade around the given senders, so a test can swap in another one halfway. The
  // assignment destroys the previous facade first, and only then is the new one constructed and
  // initialized. The static calls such as Analytics::SendEvent then reach the new one.
  void Construct(engine::IAnalyticsSink* sdk, IRemoteAnalyticService* second) {
    analytics = std::make_unique<Analytics>();
    analytics->Construct(resources.get(), stats.get(), second, &provider, sdk, &fps);
    analytics->Initialize();
  }
  void SetLevel(int level) { resources->ResourceOperations().Set(GameResourcesList::level, level); }
  // Each record passed in must carry an "Action" parameter that holds a string: the lookup result
  // is dereferenced unchecked, and std::get throws on another type.
  static std::vector<std::string> Actions(const std::vector<engine::RecordingAnalyticsSink::Record>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(std::get<std::string>(*r.params.Find("Action")));
    return out;
  }

  // Members are destroyed in reverse order, so the facade goes first, then the senders and
  // services it points to, and the sink and monitor after them. Keep anything that holds a raw
  // pointer below the thing it points to.
  engine::RecordingAnalyticsSink sink;
  // The values are average, minimum and maximum. The file test expects them as "60", "40" and
  // "60": 59.9 is cut to 59 and then rounded to 60, 44 goes down to 40 and 61 to 60.
  engine::FixedFpsMonitor fps{59.9f, 44.0f, 61.0f};
  FakeConfig config;
  FakeRemoteData remoteData;
  testing_support::TestWorld world;
  std::unique_ptr<IntResourcesService> resources;
  std::unique_ptr<IntResourcesService> stats;
  VarkonAnalyticProvider provider;
  std::unique_ptr<RemoteAnalyticService> remote;
  std::unique_ptr<Analytics> analytics;
};

}  // namespace

TEST_F(AnalyticsTest, EveryEventCarriesTheDefaultsAfterItsOwnParametersAndTheCallersWin) {
  Analytics::SendEvent("StartReviveAds");
  // CurrentLevel is also one of the defaults. The caller's 9 stays and the default 1 is not added
  // beside it, so five parameters are expected, not six.
  Analytics::SendEvent("E", AnalyticsParams{{"CurrentLevel", 9}, {"x", "y"}});
  ASSERT_EQ(sink.EventNames(), (std::vector<std::string>{"StartReviveAds", "E"}));
  EXPECT_EQ(sink.Last("StartReviveAds")->params,
            (AnalyticsParams{{"session_count", std::int64_t{3}}, {"session_isFirst", false}, {"config_version", "2.0.0"},
                             {"CurrentLevel", 1}}));
  EXPECT_EQ(sink.Last("E")->params,
            (AnalyticsParams{{"CurrentLevel", 9}, {"x", "y"}, {"session_count", std::int64_t{3}}, {"session_isFirst", false},
                             {"config_version", "2.0.0"}}));
}

// An action reads level, count, step. The count belongs to the step and not to the level: two
// steps at level 1 give 1 and 2, and the two at level 3 go on with 3 and 4.
TEST_F(AnalyticsTest, TheStartFunnelCountsAndSendsOnlyUpToLevelThree) {
  struct Case {
    int level;
    std::vector<std::string> actions;  // for two NextButton steps
  };
  const std::vector<Case> cases = {
      {1, {"1_1_NextButton", "1_2_NextButton"}},
      {3, {"3_3_NextButton", "3_4_NextButton"}},
      {4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    sink.Clear();
    SetLevel(c.level);
    // The counter carries over from case to case, so only its growth is compared. At level 4 the
    // growth must be 0, which shows that the step is not even counted there.
    const int before = stats->Amount(ResourceId("NextButton"));
    Analytics::Funnel(InternalStats::NextButton);
    Analytics::Funnel(InternalStats::NextButton);
    EXPECT_EQ(Actions(sink.Events("StartFunnel")), c.actions);
    EXPECT_EQ(stats->Amount(ResourceId("NextButton")) - before, static_cast<int>(c.actions.size()));
  }
  Analytics::Funnel(InternalStats::Play);
  EXPECT_TRUE(sink.Events("StartFunnel").empty());  // still level 4
  SetLevel(2);
  // This is sent as "2_1_Play" although Play was already called at level 4, because that call left
  // its counter at 0.
  Analytics::Funnel(InternalStats::Play);
  EXPECT_EQ(Actions(sink.Events("StartFunnel")), (std::vector<std::string>{"2_1_Play"}));
}

TEST_F(AnalyticsTest, FrameRatesAreCutRoundedToTensWithHalvesToEvenAndGuarded) {
  // Ties go to the even ten: 25 is 2.5 tens and gives 20, 35 is 3.5 tens and gives 40, 45 gives 40
  // and 55 gives 60.
  for (auto [in, out] : std::vector<std::pair<int, int>>{{0, 0}, {25, 20}, {35, 40}, {44, 40}, {45, 40}, {54, 50}, {55, 60}})
    EXPECT_EQ(Analytics::RoundFPS(in), out) << in;

  struct Case {
    float value;
    const char* text;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The fraction is cut before the rounding to tens: 45.5 becomes 45 and then 40, where rounding
  // it directly would give 50. Values that are not finite or are below zero give "0", and 5000 is
  // held at "1000".
  for (const Case& c : std::vector<Case>{{45.5f, "40"}, {nan, "0"}, {inf, "0"}, {-5, "0"}, {5000, "1000"}}) {
    SCOPED_TRACE(c.value);
    sink.Clear();
    // The minimum and maximum sit on both sides of a tie: 54.9 is cut to 54 and gives "50", while
    // 55.0 gives "60".
    fps.Set({c.value, 54.9f, 55.0f});
    Analytics::FpsTrack("HalfLevel");
    const auto last = sink.Last("FPSTrack");
    ASSERT_TRUE(last);
    const auto& params = last->params;
    // The checks by index pin the order too: Average comes first, and Screen is fourth, after the
    // three rates.
    EXPECT_EQ(params.TextPairs()[0], (std::pair<std::string, std::string>{"Average", c.text}));
    EXPECT_EQ(std::get<std::string>(*params.Find("Min")), "50");
    EXPECT_EQ(std::get<std::string>(*params.Find("Max")), "60");
    EXPECT_EQ(params.Names()[3], "Screen");
    EXPECT_EQ(std::get<std::string>(*params.Find("Screen")), "HalfLevel");
  }
}

TEST_F(AnalyticsTest, EventBuildersSendTheirNamesAndOwnParametersInOrder) {
  struct Case {
    std::function<void()> send;
    const char* name;
    AnalyticsParams own;
  };
  // No row uses the name of a default parameter, so all four defaults are added to each event. In
  // the LevelPlay row the caller's parameters come first and Action follows them.
  const std::vector<Case> cases = {
      {[] { Analytics::AdWatched("Revive", true); }, "AdWatched", {{"Type", "Rewarded"}, {"Screen", "Revive"}}},
      {[] { Analytics::AdWatched("AfterLevel", false); }, "AdWatched", {{"Type", "Interstitial"}, {"Screen", "AfterLevel"}}},
      {[] { Analytics::CashMovement(-40, "SkillPurchase", "WebStrike"); }, "CashMovement",
       {{"Amount", -40}, {"TargetType", "SkillPurchase"}, {"TargetSpecific", "WebStrike"}}},
      {[] { Analytics::TrySkill("Show", "WebStrike"); }, "TrySkill", {{"Action", "Show"}, {"SkillName", "WebStrike"}}},
      {[] { Analytics::CasesScreen("Case2Open"); }, "CasesScreen", {{"Action", "Case2Open"}}},
      {[] { Analytics::BossCasesScreen("Show"); }, "BossCasesScreen", {{"Action", "Show"}}},
      {[] { Analytics::SkillPurchase("WebStrike", 3); }, "SkillPurchase", {{"SkillName", "WebStrike"}, {"Count", 3}}},
      {[] { Analytics::LevelPlay("Start", AnalyticsParams{{"Duration", 12}, {"Attempt", 2}}); }, "LevelPlay",
       {{"Duration", 12}, {"Attempt", 2}, {"Action", "Start"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink.Clear();
    c.send();
    ASSERT_EQ(sink.EventNames(), (std::vector<std::string>{c.name}));
    const auto& params = sink.Records()[0].params.Entries();
    // This has to be an ASSERT: the iterator range below takes the first own.Count() entries and
    // would run past the end of a shorter list.
    ASSERT_EQ(params.size(), c.own.Count() + 4);
    EXPECT_EQ(std::vector<AnalyticsParams::Entry>(params.begin(), params.begin() + c.own.Count()), c.own.Entries());
  }
}

// The level must match exactly: with a conversion level of 5, neither 4 nor 6 sends anything. A
// match makes two records, one for the main SDK with the defaults and one for attribution with
// only the level, as text.
TEST_F(AnalyticsTest, TheConversionEventGoesOnlyAtItsLevelAndToAttributionWithoutDefaults) {
  config.loyalPass.conversionLevel = 5;
  Analytics::LoyalPass(4);
  Analytics::LoyalPass(6);
  EXPECT_TRUE(sink.Records().empty());
  Analytics::LoyalPass(5);
  ASSERT_EQ(sink.Records().size(), 2u);
  EXPECT_EQ(sink.Last("LoyalPass")->params.Count(), 4u);  // the defaults only
  const auto attribution = sink.Of(Channel::Attribution);
  ASSERT_EQ(attribution.size(), 1u);
  EXPECT_EQ(attribution[0].name, "LoyalPass");
  EXPECT_EQ(attribution[0].text, (engine::AnalyticsTextParams{{"Level", "5"}}));
}

TEST_F(AnalyticsTest, TheSecondSenderGetsTextOnlyOnceRemoteDataIsUpAndItsFailuresStayWarnings) {
  // It starts as true, so a false afterwards proves that the callback ran within the call.
  bool answered = true;
  remote->Initialize([&](bool ok) { answered = ok; });
  EXPECT_FALSE(answered);  // at once, with the remote data not up yet
  Analytics::SendEvent("Before");
  EXPECT_TRUE(sink.Of(Channel::Remote).empty());

  remoteData.ready = true;
  Analytics::SendEvent("After", AnalyticsParams{{"n", 7}, {"missing", AnalyticsValue{}}});
  const auto sent = sink.Of(Channel::Remote);
  // One record means that "Before" was dropped and not kept for a later send.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "After");
  // Every value arrives as text: 7 as "7", an empty value as "" with its name kept, and the bool
  // as "False" with a capital letter.
  EXPECT_EQ(sent[0].text, (engine::AnalyticsTextParams{{"n", "7"}, {"missing", ""}, {"session_count", "3"},
                                                       {"session_isFirst", "False"}, {"config_version", "2.0.0"},
                                                       {"CurrentLevel", "1"}}));

  ThrowingRemote throwing;
  Construct(&sink, &throwing);
  // The records of the earlier events are dropped, so the list of names below holds "Lost" alone.
  sink.Clear();
  Analytics::SendEvent("Lost");
  EXPECT_EQ(sink.EventNames(), (std::vector<std::string>{"Lost"}));  // the main SDK has it
  // The warning names the event, and the text of the exception is logged as well, so both parts
  // are looked for.
  EXPECT_TRUE(world.log().Contains(engine::LogType::Warning, "Remote analytics failed to send event Lost"));
  EXPECT_TRUE(world.log().Contains(engine::LogType::Warning, "socket closed"));
}

TEST_F(AnalyticsTest, ErrorReportsGoToTheMainSdkAndNothingBreaksBeforeConstruction) {
  AnalyticsErrorReport::Condition("AbstractLevelStage", "blockWall is ");
  AnalyticsErrorReport::Exception("BuildGameState", "Border colliders", "bad cast");
  const auto errors = sink.Of(Channel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(errors[0].condition);
  EXPECT_EQ(errors[0].detail, "");
  EXPECT_EQ(errors[1].detail, "bad cast");

  // From here the static calls find no facade. Neither call may crash or record anything, and the
  // dropped event is named in a warning.
  analytics.reset();
  sink.Clear();
  Analytics::SendEvent("Orphan");
  Analytics::Funnel(InternalStats::Play);
  EXPECT_TRUE(sink.Records().empty());
  EXPECT_TRUE(world.log().Contains(engine::LogType::Warning, "\"Orphan\" is dropped"));
}

TEST_F(AnalyticsTest, TheAnalyticsFileHoldsTheEventsInOrderWithTheirDefaults) {
  // The process id keeps runs that go on at the same time apart. The folder is removed first in
  // case an earlier run with the same id left one behind.
  const auto dir = std::filesystem::temp_directory_path() / ("sidebrawl_analytics_run_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    // The facade holds a raw pointer to this local sink, so it is reset before the block ends. The
    // file is read only after the sink is destroyed.
    engine::FileAnalyticsSink file(dir.string());
    Construct(&file, remote.get());
    Analytics::Funnel(InternalStats::SplashScreen);
    // The second step is also number 1, since each step has its own counter.
    Analytics::Funnel(InternalStats::LobbyLoaded);
    Analytics::FpsTrack("StartLevel");
    Analytics::SendEvent("StartReviveAds");
    analytics.reset();
  }
  std::vector<engine::Json> lines;
  std::ifstream in(dir / engine::FileAnalyticsSink::FileName);
  for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
  // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
  // the folder behind.
  std::filesystem::remove_all(dir);

  ASSERT_EQ(lines.size(), 4u);
  // The dumped text is compared whole, which pins the order and the types: session_count and
  // CurrentLevel stay numbers, while the frame rates are strings.
  const char* defaults = R"("session_count":3,"session_isFirst":false,"config_version":"2.0.0","CurrentLevel":1)";
  EXPECT_EQ(lines[0]["event"], "StartFunnel");
  EXPECT_EQ(lines[0]["params"].dump(), std::string(R"({"Action":"1_1_SplashScreen",)") + defaults + "}");
  EXPECT_EQ(lines[1]["params"]["Action"], "1_1_LobbyLoaded");
  EXPECT_EQ(lines[2]["params"].dump(),
            std::string(R"({"Average":"60","Min":"40","Max":"60","Screen":"StartLevel",)") + defaults + "}");
  EXPECT_EQ(lines[3]["params"].dump(), std::string("{") + defaults + "}");
}
