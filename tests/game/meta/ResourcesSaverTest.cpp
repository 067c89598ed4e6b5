// The stores' saved values: loaded at registration, written on the frame after a change,
// read back by the next run over the same data directory; and the global store's defaults.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/reactive/ReactiveModule.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;

namespace {

// One run of the game over a data directory: a fresh engine with saved data on disk.
class GameRun {
 public:
  explicit GameRun(const std::string& dir) {
    auto clock = std::make_unique<engine::ManualClock>();
    _clock = clock.get();
    _engine = std::make_unique<engine::Engine>(std::move(clock));
    _log = std::make_shared<engine::RecorderSink>();
    _engine->GetLog().AddSink(_log);
    _prefs = &engine::PrefsModule::OpenDirectory(*_engine, dir, "resources-test-key");
    engine::ReactiveModule::Install(*_engine);
  }
  ~GameRun() {
    _stores.clear();
    _engine.reset();
  }
  IntResourcesService& Store(const std::string& prefix, bool negatives = false, std::vector<ResourceId> local = {}) {
    _stores.push_back(std::make_unique<IntResourcesService>(prefix, local, negatives));
    return *_stores.back();
  }
  void Frame() {
    _clock->Advance(1.0 / 60);
    _engine->Frame();
  }
  engine::PrefsModule& Prefs() { return *_prefs; }
  engine::RecorderSink& log() { return *_log; }

 private:
  engine::ManualClock* _clock;
  std::shared_ptr<engine::RecorderSink> _log;
  std::unique_ptr<engine::Engine> _engine;
  engine::PrefsModule* _prefs;
  std::vector<std::unique_ptr<IntResourcesService>> _stores;
};

class ResourcesSaverTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("sidebrawl_stores_" + std::to_string(::getpid()))).string();
};

const ResourceId kCounter("resource_KillEnemys");

}  // namespace

TEST_F(ResourcesSaverTest, ValuesAreWrittenOnTheFrameAfterAChangeAndReadBackByTheNextRun) {
  CashSettings cash;
  cash.softCoins = 100;
  cash.hardCoins = 7;
  {
    GameRun run(dir);
    auto& global = run.Store("_GLOBAL_V1");
    GameResourcesList::InitDefaultResources(global.ResourceOperations(), cash);
    auto& stats = run.Store("_STATS_V1");
    stats.ResourceOperations().Set(ResourceId("rank"), 1);
    // Registration writes the start value at once.
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("softCoins_GLOBAL_V1", -1), 100);

    global.ResourceOperations().Receive(GameResourcesList::level, 2);
    global.ResourceOperations().Receive(GameResourcesList::softCoins, 5);
    global.ResourceOperations().Receive(GameResourcesList::softCoins, 5);
    global.ResourceOperations().Receive(GameResourcesList::levelInSession, 4);
    global.ResourceOperations().Receive(kCounter, 4);
    stats.ResourceOperations().Set(ResourceId("rank"), 3);
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("currentGameLevelIndex1_GLOBAL_V1"), 1);  // not before the frame's look
    run.Frame();
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("currentGameLevelIndex1_GLOBAL_V1"), 3);
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("softCoins_GLOBAL_V1"), 110);  // one write of the last value
    run.Prefs().Store().Flush();  // the frame handed them to the writer; wait for the disk
    EXPECT_EQ(run.Prefs().Store().PendingChanges(), 0u);
  }
  {
    GameRun run(dir);
    auto& global = run.Store("_GLOBAL_V1");
    GameResourcesList::InitDefaultResources(global.ResourceOperations(), cash);
    auto& stats = run.Store("_STATS_V1");
    stats.ResourceOperations().Set(ResourceId("rank"), 1);  // the stats are set anew at every start
    EXPECT_EQ(global.Amount(GameResourcesList::level), 3);
    EXPECT_EQ(global.Amount(GameResourcesList::softCoins), 110);
    EXPECT_EQ(global.Amount(GameResourcesList::Cash), 100);
    EXPECT_EQ(global.Amount(GameResourcesList::levelInSession), 0);  // 0 at every start
    EXPECT_EQ(stats.Amount(ResourceId("rank")), 1);
    // A counter's first add of the run counts on top of its saved value.
    global.ResourceOperations().Receive(kCounter, 1);
    EXPECT_EQ(global.Amount(kCounter), 5);
    run.Frame();
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("rank_STATS_V1"), 1);
    EXPECT_EQ(run.log().Count(engine::LogType::Error), 0);
  }
}

