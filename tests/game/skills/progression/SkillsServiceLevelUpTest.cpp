// The level-up bought with soft coins: the price of each level, the spend and the level
// together or neither, and both surviving (or both missing after) a restart over the same
// data directory.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/game/skills/progression/ProgressionTestSupport.h"

using namespace progression_test;
using game::SkillsService;
using S = game::SkillName;

namespace {

const char* const kAnyNoPrice = "has no price";

game::SkillsConfiguration TestTree() {
  return Tree({Skill(S::Evasion, 1, {S::AirCombo}, true), Skill(S::AirCombo, 3), Skill(S::WebStrike, 2),
               Skill(S::PowerStrike, 2)});
}

game::SkillPricesConfiguration TestPrices() {
  game::SkillPricesConfiguration prices;
  prices.SkillLevelPrices = {Price(S::Evasion, {100}), Price(S::AirCombo, {200, 300}), Price(S::WebStrike, {})};
  return prices;
}

// A world with the test tree and prices.
struct PricedWorld : SkillsWorld {
  PricedWorld() {
    tree = TestTree();
    prices = TestPrices();
  }
};

}  // namespace

TEST(SkillLevelUpTest, ThePriceIsTheNextLevelsThenTheLastAndTheFirstForALockedSkill) {
  PricedWorld w;
  SkillsService& service = w.Start();
  struct Case {
    S skill;
    int level;
    std::optional<int> price;
  };
  const std::vector<Case> cases = {
      {S::AirCombo, -1, 200},
      {S::AirCombo, 0, 200},
      {S::AirCombo, 1, 300},
      {S::AirCombo, 2, 300},
      {S::AirCombo, 3, 300},
      {S::Evasion, 0, 100},
      {S::WebStrike, 0, std::nullopt},    // an empty price list
      {S::PowerStrike, 0, std::nullopt},  // no entry at all
  };
  for (const Case& c : cases) {
    service.SetSkillLevel(c.skill, c.level);
    EXPECT_EQ(service.GetLevelUpPrice(c.skill), c.price) << game::SkillNameText(c.skill) << " at " << c.level;
  }
  // A missing price is reported once per skill, not on every look.
  service.GetLevelUpPrice(S::PowerStrike);
  EXPECT_EQ(w.world.log().Count(engine::LogType::Error, kAnyNoPrice), 2);
}

TEST(SkillLevelUpTest, TheCoinsAndTheLevelChangeTogetherOrNotAtAll) {
  struct Case {
    const char* name;
    S skill;
    int levelBefore;
    int coins;
    std::function<void(SkillsWorld&)> arrange;
    bool offered;  // the button acts
    bool done;
    int levelAfter;
    int coinsAfter;
  };
  const std::vector<Case> cases = {
      {"enough coins", S::AirCombo, 1, 350, nullptr, true, true, 2, 50},
      {"exactly enough", S::Evasion, 0, 100, nullptr, true, true, 1, 0},
      {"short of coins", S::AirCombo, 1, 299, nullptr, true, false, 1, 299},
      {"locked", S::AirCombo, -1, 1000, nullptr, false, false, -1, 1000},
      {"already at the last level", S::AirCombo, 3, 1000, nullptr, false, false, 3, 1000},
      {"no price", S::WebStrike, 0, 1000, nullptr, false, false, 0, 1000},
      {"the skill store refuses the level", S::AirCombo, 1, 1000,
       [](SkillsWorld& world) { world.skills->ResourceOperations().SetLimit(SkillsService::SkillId(S::AirCombo), 1); },
       true, false, 1, 1000},
  };
  for (const Case& c : cases) {
    PricedWorld world;
    SkillsService& service = world.Start(c.coins);
    service.SetSkillLevel(c.skill, c.levelBefore);
    if (c.arrange) c.arrange(world);
    world.sink.Clear();
    world.levelUps.clear();

    EXPECT_EQ(service.CanLevelUpForCoins(c.skill), c.offered) << c.name;
    EXPECT_EQ(service.TryLevelUpSkillForCoins(c.skill), c.done) << c.name;
    EXPECT_EQ(service.GetSkillLevel(c.skill), c.levelAfter) << c.name;
    EXPECT_EQ(world.Coins(), c.coinsAfter) << c.name;
    if (c.done) {
      const int price = c.coins - c.coinsAfter;
      EXPECT_EQ(world.sink.EventNames(), (std::vector<std::string>{"CashMovement", "SkillPurchase"})) << c.name;
      EXPECT_EQ(
          world.sink.Last("CashMovement")->params,
          (engine::AnalyticsParams{
              {"Amount", -price}, {"TargetType", "SkillPurchase"}, {"TargetSpecific", game::SkillNameText(c.skill)}}))
          << c.name;
      EXPECT_EQ(world.levelUps, (std::vector<std::pair<S, int>>{{c.skill, c.levelAfter}})) << c.name;
    } else {
      EXPECT_TRUE(world.sink.Records().empty()) << c.name;
      EXPECT_TRUE(world.levelUps.empty()) << c.name;
    }
  }
}

TEST(SkillLevelUpTest, ABoughtLevelOpensTheChildren) {
  PricedWorld w;
  SkillsService& service = w.Start(100);
  ASSERT_TRUE(service.TryLevelUpSkillForCoins(S::Evasion));
  EXPECT_EQ(service.GetSkillLevel(S::AirCombo), 0);
  EXPECT_TRUE(service.CanLevelUpForCoins(S::AirCombo));
}

