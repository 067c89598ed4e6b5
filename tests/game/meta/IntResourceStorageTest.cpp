// The arithmetic of the integer stores: sign rules, limits, spending, registration.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/meta/IntResourceStorage.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;

namespace {
// Identifier shared by the tests below. Each test, and each row of the table test, builds its own
// TestWorld and its own store, so neither a registration nor a logged error carries over from one
// check to the next.
const ResourceId kCoins("coins");
}

// A row registers the start value, sets the limit, applies one operation, then checks the answer,
// the registration, the amount and the log.
TEST(IntResourceStorageTest, OperationsFollowTheSignLimitAndSpendRules) {
  enum class Op { Receive, Set, TrySpend, Spend };
  struct Case {
    const char* name;
    bool negatives;
    std::optional<int> start;  // none: not registered
    std::optional<int> limit;
    Op op;
    int amount;
    std::optional<int> expected;  // none: still not registered
    bool answer;                  // TrySpend only
    const char* error;            // logged error, or nullptr for none
  };
  // Worked rows: 8 + 5 = 13 is cut to the limit 10. 3 - 20 = -17 is raised to 0 when a limit is
  // set but stays -17 without one, so a limit also brings a floor of 0. INT_MAX - 1 plus 5 stops
  // at INT_MAX instead of wrapping. Receive and Set register a new identifier; the two spends do
  // not.
  const std::vector<Case> cases = {
      {"spend exactly all", false, 5, {}, Op::TrySpend, 5, 0, true, nullptr},
      {"spend one more than all", false, 5, {}, Op::TrySpend, 6, 5, false, nullptr},
      {"try to spend a negative amount", false, 5, {}, Op::TrySpend, -1, 5, false, "Trying to spend negative amount"},
      {"try to spend what is not registered", false, {}, {}, Op::TrySpend, 1, {}, false, nullptr},
      {"spend more than there is", false, 5, {}, Op::Spend, 8, 0, false, nullptr},
      {"spend a negative amount", false, 5, {}, Op::Spend, -3, 5, false, "Trying to spend negative amount"},
      {"spend a negative amount, negatives allowed", true, 5, {}, Op::Spend, -3, 5, false, "Trying to spend negative amount"},
      {"spend what is not registered", false, {}, {}, Op::Spend, 1, {}, false, nullptr},
      {"receive up to the limit", false, 8, 10, Op::Receive, 5, 10, false, nullptr},
      {"receive below 0 with a limit", true, 3, 10, Op::Receive, -20, 0, false, nullptr},
      {"receive below 0 without a limit", true, 3, {}, Op::Receive, -20, -17, false, nullptr},
      {"receive a negative amount", false, 3, {}, Op::Receive, -1, 3, false, "Trying to receive negative amount"},
      {"receive past the int range", false, INT_MAX - 1, {}, Op::Receive, 5, INT_MAX, false, nullptr},
      {"receive on a new identifier", false, {}, {}, Op::Receive, 4, 4, false, nullptr},
      {"set above the limit", false, 2, 10, Op::Set, 12, 10, false, nullptr},
      {"set below 0 with a limit, negatives allowed", true, 2, 10, Op::Set, -5, 0, false, nullptr},
      {"set below 0 without a limit, negatives allowed", true, 2, {}, Op::Set, -5, -5, false, nullptr},
      {"set a negative value", false, 2, {}, Op::Set, -5, 2, false, "Trying to set negative value"},
      {"set a new identifier", false, {}, {}, Op::Set, 7, 7, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    IntResourceStorage store("_P", c.negatives);
    if (c.start) store.TryInitialize(kCoins, *c.start);
    // Setting a limit does not touch the amount already stored, so any clamping a row expects
    // comes from the operation under test.
    if (c.limit) store.SetLimit(kCoins, *c.limit);
    // Stays false for operations other than TrySpend, which is why their rows expect false.
    bool answer = false;
    switch (c.op) {
      case Op::Receive: store.Receive(kCoins, c.amount); break;
      case Op::Set: store.Set(kCoins, c.amount); break;
      case Op::TrySpend: answer = store.TrySpend(kCoins, c.amount); break;
      case Op::Spend: store.Spend(kCoins, c.amount); break;
    }
    EXPECT_EQ(answer, c.answer);
    // Registration is checked first and the amount is read only when one is expected: asking for
    // an unregistered amount logs an error itself and would upset the error counts below.
    EXPECT_EQ(store.IsRegistered(kCoins), c.expected.has_value());
    if (c.expected) {
      EXPECT_EQ(store.GetResourceAmount(kCoins)->Value(), *c.expected);
    }
    if (c.error) {
      EXPECT_EQ(w.log().Count(engine::LogType::Error, c.error), 1);
    } else {
      EXPECT_EQ(w.log().Count(engine::LogType::Error), 0);
    }
  }
}

TEST(IntResourceStorageTest, RegistrationKeepsTheFirstValueAndTellsSubscribersBeforeReturning) {
  testing_support::TestWorld w;
  IntResourceStorage store("_GLOBAL_V1", false);
  std::vector<std::string> added;
  std::vector<int> valueWhenTold;
  // The callback reads the amount back from the store, so the value must already be in place when
  // the event is raised; otherwise the detached 0 would be recorded instead of 5 and -3.
  auto sub = store.ResourceTypes().ObserveAdd([&](const engine::CollectionAddEvent<ResourceId>& e) {
    added.push_back(e.value.Id);
    valueWhenTold.push_back(store.GetResourceAmount(e.value)->Value());
  });
  store.TryInitialize(ResourceId("softCoins"), 5);
  EXPECT_EQ(added, (std::vector<std::string>{"softCoins"}));  // told inside the call, without the prefix
  // A repeated registration changes nothing and raises no second event.
  store.TryInitialize(ResourceId("softCoins"), 9);
  store.TryInitialize(ResourceId("hardCoins"), -3);  // stored as given: no sign check on registration
  EXPECT_EQ(store.GetResourceAmount(ResourceId("softCoins"))->Value(), 5);
  EXPECT_EQ(store.GetResourceAmount(ResourceId("hardCoins"))->Value(), -3);
  EXPECT_EQ(added, (std::vector<std::string>{"softCoins", "hardCoins"}));
  EXPECT_EQ(valueWhenTold, (std::vector<int>{5, -3}));
  // The save key is the identifier followed by the store's prefix, despite that word.
  EXPECT_EQ(store.SaveKey(ResourceId("softCoins")), "softCoins_GLOBAL_V1");
  sub.Dispose();
}

// The error text joins identifier and prefix with nothing between them, hence PlayINNER_STATS_V1.
TEST(IntResourceStorageTest, AnUnregisteredAmountIsADetachedZeroAndNamesTheSaveKey) {
  testing_support::TestWorld w;
  IntResourceStorage store("INNER_STATS_V1", false);
  auto early = store.GetResourceAmount(ResourceId("Play"));
  EXPECT_EQ(early->Value(), 0);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "Try getting amount of unregistered resource PlayINNER_STATS_V1"));
  // Set registers the identifier with a value object of its own, so a caller that asked too early
  // has to ask again.
  store.Set(ResourceId("Play"), 4);
  EXPECT_EQ(early->Value(), 0);  // never follows the real value
  EXPECT_EQ(store.GetResourceAmount(ResourceId("Play"))->Value(), 4);
}

