/*
 * Checks random picks from collections, the symmetric float spread and the game's shared random
 * source. Most tests pass in a seeded source to make the results repeatable, and some run a twin
 * with the same seed beside it to show exactly how many draws were used. A recording sink is
 * attached to the log around each fixture test, so warnings can be counted.
 */
#include "game/foundation/utility/RandomUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

class RandomUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Debug::CurrentLog().AddSink(log); }
  void TearDown() override { engine::Debug::CurrentLog().RemoveSink(log); }
  std::shared_ptr<engine::RecorderSink> log = std::make_shared<engine::RecorderSink>();
};

TEST_F(RandomUtilityTest, PicksAUniformIndexWithOneDraw) {
  std::vector<std::string> names = {"a", "b", "c", "d"};
  // Equal seeds give equal sequences, so the twin foretells the index. One draw too many or too
  // few would soon put the two out of step.
  engine::RandomSource random(11), twin(11);
  std::set<std::string> seen;
  for (int i = 0; i < 400; ++i) {
    std::string pick = RandomUtility::GetRandom(names, random);
    // The upper bound 4 is excluded, so the index stays within 0 to 3.
    ASSERT_EQ(pick, names[static_cast<std::size_t>(twin.Range(0, 4))]);
    seen.insert(pick);
  }
  EXPECT_EQ(seen.size(), names.size());
}

TEST_F(RandomUtilityTest, WorksOnArraysOfAnyKind) {
  engine::RandomSource random(4);
  const int builtIn[] = {7, 8, 9};
  std::array<int, 2> fixed = {5, 6};
  std::vector<int> ints = {1};
  for (int i = 0; i < 50; ++i) {
    int a = RandomUtility::GetRandom(builtIn, random);
    ASSERT_TRUE(a >= 7 && a <= 9);
    int b = RandomUtility::GetRandom(fixed, random);
    ASSERT_TRUE(b == 5 || b == 6);
    ASSERT_EQ(RandomUtility::GetRandom(ints, random), 1);
  }
  EXPECT_EQ(RandomUtility::GetRandom(ints), 1);  // through the game's own source
}

TEST_F(RandomUtilityTest, EmptyCollectionGivesTheDefaultAndWarns) {
  engine::RandomSource random(4), twin(4);
  EXPECT_EQ(RandomUtility::GetRandom(std::vector<std::string>{}, random), "");
  EXPECT_EQ(RandomUtility::GetRandom(std::vector<int>{}, random), 0);
  EXPECT_EQ(log->Count(engine::LogType::Warning, "empty"), 2);
  // The draw is still made, so later draws do not shift.
  twin.NextUInt32();
  // One skipped draw for each of the two empty picks above.
  twin.NextUInt32();
  EXPECT_EQ(random.NextUInt32(), twin.NextUInt32());
}

TEST_F(RandomUtilityTest, FloatSpreadIsSymmetricAroundZero) {
  engine::RandomSource random(8);
  // Starting values far outside the range, so the first draw replaces both.
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 2000; ++i) {
    float v = RandomUtility::GetRandom(2.5f, random);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 2.5f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // Staying within bounds is not enough: 2000 draws must also come within 0.1 of both ends, which
  // a one-sided or narrower spread would not do.
  EXPECT_LT(lowest, -2.4f);
  EXPECT_GT(highest, 2.4f);
  EXPECT_EQ(RandomUtility::GetRandom(0.0f, random), 0.0f);
}

TEST(GameRandomTest, IsOneSharedSource) { EXPECT_EQ(&GameRandom(), &GameRandom()); }

}  // namespace
}  // namespace game