TEST(SkillLevelUpTest, WithoutAWalletNothingIsSold) {
  PricedWorld w;
  game::IntResourcesService skills("_SKILLS_V1", {}, true);
  SkillsService service(skills, w.tree);
  EXPECT_FALSE(service.TryLevelUpSkillForCoins(S::Evasion));
  EXPECT_EQ(service.GetSkillLevel(S::Evasion), 0);
  EXPECT_TRUE(w.world.log().Contains(engine::LogType::Error, "no wallet"));
}

namespace {

// One run of the game over a data directory: a fresh engine with saved data on disk, the
// skill store, the global store with its coins and the service.
class GameRun {
 public:
  GameRun(const std::string& dir, const game::SkillsConfiguration& tree, const game::SkillPricesConfiguration& prices,
          int startCoins) {
    auto clock = std::make_unique<engine::ManualClock>();
    _clock = clock.get();
    _engine = std::make_unique<engine::Engine>(std::move(clock));
    _log = std::make_shared<engine::RecorderSink>();
    _engine->GetLog().AddSink(_log);
    _prefs = &engine::PrefsModule::OpenDirectory(*_engine, dir, "skills-test-key");
    engine::ReactiveModule::Install(*_engine);
    _analytics.Construct(nullptr, nullptr, nullptr, nullptr, &_sink, nullptr);
    skills = std::make_unique<game::IntResourcesService>("_SKILLS_V1", std::vector<game::ResourceId>{}, true);
    global = std::make_unique<game::IntResourcesService>("_GLOBAL_V1", std::vector<game::ResourceId>{}, false);
    global->ResourceOperations().TryInitialize(game::GameResourcesList::softCoins, startCoins);
    service = std::make_unique<SkillsService>(*skills, tree, &prices, &global->ResourceOperations());
  }
  ~GameRun() {
    service.reset();
    global.reset();
    skills.reset();
    _engine.reset();
  }
  void Frame() {
    _clock->Advance(1.0 / 60);
    _engine->Frame();
  }
  int Coins() { return global->Amount(game::GameResourcesList::softCoins); }
  engine::PrefsModule& Prefs() { return *_prefs; }
  engine::RecorderSink& log() { return *_log; }

  std::unique_ptr<game::IntResourcesService> skills;
  std::unique_ptr<game::IntResourcesService> global;
  std::unique_ptr<SkillsService> service;

 private:
  engine::RecordingAnalyticsSink _sink;
  engine::ManualClock* _clock;
  std::shared_ptr<engine::RecorderSink> _log;
  std::unique_ptr<engine::Engine> _engine;
  engine::PrefsModule* _prefs;
  game::Analytics _analytics;
};

// Another program holding the store's file, so that every flush fails until released.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    sqlite3_open(path.c_str(), &_db);
    locked = sqlite3_exec(_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~FileLock() {
    sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(_db);
  }
  bool locked = false;

 private:
  sqlite3* _db = nullptr;
};

// No test world here: each run owns the one current engine while it lives.
class SkillLevelUpSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("sidebrawl_skills_" + std::to_string(::getpid()))).string();
  const game::SkillsConfiguration tree = TestTree();
  const game::SkillPricesConfiguration prices = TestPrices();
};

}  // namespace

TEST_F(SkillLevelUpSaveTest, BoughtLevelsAndTheirCoinsSurviveARestartAndAFailedWriteLosesBoth) {
  {
    GameRun run(dir, tree, prices, 1000);
    ASSERT_TRUE(run.service->TryLevelUpSkillForCoins(S::Evasion));
    ASSERT_TRUE(run.service->TryLevelUpSkillForCoins(S::AirCombo));
    run.Frame();
    EXPECT_TRUE(run.Prefs().Store().Flush());  // the frame handed them to the writer; wait for the disk
    EXPECT_EQ(run.Prefs().Store().PendingChanges(), 0u);
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("Evasion_SKILLS_V1"), 1);
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("AirCombo_SKILLS_V1"), 1);
  }
  {
    // Declared first, so it still holds the file when the run shuts down.
    std::optional<FileLock> lock;
    GameRun run(dir, tree, prices, 1000);  // the start amount only counts on a first start
    EXPECT_EQ(run.service->GetSkillLevel(S::Evasion), 1);
    EXPECT_EQ(run.service->GetSkillLevel(S::AirCombo), 1);
    EXPECT_EQ(run.service->GetSkillLevel(S::WebStrike), -1);
    EXPECT_EQ(run.Coins(), 700);

    // The file is held by another program: the frame's write (coins and level in one
    // transaction) fails, and so does the write at shut-down.
    lock.emplace(run.Prefs().Store().FilePath());
    ASSERT_TRUE(lock->locked);
    ASSERT_TRUE(run.service->TryLevelUpSkillForCoins(S::AirCombo));
    EXPECT_EQ(run.Coins(), 400);
    run.Frame();
    EXPECT_FALSE(run.Prefs().Store().Flush());
    EXPECT_GT(run.Prefs().Store().PendingChanges(), 0u);
    EXPECT_TRUE(run.log().Contains(engine::LogType::Error, "could not be written"));
  }
  {
    GameRun run(dir, tree, prices, 1000);
    EXPECT_EQ(run.service->GetSkillLevel(S::AirCombo), 1);
    EXPECT_EQ(run.Coins(), 700);
  }
}