TEST_F(ResourcesSaverTest, BadSavedValuesAreRefusedOrKeptAndNeverSavedKeysAreLeftAlone) {
  const ResourceId coins("coins");
  const ResourceId hits("takedHits");
  {
    GameRun run(dir);
    engine::EncryptedPrefs::SetInt("coins_P", -5);  // a debt in a store that refuses negatives
    engine::EncryptedPrefs::SetInt("takedHits_P", 9);
    auto& store = run.Store("_P", false, {ResourceId("takedHits_P")});
    store.ResourceOperations().TryInitialize(coins, 3);
    EXPECT_EQ(store.Amount(coins), 3);
    EXPECT_TRUE(run.log().Contains(engine::LogType::Error, "Trying to set negative value"));
    store.ResourceOperations().TryInitialize(hits, 1);
    store.ResourceOperations().Receive(hits, 1);
    EXPECT_EQ(store.Amount(hits), 2);  // never loaded
    run.Frame();
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("takedHits_P"), 9);  // never written
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("coins_P"), 3);
  }
  {
    GameRun run(dir);
    // A saved value that cannot be read stands for the registered one and stays as it is.
    const std::string stored = run.Prefs().Encrypted().StoredKey("coins_P");
    run.Prefs().Store().SetString(stored, "1garbage");
    auto& store = run.Store("_P");
    store.ResourceOperations().TryInitialize(coins, 4);
    EXPECT_EQ(store.Amount(coins), 4);
    EXPECT_TRUE(run.log().Contains(engine::LogType::Warning, "coins_P"));
    run.Frame();
    EXPECT_EQ(run.Prefs().Store().GetString(stored), "1garbage");
    store.ResourceOperations().Receive(coins, 1);  // the first real change replaces it
    run.Frame();
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("coins_P"), 5);
  }
}

TEST(GameResourcesListTest, DefaultsRegisterEveryIdentifierInOrderAndGuardTheStartAmounts) {
  testing_support::TestWorld w;
  engine::ReactiveModule::Install(w.engine());
  IntResourcesService global("_GLOBAL_V1", {}, false);
  CashSettings cash;
  cash.softCoins = 250;
  cash.hardCoins = -4;
  GameResourcesList::InitDefaultResources(global.ResourceOperations(), cash);

  const auto& ids = global.ResourceStorage().ResourceTypes().Items();
  ASSERT_EQ(ids.size(), GameResourcesList::All().size());
  const std::vector<std::string> first{"levelInSession", "currentGameLevelIndex1", "softCoins", "hardCoins", "Gold", "Cash",
                                       "totalPurchasedSkills"};
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ids[i].Id, first[i]);
  EXPECT_EQ(ids.back().Id, "XP");
  EXPECT_EQ(global.Amount(GameResourcesList::level), 1);
  EXPECT_EQ(global.Amount(GameResourcesList::softCoins), 250);
  EXPECT_EQ(global.Amount(GameResourcesList::Cash), 250);
  EXPECT_EQ(global.Amount(GameResourcesList::hardCoins), 0);  // a negative start amount is not a debt
  EXPECT_EQ(global.Amount(GameResourcesList::Gold), 0);
  EXPECT_EQ(global.Amount(GameResourcesList::Chip3), 0);
  EXPECT_EQ(w.log().Count(engine::LogType::Error, "CashSettings.hardCoins is -4"), 1);
}
