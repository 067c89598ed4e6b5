/*
 * Drives remote configuration from the platform to the game's settings objects, with a local
 * platform whose answers are scripted. The service checks dependencies, fetches and activates; the
 * provider then parses the value of each present key into the matching object. Platform answers
 * arrive on later frames, so the tests step the world between a request and its checks. A load
 * needs a successful Initialize first, and a second load is refused while one is pending. The
 * provider tests leave the service out and run fetch, activation and RemoteDataLoaded by hand.
 */
#include "game/foundation/remote/RemoteDataService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/platform/RemoteConfigLocal.h"
#include "game/shell/ConfigRecords.h"
#include "game/foundation/remote/FieldNameConverter.h"
#include "game/foundation/remote/MockRemoteDataService.h"
#include "game/foundation/remote/RemoteDataProvider.h"
#include "game/foundation/config/SaveLoadConfigService.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogType;
using engine::RemoteConfigDelay;
using engine::RemoteConfigLocal;
using engine::RemoteDependencyScript;
using engine::RemoteDependencyStatus;
using engine::RemoteFetchFailureReason;
using engine::RemoteFetchScript;
using engine::RemoteLastFetchStatus;
using game::ConfigRecords;
using game::ConfigEntry;
using game::ConfigList;

// What a callback was called with, and how often.
struct Answer {
  int calls = 0;
  // Empty until the callback runs, so a call that was never answered can be told from one answered
  // with false.
  std::optional<bool> value;
  // The callback holds a pointer to this object, so the Answer has to stay in scope for as long as
  // the service may still call it.
  std::function<void(bool)> Callback() {
    return [this](bool ok) {
      ++calls;
      value = ok;
    };
  }
};

// Owns the whole chain of platform, converter, provider and service. They refer to one another, so
// the members are declared in the order of their dependencies and destroyed in reverse, with the
// service first.
class RemoteDataServiceTest : public ::testing::Test {
 protected:
  RemoteDataServiceTest() {
    Make({{"v2_gameSettings", R"({"runDelay":5,"showBannerOnLevel":4})"}, {"v2_ConfigVersion", R"({"Version":"3.1.0"})"}});
  }

  // A fresh platform with these remote values, and a provider and service over it.
  void Make(RemoteConfigLocal::Values values) {
    // The old service and provider hold references to the platform and converter replaced below,
    // so they must go first.
    service.reset();
    provider.reset();
    platformOwner = std::make_unique<RemoteConfigLocal>(std::move(values));
    converter = std::make_unique<game::FieldNameConverter>(config.AllFields());
    // A remote key is this prefix plus the field's name, so gameSettings is looked up as
    // v2_gameSettings.
    provider = std::make_unique<game::RemoteDataProvider>("v2_", *converter, config.RemoteFields(), platform());
    service = std::make_unique<game::RemoteDataService>(*provider, &store, platform());
  }
  RemoteConfigLocal& platform() { return *platformOwner; }
  // Every load needs this first, except where the refusal itself is tested. The assertion ends
  // just this helper when it fails, not the calling test.
  void Initialize() {
    Answer init;
    service->Initialize(init.Callback());
    w.StepFrames(2);
    ASSERT_EQ(init.value, std::optional<bool>(true));
  }

  testing_support::TestWorld w;
  ConfigRecords config;
  // Takes its field list from config, which therefore has to be declared before it.
  game::SaveLoadConfigService store{config.AllFields()};
  std::unique_ptr<RemoteConfigLocal> platformOwner;
  std::unique_ptr<game::FieldNameConverter> converter;
  std::unique_ptr<game::RemoteDataProvider> provider;
  std::unique_ptr<game::RemoteDataService> service;
};

