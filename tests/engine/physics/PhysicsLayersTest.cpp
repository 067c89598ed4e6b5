// Layers and the collision matrix: the shipped content, name lookups and masks, and bad
// content that leaves the tables as they were.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/LogType.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(PhysicsLayers, ShippedContentNamesTheGamesLayersAndMatrix) {
  TestWorld world;
  struct Case {
    const char* name;
    int layer;
  };
  for (Case c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"WeaponBody", 8}, Case{"SkillUsing", 9},
                 Case{"Player", 10}, Case{"Enemy", 11}, Case{"stage", 12}, Case{"Environment", 13},
                 Case{"AreaCollider", 14}, Case{"Projectile", 15}, Case{"OutOfStage", 16},
                 Case{"DestroyableObject", 17}, Case{"Throwable", 18}}) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Stage"), -1);  // names are exact
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask("Enemy", "DestroyableObject"), (1 << 11) | (1 << 17));
  EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Player", "nope"}), 1 << 10);
  EXPECT_EQ(LayerMask::GetMask("nope"), 0);

  const PhysicsLayers& layers = PhysicsWorld::Of(world.engine()).layers();
  EXPECT_FALSE(layers.Collides(16, 12));  // enemies waiting outside pass the stage walls
  EXPECT_FALSE(layers.Collides(12, 16));
  EXPECT_TRUE(layers.Collides(11, 12));
  EXPECT_FALSE(layers.Collides(18, 10));  // rope ends touch nothing of the units
  EXPECT_TRUE(layers.Collides(10, 11));
  EXPECT_FALSE(layers.Collides(-1, 0));
  EXPECT_FALSE(world.log().Contains(LogType::Error, "Physics layers"));
}

TEST(PhysicsLayers, BadContentLogsWhereAndKeepsTheCurrentTables) {
  struct Case {
    const char* text;
    const char* where;  // part of the logged error
  };
  const Case cases[] = {
      {"{ not json", "not valid JSON"},
      {"[1, 2]", "$: expected an object, found an array"},
      {"{}", "$.layers: expected an array of layers, found nothing"},
      {R"({"layers": [{"index": 40, "name": "X"}]})", "$.layers[0].index: expected an integer from 0 to 31, found 40"},
      {R"({"layers": [{"index": "8", "name": "X"}]})", "$.layers[0].index: expected an integer from 0 to 31, found \"8\""},
      {R"({"layers": [{"index": 8, "name": 5}]})", "$.layers[0].name: expected a layer name, found 5"},
      {R"({"layers": [{"index": 8, "name": "A"}, {"index": 9, "name": "A"}]})", "$.layers[1].name"},
      {R"({"layers": [{"index": 8, "name": "A"}, {"index": 8, "name": "B"}]})", "$.layers[1].index"},
      {R"({"layers": [{"index": 0, "name": "Floor"}]})", "$.layers[0].name: expected \"Default\""},
      {R"({"layers": [{"index": 8, "name": "A"}], "ignoredPairs": [["A", "B"]]})", "$.ignoredPairs[0][1]"},
      {R"({"layers": [], "ignoredPairs": [["Default"]]})", "$.ignoredPairs[0]: expected two layer names"},
  };
  // A name of this process's own: test runs of other checkouts write theirs at the same time.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sidebrawl_bad_layers_" + std::to_string(::getpid()) + ".json"))
          .string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TestWorld world;
    PhysicsWorld& physics = PhysicsWorld::Of(world.engine());
    physics.layers().SetCollides(11, 11, false);  // a run-time change the failed load keeps
    {
      std::ofstream out(path);
      out << c.text;
    }
    EXPECT_FALSE(physics.LoadLayers(path));
    EXPECT_TRUE(world.log().Contains(LogType::Error, path)) << world.log().messages.back().text;
    EXPECT_TRUE(world.log().Contains(LogType::Error, c.where)) << world.log().messages.back().text;
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 11);
    EXPECT_FALSE(physics.layers().Collides(11, 11));
  }
  std::filesystem::remove(path);

  TestWorld world;
  EXPECT_FALSE(PhysicsWorld::Of(world.engine()).LoadLayers("/no/such/dir/layers.json"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "/no/such/dir/layers.json"));
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 10);
}

TEST(PhysicsLayers, WithoutAnEngineTheBuiltInNamesAnswer) {
  ASSERT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
  PhysicsLayers fresh;
  EXPECT_TRUE(fresh.Collides(5, 9));
}

// Callers keep NameToLayer answers (misses too) until the names' stamp changes: every table
// has its own, a load that changes the names gives a new one, a refused load keeps it.
TEST(PhysicsLayers, TheNamesStampChangesWithTheNamesOnly) {
  PhysicsLayers one, two;
  EXPECT_NE(one.NamesStamp(), two.NamesStamp());
  const std::uint64_t before = one.NamesStamp();
  EXPECT_FALSE(one.LoadFromJson(Json::parse(R"({"layers": 3})"), "bad.json"));
  EXPECT_EQ(one.NamesStamp(), before);
  one.SetCollides(4, 5, false);
  EXPECT_EQ(one.NamesStamp(), before);
  ASSERT_TRUE(one.LoadFromJson(Json::parse(R"({"layers": [{"index": 11, "name": "Enemy"}]})"), "few.json"));
  EXPECT_NE(one.NamesStamp(), before);
  EXPECT_NE(one.NamesStamp(), two.NamesStamp());
}
