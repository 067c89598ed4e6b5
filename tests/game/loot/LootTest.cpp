// The loot of dead units on the units test world with the real coin pool: how a drop is
// split into coins and spread round the ring, the spawner's guard against a bad
// maxSpawnCount, loot boxes read from content and drawn (coins fly, other kinds drop
// nothing), and a coin whose target goes away collected where it is, with its effect.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/json/Json.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/foundation/pools/PoolsManager.h"
#include "game/foundation/pools/ProgressivePoolObject.h"
#include "game/loot/LootDropper.h"
#include "game/loot/LootTemplates.h"
#include "game/loot/SpawnLootManager.h"
#include "game/loot/SpawnerConstants.h"
#include "game/loot/WorldCash.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;

namespace {

// Coins are checked here through the two static events of WorldCash: a throw adds the coin to
// thrown, a collection adds its picker to collected, and the tests compare these lists with what
// Spawn or DropLoot was asked for. SetUp has to bring up the templates, then the pools, then the
// spawner. Throws are read before the world is stepped, while flights and collections need frames.
// Loot boxes are parsed from JSON text, either through Box, which expects success, or directly
// where a refusal is wanted.
class LootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    engine::Engine& e = w.engine();
    LootTemplates::Register(e);
    engine::TemplateRegistry::Of(e).Register("pooled.collect", [](engine::GameObject& root) {
      root.AddComponent<ProgressivePoolObject>()->hideTime = 0.5f;
    });
    // Created inactive and switched on last, so the pooled elements are listed and the
    // dependencies injected by the time the pools object becomes active.
    engine::GameObject* pools = e.CreateGameObject("PoolsManager", false);
    pools->AddComponent<PoolsManager>()->poolableElements = {{"", LootTemplates::WorldCashTemplate},
                                                             {SpawnerConstants::DollarCollectEffect, "pooled.collect"}};
    container.InjectGameObject(*pools);
    pools->SetActive(true);
    spawner = e.CreateGameObject("SpawnLootManager")->AddComponent<SpawnLootManager>();
    spawner->settings.maxSpawnCount = 10;
    spawner->settings.throwForce = {3, 3};
    spawner->settings.topDropAngle = {0.5f, 0.5f};
    // The three parts add up to 0.6 s, or 30 frames of 0.02 s; the step counts in the tests are
    // chosen against this sum.
    spawner->settings.cycleDuration = {0.2f, 0.1f, 0.3f};
    WorldCash::Thrown.Add([this](const WorldCash& coin) { thrown.push_back(&coin); }, alive);
    WorldCash::Collected.Add([this](const WorldCash&, AbstractUnit* by) { collected.push_back(by); }, alive);
  }
  // The events are static and their handlers capture the fixture, so the flag they were added with
  // is lowered here, before the members they write to are destroyed.
  void TearDown() override { *aliveFlag = false; }

  // The coins' values and the turn (degrees about up) of each throw after the first.
  std::vector<int> Values() const {
    std::vector<int> out;
    for (const WorldCash* c : thrown) out.push_back(c->ReceiveCount());
    return out;
  }
  // The angle of the throw in the ground plane, from -180 to 180 degrees. It is taken from the
  // velocity, so it must be read right after Spawn, before a step changes the flight.
  static float Heading(const WorldCash* coin) {
    const engine::Vector3 v = const_cast<WorldCash*>(coin)->Rb()->velocity;
    return std::atan2(v.z, v.x) * 180.0f / 3.14159265f;
  }
  static LootBox Box(const char* text) {
    LootBox box;
    engine::JsonReader reader("test.json");
    EXPECT_TRUE(LootBox::Read(engine::ParseJson(text).value(), reader, box)) << text;
    return box;
  }

  std::shared_ptr<bool> aliveFlag = std::make_shared<bool>(true);
  engine::AliveFlag alive = aliveFlag;
  combat_test::CombatTestWorld w;
  engine::DiContainer container;
  SpawnLootManager* spawner = nullptr;
  std::vector<const WorldCash*> thrown;
  // A null entry is a coin that ended without a picker.
  std::vector<AbstractUnit*> collected;
};

}  // namespace

