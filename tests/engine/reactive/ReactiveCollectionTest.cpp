// The reactive collection: synchronous change events with their indices, and bad indices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reactive/ReactiveCollection.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

// Each handler writes to one shared trace, so the trace fixes the order as well as the content of
// the events. The item event comes before the count event, and the add handler already reads the
// new count: "add 0 Play count 1" precedes "count 1".
TEST(ReactiveCollectionTest, EveryChangeNotifiesBeforeTheCallReturns) {
  testing_support::TestWorld world;
  ReactiveCollection<std::string> ids;
  std::vector<std::string> log;
  auto rec = [&](std::string s) { log.push_back(std::move(s)); };
  ids.ObserveAdd([&](const CollectionAddEvent<std::string>& e) {
    rec("add " + std::to_string(e.index) + " " + e.value + " count " + std::to_string(ids.Count()));
  });
  ids.ObserveRemove([&](const CollectionRemoveEvent<std::string>& e) { rec("remove " + std::to_string(e.index) + " " + e.value); });
  ids.ObserveReplace([&](const CollectionReplaceEvent<std::string>& e) {
    rec("replace " + std::to_string(e.index) + " " + e.oldValue + ">" + e.newValue);
  });
  ids.ObserveReset([&] { rec("reset"); });
  ids.ObserveCountChanged([&](std::size_t n) { rec("count " + std::to_string(n)); });

  ids.Add("Play");
  EXPECT_EQ(log.size(), 2u) << "notified inside Add";
  ids.Insert(0, "Shop");
  ids.SetItem(1, "Lobby");
  EXPECT_TRUE(ids.Remove("Shop"));
  EXPECT_FALSE(ids.Remove("absent"));
  // The second Clear finds nothing to remove. It still sends a reset, but no count event, because
  // the count stays 0.
  ids.Clear();
  ids.Clear();
  EXPECT_EQ(log, (std::vector<std::string>{"add 0 Play count 1", "count 1", "add 0 Shop count 2", "count 2",
                                           "replace 1 Play>Lobby", "remove 0 Shop", "count 1", "reset", "count 0",
                                           "reset"}));

  // The collection is empty here, so indices 3, 0 and 0 are all out of range. Each call logs one
  // error and notifies nobody.
  log.clear();
  ids.Insert(3, "x");
  ids.SetItem(0, "x");
  EXPECT_FALSE(ids.RemoveAt(0));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.log().Count(LogType::Error, "out of range"), 3);
}

TEST(ReactiveCollectionTest, AHandlerMayChangeTheCollection) {
  ReactiveCollection<int> c;
  std::vector<int> added;
  c.ObserveAdd([&](const CollectionAddEvent<int>& e) {
    added.push_back(e.value);
    // Recording comes before the nested Add, so the values are noted in the order 1, 2, 3. The
    // condition ends the recursion at 3.
    if (e.value < 3) c.Add(e.value + 1);
  });
  c.Add(1);
  EXPECT_EQ(added, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(c.Items(), (std::vector<int>{1, 2, 3}));
}