TEST(IntResourceStorageTest, LimitsApplyFromTheNextChangeAndAnEmptyLimitIsReplaced) {
  testing_support::TestWorld w;
  IntResourceStorage store("_P", false);
  auto emptyLimit = store.GetResourceLimit(kCoins);
  EXPECT_FALSE(emptyLimit->Value().has_value());
  store.TryInitialize(kCoins, 50);
  // The limit of 20 is below the stored 50, yet only the limit is recorded.
  store.SetLimit(kCoins, 20);
  EXPECT_FALSE(emptyLimit->Value().has_value());  // the holder of the empty entry does not see it
  auto limit = store.GetResourceLimit(kCoins);
  EXPECT_EQ(limit->Value(), 20);
  EXPECT_EQ(store.GetResourceAmount(kCoins)->Value(), 50);  // not clamped yet
  store.SetLimit(kCoins, 30);
  EXPECT_EQ(limit->Value(), 30);  // a limit with a value changes in place
  // Receiving 0 is still a change that applies the limit: 50 + 0 is cut to 30.
  store.Receive(kCoins, 0);
  EXPECT_EQ(store.GetResourceAmount(kCoins)->Value(), 30);
  // A negative limit is logged and refused, leaving 30 in force.
  store.SetLimit(kCoins, -1);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "Trying to set negative value for limit"));
  EXPECT_EQ(limit->Value(), 30);
}

TEST(IntResourceStorageTest, ObserversHearOnlyRealChanges) {
  testing_support::TestWorld w;
  IntResourceStorage store("_P", false);
  store.TryInitialize(kCoins, 3);
  std::vector<int> heard;
  auto sub = store.GetResourceAmount(kCoins)->SubscribeChanges([&](const int& v) { heard.push_back(v); });
  // Setting the same 3 and spending 0 are silent. Receive gives 3 + 2 = 5 and TrySpend gives 5 - 5
  // = 0, so two values are heard. Subscribing does not replay the current 3.
  store.Set(kCoins, 3);
  store.Receive(kCoins, 2);
  store.Spend(kCoins, 0);
  store.TrySpend(kCoins, 5);
  EXPECT_EQ(heard, (std::vector<int>{5, 0}));
  sub.Dispose();
}