TEST_F(LootTest, ADropIsSplitIntoCoinsRoundTheRingThatAddUpToIt) {
  struct Row {
    int count, max;
    std::vector<int> values;
  };
  // Up to the maximum there is one coin of value 1 per unit. Above it the count is divided and the
  // first coin also takes the remainder: 23 over 10 gives 2 each with 3 left, so 5 and nine times
  // 2. A maximum below 1 throws nothing.
  const Row rows[] = {
      {23, 10, {5, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {7, 10, {1, 1, 1, 1, 1, 1, 1}},
      {10, 10, std::vector<int>(10, 1)},
      {1, 10, {1}},
      {0, 10, {}},
      {5, 0, {}},
      {5, -3, {}},
  };
  for (const Row& row : rows) {
    thrown.clear();
    spawner->settings.maxSpawnCount = row.max;
    const int errorsBefore = w.log().Count(engine::LogType::Error);
    EXPECT_EQ(spawner->Spawn({0, 1, 0}, row.count, nullptr, {}), static_cast<int>(row.values.size()));
    EXPECT_EQ(Values(), row.values) << row.count << " over " << row.max;
    EXPECT_EQ(w.log().Count(engine::LogType::Error) - errorsBefore, row.max < 1 ? 1 : 0) << "a bad maximum is named";
    const float step = row.values.empty() ? 0 : 360.0f / static_cast<float>(row.values.size());
    for (std::size_t i = 1; i < thrown.size(); ++i) {
      // Two headings differ by at least -360, so adding 720 keeps fmod's argument positive and the
      // turn within 0 to 360. Ten coins should stand 36 degrees apart, seven about 51.4.
      float turn = std::fmod(Heading(thrown[i - 1]) - Heading(thrown[i]) + 720.0f, 360.0f);
      if (turn > 359.9f) turn -= 360.0f;
      // The smaller way round is compared on both sides, so the ring may be filled in either
      // direction: a turn of 324 counts as 36.
      EXPECT_NEAR(std::min(turn, 360 - turn), std::min(step, 360 - step), 0.05f) << row.count << " coin " << i;
    }
    w.Steps(40);  // every coin of the row ends (no target: collected where it is)
  }
}

TEST_F(LootTest, ADeadUnitsBoxThrowsCoinsAndOtherKindsDropNothing) {
  PlayerController* unit = w.Hero({3, 0, 0});
  auto* dropper = unit->gameObject().AddComponent<LootDropper>();
  dropper->DropLoot(nullptr);
  const LootBox gems = Box(R"({"arr": [], "values": [{"type": "Gems", "count": 4}]})");
  dropper->DropLoot(&gems);
  const LootBox empty = Box(R"({"arr": [], "values": [null]})");
  dropper->DropLoot(&empty);
  EXPECT_TRUE(thrown.empty());
  const LootBox coins = Box(R"({"arr": [], "values": [{"type": "Coins", "count": 12}]})");
  dropper->DropLoot(&coins);
  // 12 over 10 coins is 1 each with 2 left over, and the first coin takes them: 3 + 9 = 12.
  EXPECT_EQ(Values(), std::vector<int>({3, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(w.log().Contains("Spawn coins 12"));
  EXPECT_FLOAT_EQ(thrown[0]->transform().position().x, 3.0f) << "from the unit";
}

TEST_F(LootTest, ALootBoxThatDoesNotFitItsSlotsIsRefusedWithItsPath) {
  struct Row {
    const char* json;
    const char* path;
  };
  // An empty arr goes with one value, so one bound with one value is refused at values. The second
  // row has a matching number of values but falling bounds, so the path names arr instead.
  const Row rows[] = {
      {R"({"arr": [0.5], "values": [null]})", "$.values"},
      {R"({"arr": [0.7, 0.2], "values": [null, null, null]})", "$.arr"},
      {R"({"arr": [], "values": [{"type": "Skin", "count": 1}]})", "$.values[0].type"},
      {R"({"arr": [], "values": [{"type": "Coins", "count": -2}]})", "$.values[0].count"},
      {R"([1, 2])", "$"},
  };
  for (const Row& row : rows) {
    LootBox box;
    engine::JsonReader reader("enemy.json");
    EXPECT_FALSE(LootBox::Read(engine::ParseJson(row.json).value(), reader, box)) << row.json;
    // Fatal on purpose, since the next line dereferences the error.
    ASSERT_TRUE(reader.Error()) << row.json;
    EXPECT_EQ(reader.Error()->path, row.path) << row.json;
  }
}

TEST_F(LootTest, ACoinWhoseTargetGoesAwayIsCollectedWhereItIsWithItsEffect) {
  engine::GameObject* target = w.engine().CreateGameObject("Target");
  target->transform().setPosition({-4, 0, 0});
  // The first two parts last 0.2 s together, so 20 frames (0.4 s) end inside the long third part,
  // with most of its 2 s still to go when the target is destroyed.
  spawner->settings.cycleDuration = {0.1f, 0.1f, 2.0f};
  ASSERT_EQ(spawner->Spawn({0, 0.5f, 0}, 1, &target->transform(), {}), 1);
  auto* coin = const_cast<WorldCash*>(thrown[0]);
  w.Steps(20);  // into the homing
  ASSERT_TRUE(coin->IsFlying());
  const float x = coin->transform().position().x;
  EXPECT_LT(x, 0.0f) << "on its way to the target";
  w.engine().Destroy(target);
  w.Steps(2);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0], nullptr) << "nobody picked it";
  EXPECT_FALSE(coin->gameObject().activeSelf()) << "back in its pool";
  // The effect hides after 0.5 s, about 25 frames, so it is still active two frames after the
  // target went.
  auto effects = PoolsManager::Instance()->GetActiveElements<ProgressivePoolObject>(SpawnerConstants::DollarCollectEffect);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_NEAR(effects[0]->transform().position().x, coin->transform().position().x, 0.3f) << "where the coin was";
}

TEST_F(LootTest, ACoinHomingOntoTheHeroIsPickedByTouchingHim) {
  PlayerController* hero = w.Hero({-3, 0, 0});
  w.Steps(1);
  ASSERT_EQ(spawner->Spawn({0, 0.5f, 0}, 1, &hero->transform(), {0, 0.5f, 0}), 1);
  // 1.2 s, twice the coin's whole cycle. The picker tells the two endings apart: the hero here,
  // null for a coin that lost its target.
  w.Steps(60);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0], hero);
}