// The status test on the last fetch, after the fetch task ended.
TEST_F(RemoteDataServiceTest, FetchStatusTable) {
  const DateTime throttleEnd = *DateTime::FromParts(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
  struct Case {
    const char* what;
    RemoteFetchScript script;
    bool answer;
    std::vector<std::string> errors;  // after "LoadRemoteData ERROR: "
  };
  const Case cases[] = {
      {"success", RemoteFetchScript::Success(), true, {}},
      {"pending", RemoteFetchScript::Pending(), false, {"Latest Fetch call still pending."}},
      {"throttled", RemoteFetchScript::Throttled(throttleEnd), false,
       {"Fetch throttled until 2030-01-02T03:04:05.0000000Z"}},
      {"failure, error", RemoteFetchScript::Failure(RemoteFetchFailureReason::Error), false,
       {"Fetch failed for unknown reason"}},
      {"failure, other reason", RemoteFetchScript::Failure(RemoteFetchFailureReason::Other), false,
       {"Fetch failed: Other"}},
      {"canceled, nothing fetched yet", RemoteFetchScript::Canceled(), false,
       {"Fetch canceled.", "Latest Fetch call still pending."}},
      {"faulted, failure", RemoteFetchScript::Faulted(RemoteLastFetchStatus::Failure), false,
       {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts runDelay back to its default of 2, so the value 5 from an earlier case can't pass for a
    // result of this one.
    config.gameSettings = game::Settings();
    Make({{"v2_gameSettings", R"({"runDelay":5})"}});
    Initialize();
    // Removes what Initialize logged, because the errors are counted exactly below.
    w.log().Clear();

    // The script applies to one fetch. The second load in this loop is not scripted and succeeds.
    platform().ScriptFetch(c.script);
    Answer load;
    service->LoadRemoteData(load.Callback());
    EXPECT_EQ(load.calls, 0);  // never inside the call
    w.StepFrames(4);
    EXPECT_EQ(load.calls, 1);
    EXPECT_EQ(load.value, std::optional<bool>(c.answer));
    EXPECT_FALSE(service->HasPendingLoad());
    // The exact count catches an extra error that the text checks alone would let through.
    EXPECT_EQ(w.log().Count(LogType::Error), static_cast<int>(c.errors.size()));
    for (const std::string& e : c.errors) EXPECT_TRUE(w.log().Contains(LogType::Error, "LoadRemoteData ERROR: " + e)) << e;
    // A failed load leaves the default 2 in place; a successful one brings the remote 5.
    EXPECT_EQ(config.gameSettings.runDelay, c.answer ? 5.0f : 2.0f);
    EXPECT_EQ(w.log().Contains("Remote data loaded and ready (last fetch time"), c.answer);

    // The callback was cleared, so the next load is accepted.
    Answer next;
    // Would be refused as already loading if a failed load left its callback behind.
    service->LoadRemoteData(next.Callback());
    w.StepFrames(4);
    EXPECT_EQ(next.value, std::optional<bool>(true));
    EXPECT_EQ(config.gameSettings.runDelay, 5.0f);
  }
}

// The answer follows the fetch task, but applying the values follows the last fetch status. After
// an earlier success that status is still good, so a canceled fetch reports false and the values
// are applied regardless.
TEST_F(RemoteDataServiceTest, ACanceledFetchAfterASuccessAnswersFalseAndAppliesTheValuesAllTheSame) {
  Initialize();
  // A load without a callback is allowed.
  service->LoadRemoteData(nullptr);
  w.StepFrames(3);
  ASSERT_EQ(config.gameSettings.runDelay, 5.0f);
  // Moves the value away from 5, so finding 5 at the end proves that the second load applied the
  // values again.
  config.gameSettings.runDelay = 1;

  platform().ScriptFetch(RemoteFetchScript::Canceled());  // the status still says success
  Answer load;
  service->LoadRemoteData(load.Callback());
  w.StepFrames(3);
  EXPECT_EQ(load.value, std::optional<bool>(false));
  EXPECT_EQ(load.calls, 1);
  EXPECT_TRUE(w.log().Contains(LogType::Error, "LoadRemoteData ERROR: Fetch canceled."));
  EXPECT_EQ(config.gameSettings.runDelay, 5.0f);
}

// The fetch takes one frame and the activation three more. Through frame 3 the settings and the
// callback must be untouched; on frame 4 the values and the answer arrive together.
TEST_F(RemoteDataServiceTest, ValuesApplyOnlyOnceActivationHasCompleted) {
  Initialize();
  platform().SetActivationDelay(RemoteConfigDelay::Frames(3));
  Answer load;
  service->LoadRemoteData(load.Callback());
  w.StepFrames(1);  // the fetch completed; activation was requested
  // Counts requests, not completions, so it is already 1 while the activation is still waiting.
  EXPECT_EQ(platform().Activations(), 1);
  w.StepFrames(2);
  EXPECT_EQ(config.gameSettings.runDelay, 2.0f);
  EXPECT_EQ(load.calls, 0);
  EXPECT_FALSE(w.log().Contains("Remote data loaded and ready"));
  w.StepFrames(1);
  EXPECT_EQ(config.gameSettings.runDelay, 5.0f);
  EXPECT_EQ(config.gameSettings.showBannerOnLevel, 4);
  EXPECT_EQ(config.ConfigVersion.Version, "3.1.0");
  EXPECT_EQ(load.value, std::optional<bool>(true));
  // The load asked for a cache age of zero, so values fetched earlier are not accepted as fresh
  // enough.
  EXPECT_EQ(platform().LastCacheAge(), 0.0);
}

TEST_F(RemoteDataServiceTest, DependencyCheckOutcomes) {
  struct Case {
    const char* what;
    RemoteDependencyScript script;
    bool answer;
    const char* error;
  };
  const Case cases[] = {
      {"available", RemoteDependencyScript::Status(RemoteDependencyStatus::Available), true, nullptr},
      {"missing", RemoteDependencyScript::Status(RemoteDependencyStatus::UnavailableMissing), false,
       "Remote config dependencies not available: UnavailableMissing"},
      {"check failed", RemoteDependencyScript::Faulted(), false, "Remote config dependencies not available: the check failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new platform for each case starts its call counters at zero, which the exact counts below
    // depend on.
    Make({});
    w.log().Clear();
    platform().ScriptDependencyCheck(c.script);
    Answer init;
    service->Initialize(init.Callback());
    // The log level is set within the call itself, before the dependency check has answered.
    EXPECT_EQ(platform().LogLevel(), engine::RemoteConfigLogLevel::Debug);
    EXPECT_EQ(init.calls, 0);
    w.StepFrames(2);
    EXPECT_EQ(init.calls, 1);
    EXPECT_EQ(init.value, std::optional<bool>(c.answer));
    EXPECT_EQ(service->IsInitialized(), c.answer);
    EXPECT_TRUE(w.log().Contains("RemoteConfig configurations in progress"));
    if (c.error) {
      EXPECT_TRUE(w.log().Contains(LogType::Error, c.error));
    }
    // Goes past the 10 second limit. A time-out still armed after the real answer would call back
    // a second time.
    w.StepSeconds(11);  // no time-out answer after a real one
    EXPECT_EQ(init.calls, 1);
    if (c.answer) {
      Answer again;
      // No frame is stepped before the check, so this answer has to come from inside the call.
      service->Initialize(again.Callback());  // initialised: true at once, no new check
      EXPECT_EQ(again.value, std::optional<bool>(true));
      EXPECT_EQ(platform().DependencyChecks(), 1);
      EXPECT_EQ(platform().DefaultInstanceTouches(), 1);
    }
  }
}

// The platform would answer after 12 seconds, but the service gives up after 10. The limit must
// run on real time, because a game paused with a time scale of 0 would otherwise wait for ever.
TEST_F(RemoteDataServiceTest, AnUnansweredCheckAnswersFalseAfterTheTimeOutInRealTime) {
  platform().ScriptDependencyCheck(RemoteDependencyScript::Status(RemoteDependencyStatus::Available, RemoteConfigDelay::Seconds(12)));
  w.engine().TimeData().timeScale = 0;  // real time still passes
  Answer init;
  service->Initialize(init.Callback());
  // Stops just short of the limit at 9.9 seconds; the next 0.2 takes the total to 10.1 and over
  // it.
  w.StepSeconds(9.9, 0.1);
  EXPECT_EQ(init.calls, 0);
  w.StepSeconds(0.2, 0.1);
  EXPECT_EQ(init.value, std::optional<bool>(false));
  EXPECT_TRUE(w.log().Contains(LogType::Error, "Remote config dependencies not available: no answer within 10 s"));
  // Brings the total to 13.1 seconds, past the platform's answer at 12. It must neither call back
  // again nor mark the service as initialised.
  w.StepSeconds(3);  // the late "available" is ignored
  EXPECT_EQ(init.calls, 1);
  EXPECT_FALSE(service->IsInitialized());
}

// The two refusals differ. Before initialisation the callback gets false at once, but during a
// running load the second callback is dropped without an answer and the first load goes on.
TEST_F(RemoteDataServiceTest, LoadsThatAreRefused) {
  Answer early;
  service->LoadRemoteData(early.Callback());
  EXPECT_EQ(early.value, std::optional<bool>(false));
  EXPECT_TRUE(w.log().Contains("Can't load remote data, service not initialized"));
  EXPECT_EQ(platform().Fetches(), 0);

  Initialize();
  Answer first, second;
  service->LoadRemoteData(first.Callback());
  service->LoadRemoteData(second.Callback());
  EXPECT_TRUE(w.log().Contains(LogType::Error, "Remote Data already loading"));
  w.StepFrames(5);
  EXPECT_EQ(first.value, std::optional<bool>(true));
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(platform().Fetches(), 1);
}

TEST_F(RemoteDataServiceTest, CompletionsAfterTheServiceIsGoneAreDropped) {
  Initialize();
  Answer load;
  service->LoadRemoteData(load.Callback());
  // The fetch is still in flight here. Its completion must notice that the service is gone and
  // touch neither the callback nor the settings.
  service.reset();
  w.StepFrames(4);
  EXPECT_EQ(load.calls, 0);
  EXPECT_EQ(config.gameSettings.runDelay, 2.0f);
}

// A settings object that carries secrets, as the service data does.
struct ServiceSettings : game::TunableSettings<ServiceSettings> {
  std::string affiliateToken = "tok-SECRET-1";
  std::string privacyUrl = "https://example.org/privacy";
  // The table is built on the first call and shared by all objects of the type. It pairs each JSON
  // name with the member it is read into and written from.
  static const engine::FieldTable<ServiceSettings>& JsonFields() {
    static const auto table = engine::FieldTable<ServiceSettings>()
                                  .Field("affiliateToken", &ServiceSettings::affiliateToken)
                                  .Field("privacyUrl", &ServiceSettings::privacyUrl);
    return table;
  }
};
// Inherits everything from Settings but has a type of its own, and no declared field has that
// exact type, so it finds no key.
struct DerivedSettings : game::Settings {};

class RemoteDataProviderTest : public ::testing::Test {
 protected:
  // Does the platform's share of a load. Each request gets a step to complete, since activation
  // works on what the fetch brought. Handing the values to the settings is left to the test's own
  // call to RemoteDataLoaded.
  void FetchAndActivate(engine::RemoteConfigLocal& platform) {
    platform.FetchAsync(0, nullptr);
    w.Step();
    platform.ActivateAsync(nullptr);
    w.Step();
  }

  testing_support::TestWorld w;
  // Two objects of one type, so that both would claim the same key.
  game::Settings gameSettings, secondSettings;
  game::RemoteConfigVersion version;
  ServiceSettings serviceData;
  game::GameLoadSettings loadSettings;
  DerivedSettings derived;
  // The order counts: for two fields of the same type the first one names the key, so gameSettings
  // wins over otherSettings.
  ConfigList declared{ConfigEntry::Of("ConfigVersion", version), ConfigEntry::Of("serviceData", serviceData),
                      ConfigEntry::Of("gameSettings", gameSettings), ConfigEntry::Of("otherSettings", secondSettings),
                      ConfigEntry::Of("loadSettings", loadSettings)};
  game::FieldNameConverter converter{declared};
};

TEST_F(RemoteDataProviderTest, KeysComeFromTheFirstFieldOfEachExactType) {
  EXPECT_EQ(converter.Name<game::Settings>(), "v2_gameSettings");
  EXPECT_EQ(converter.Name<DerivedSettings>(), "none");
  EXPECT_EQ(converter.Type("v2_ConfigVersion"), std::type_index(typeid(game::RemoteConfigVersion)));
  // The second Settings field never became a key, so looking its name up gives the void type.
  EXPECT_EQ(converter.Type("v2_otherSettings"), std::type_index(typeid(void)));

  engine::RemoteConfigLocal platform{engine::RemoteConfigLocal::Values{}};
  // Of the five entries, loadSettings is left out and otherSettings loses to gameSettings, which
  // took their common key first. That leaves three, in the order given here.
  game::RemoteDataProvider provider("v2_", converter,
                                    {ConfigEntry::Of("loadSettings", loadSettings), ConfigEntry::Of("gameSettings", gameSettings),
                                     ConfigEntry::Of("otherSettings", secondSettings), ConfigEntry::Of("derived", derived),
                                     ConfigEntry::Of("ConfigVersion", version)},
                                    platform);
  const auto& table = provider.Configurations();
  ASSERT_EQ(table.size(), 3u);  // loadSettings has no tunable interface; otherSettings shares a key
  EXPECT_EQ(table[0].first, "v2_gameSettings");
  // The table points at the original object, so applying a remote value changes the game's own
  // settings directly.
  EXPECT_EQ(table[0].second, &gameSettings);
  EXPECT_EQ(table[1].first, "none");
  EXPECT_EQ(table[2].first, "v2_ConfigVersion");
  EXPECT_EQ(w.log().Count(LogType::Info, "Try add to remote config key: v2_gameSettings"), 1);
  EXPECT_TRUE(w.log().Contains("Remote data provider started"));
}

TEST_F(RemoteDataProviderTest, AppliesEachPresentKeyOnItsOwn) {
  // Neither the default 2 nor zero, so the check can tell which of the three outcomes took place.
  gameSettings.runDelay = 9;
  engine::RemoteConfigLocal platform{engine::RemoteConfigLocal::Values{
      {"v2_ConfigVersion", "{\"Version\": \"3.0\""},  // not JSON: this object keeps its values
      {"v2_gameSettings", "{}"}}};                   // an empty object empties the fields
  game::RemoteDataProvider provider("v2_", converter,
                                    {ConfigEntry::Of("ConfigVersion", version), ConfigEntry::Of("gameSettings", gameSettings),
                                     ConfigEntry::Of("serviceData", serviceData)},
                                    platform);
  FetchAndActivate(platform);
  provider.RemoteDataLoaded();
  EXPECT_EQ(version.Version, "2.0.0");
  EXPECT_TRUE(w.log().Contains(LogType::Warning, "Error while parse remote data in game::RemoteConfigVersion"));
  // A field absent from a present object ends as zero, not as its default. This differs from an
  // absent key, which leaves the whole object alone.
  EXPECT_EQ(gameSettings.runDelay, 0.0f);
  EXPECT_EQ(gameSettings.showBannerOnLevel, 0);
  EXPECT_EQ(serviceData.affiliateToken, "tok-SECRET-1");  // the platform has no such key
  EXPECT_TRUE(w.log().Contains("Parsing remote data"));
  EXPECT_TRUE(w.log().Contains("Remote data parsed"));
}

TEST_F(RemoteDataProviderTest, AValueNestedTooDeeplyIsRefusedAndTheNextKeyStillApplies) {
  // 50000 opening and 50000 closing brackets, 100000 bytes in all. A parser that recursed without
  // a limit could exhaust the stack on it; the limit is 256 levels.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  engine::RemoteConfigLocal platform{
      engine::RemoteConfigLocal::Values{{"v2_ConfigVersion", deep}, {"v2_gameSettings", R"({"runDelay":3})"}}};
  game::RemoteDataProvider provider("v2_", converter,
                                    {ConfigEntry::Of("ConfigVersion", version), ConfigEntry::Of("gameSettings", gameSettings)},
                                    platform);
  FetchAndActivate(platform);
  provider.RemoteDataLoaded();
  EXPECT_EQ(version.Version, "2.0.0");
  EXPECT_TRUE(w.log().Contains(LogType::Warning, "game::RemoteConfigVersion refused: nested more than 256 levels deep"));
  // The refusal is confined to its own key, so the settings after it are still applied.
  EXPECT_EQ(gameSettings.runDelay, 3.0f);
  EXPECT_TRUE(w.log().Contains("v2_ConfigVersion\t\t<not JSON, 100000 bytes>"));
}

// Masking must affect the log alone: the object receives the real token, while printed text shows
// asterisks for it. A value that is not JSON has no field names to mask by, so just its size is
// printed, 18 bytes here.
TEST_F(RemoteDataProviderTest, SecretsNeverReachTheLog) {
  engine::RemoteConfigLocal platform{engine::RemoteConfigLocal::Values{
      {"v2_serviceData", R"({"affiliateToken":"tok-SECRET-2","privacyUrl":"https://example.org/p"})"},
      {"v2_other", "plain tok-SECRET-3"}}};
  game::RemoteDataProvider provider("v2_", converter, {ConfigEntry::Of("serviceData", serviceData)}, platform);
  FetchAndActivate(platform);
  provider.RemoteDataLoaded();
  EXPECT_EQ(serviceData.affiliateToken, "tok-SECRET-2");
  EXPECT_EQ(provider.ToString(),
            "Key\t\tValue\nv2_serviceData\t\t{\"affiliateToken\":\"***\",\"privacyUrl\":\"https://example.org/p\"}\n"
            "v2_other\t\t<not JSON, 18 bytes>\n");
  // This line still has the privacy address from before the load, so the masking also covers the
  // values an object starts with.
  EXPECT_TRUE(w.log().Contains(R"(v2_serviceData {"affiliateToken":"***","privacyUrl":"https://example.org/privacy"})"));
  // Goes through all messages of the test, so a new log line that prints a token fails here
  // whatever its wording.
  for (const auto& m : w.log().messages) EXPECT_EQ(m.text.find("tok-SECRET"), std::string::npos) << m.text;
}

// The mock answers inside the call, so no world is needed and no frames are stepped.
TEST(MockRemoteDataServiceTest, AnswersTrueAtOnce) {
  game::MockRemoteDataService mock;
  Answer init, load;
  mock.Initialize(init.Callback());
  mock.LoadRemoteData(load.Callback());
  EXPECT_TRUE(mock.IsInitialized());
  EXPECT_EQ(init.value, std::optional<bool>(true));
  EXPECT_EQ(load.value, std::optional<bool>(true));
  // A null callback must be accepted here too; the test passes if this call returns.
  mock.Initialize(nullptr);
}

}  // namespace
