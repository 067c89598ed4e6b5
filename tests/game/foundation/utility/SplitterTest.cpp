/*
 * Checks three splitters, for strings, ints and colours, that cut the span from 0 to 1 at the
 * points in arr and keep one value per slot, so n points need n + 1 values. A chance, given or
 * drawn at random, is turned into a slot index and then into that slot's value. The same points
 * can be resized, dragged, or written to and read from text, and each of those has to keep them
 * ascending and within 0 to 1. The fixture records the log, because a refused text or an unsized
 * table shows up there as well as in the result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Log.h"
#include "game/foundation/utility/ValueIntSplitter.h"
#include "game/foundation/utility/ValuesColorSplitter.h"
#include "game/foundation/utility/ValuesStringSplitter.h"

namespace game {
namespace {

// Attaches a recorder to the current log for the length of one test. It has to come off again in
// TearDown, or messages of later tests would still reach it.
class SplitterTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Debug::CurrentLog().AddSink(log); }
  void TearDown() override { engine::Debug::CurrentLog().RemoveSink(log); }

  // Sets both lists directly, without UpdateSize, so a test can also build a table whose number of
  // values does not fit its points.
  static ValuesStringSplitter Make(std::vector<float> points, std::vector<std::string> values) {
    ValuesStringSplitter s;
    s.arr = std::move(points);
    s.values = std::move(values);
    return s;
  }

  std::shared_ptr<engine::RecorderSink> log = std::make_shared<engine::RecorderSink>();
};

TEST_F(SplitterTest, ChanceOnACutPointTakesTheLowerSlot) {
  // Slots are 0 to 0.25, 0.25 to 0.75 and 0.75 to 1, each including its upper end, so 0.25 gives A
  // and 0.75 gives B. A chance outside 0 to 1 falls back to the first slot, which is why 1.1 gives
  // A and not C.
  ValuesStringSplitter s = Make({0.25f, 0.75f}, {"A", "B", "C"});
  struct Case {
    float chance;
    const char* value;
  } cases[] = {{0.1f, "A"}, {0.25f, "A"}, {0.5f, "B"}, {0.75f, "B"}, {0.9f, "C"},
               {0.0f, "A"}, {1.0f, "C"},  {-0.1f, "A"}, {1.1f, "A"}};
  for (const auto& c : cases) EXPECT_EQ(s.GetValueOfChance(c.chance), c.value) << c.chance;
  EXPECT_EQ(log->messages.size(), 0u);
}

TEST_F(SplitterTest, ZeroLengthSlotIsNeverDrawn) {
  // The middle slot runs from 0.5 to 0.5. A chance of 0.5 is already taken by the first slot and
  // anything above it has passed both points, so B cannot come up.
  ValuesStringSplitter s = Make({0.5f, 0.5f}, {"A", "B", "C"});
  EXPECT_EQ(s.GetValueOfChance(0.5f), "A");
  EXPECT_EQ(s.GetValueOfChance(0.5001f), "C");
  EXPECT_EQ(s.GetLength(1), 0.0f);
  // A chance of exactly 1 takes the first slot that reaches 1.
  ValuesStringSplitter top = Make({0.5f, 1.0f}, {"A", "B", "C"});
  EXPECT_EQ(top.GetValueOfChance(1.0f), "B");
}

TEST_F(SplitterTest, RangesLengthsAndPointIndices) {
  ValuesStringSplitter s = Make({0.25f, 0.75f}, {"A", "B", "C"});
  using Range = std::pair<float, float>;
  EXPECT_EQ(s.GetRange(0), Range(0.0f, 0.25f));
  EXPECT_EQ(s.GetRange(1), Range(0.25f, 0.75f));
  EXPECT_EQ(s.GetRange(2), Range(0.75f, 1.0f));
  // Three slots have the indices 0 to 2; an index on either side gives an empty range instead of
  // reading past the lists.
  EXPECT_EQ(s.GetRange(3), Range(0.0f, 0.0f));
  EXPECT_EQ(s.GetRange(-1), Range(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(s.GetLength(1), 0.5f);
  // IndexOnRange is about points, not slots: with two points, index 2 is a valid slot but not a
  // valid point.
  EXPECT_FALSE(s.IndexOnRange(-1));
  EXPECT_TRUE(s.IndexOnRange(0));
  EXPECT_TRUE(s.IndexOnRange(1));
  EXPECT_FALSE(s.IndexOnRange(2));

  ValuesStringSplitter empty;
  // Without points the range of slot 0 is reported as empty, yet every chance still maps to index
  // 0.
  EXPECT_EQ(empty.GetRange(0), Range(0.0f, 0.0f));
  EXPECT_EQ(empty.GetIndexOfChance(0.7f), 0);
}

TEST_F(SplitterTest, FreshStripHasNoPointsAndOneValue) {
  ValueIntSplitter s;
  EXPECT_EQ(s.arrCount, 1);
  EXPECT_TRUE(s.arr.empty());
  ASSERT_EQ(s.values.size(), 1u);
  s.values[0] = 42;
  engine::RandomSource random(3);
  EXPECT_EQ(s.GetRandomValue(random), 42);
  EXPECT_EQ(log->messages.size(), 0u);

  // Three new points from 0 upward are spaced 1 / 4 apart, which floats hold exactly, so plain
  // equality works. Growing from no points also starts the values over: the 42 set above is gone.
  s.UpdateSize(3);
  EXPECT_EQ(s.arr, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(s.values, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SplitterTest, GrowingSpreadsNewPointsAboveTheLastAndKeepsValues) {
  ValuesStringSplitter s = Make({0.6f}, {"low", "high"});
  // The space above the last point, 1 - 0.6 = 0.4, is shared by two new points and so split in
  // three: 0.6 + 0.1333 and 0.6 + 0.2667. New slots are added at the end, so "high" now ends at
  // 0.7333 and no longer at 1.
  s.UpdateSize(3);
  ASSERT_EQ(s.arr.size(), 3u);
  EXPECT_FLOAT_EQ(s.arr[0], 0.6f);
  EXPECT_NEAR(s.arr[1], 0.7333333f, 1e-6f);
  EXPECT_NEAR(s.arr[2], 0.8666667f, 1e-6f);
  EXPECT_EQ(s.values, (std::vector<std::string>{"low", "high", "", ""}));
}

TEST_F(SplitterTest, ShrinkingDropsTheHighestPointsAndTheirSlots) {
  ValuesStringSplitter s = Make({0.2f, 0.4f, 0.6f}, {"A", "B", "C", "D"});
  s.UpdateSize(1);
  EXPECT_EQ(s.arr, (std::vector<float>{0.2f}));
  EXPECT_EQ(s.values, (std::vector<std::string>{"A", "B"}));
  // Even with no points left one slot remains, so its value has to survive.
  s.UpdateSize(0);
  EXPECT_TRUE(s.arr.empty());
  EXPECT_EQ(s.values, (std::vector<std::string>{"A"}));
  // Sizing an unsized table fills the missing slots with defaults.
  ValuesStringSplitter unsized = Make({0.2f, 0.4f}, {"A"});
  unsized.UpdateSize(2);
  EXPECT_EQ(unsized.values, (std::vector<std::string>{"A", "", ""}));
  // A negative size counts as zero points, which again leaves one value.
  unsized.UpdateSize(-4);
  EXPECT_TRUE(unsized.arr.empty());
  EXPECT_EQ(unsized.values.size(), 1u);
}

TEST_F(SplitterTest, DraggingAPointPushesItsNeighbours) {
  // The moved point is clamped to 0 to 1 and neighbours it would cross are carried along, which
  // keeps arr ascending. Moving point 1 to 0.7 lifts point 2 from 0.6 to 0.7, and moving it to -1
  // puts points 0 and 1 at 0. An unknown index or a NaN leaves all points alone.
  struct Case {
    int index;
    float value;
    std::vector<float> result;
  } cases[] = {
      {1, 0.7f, {0.2f, 0.7f, 0.7f}},  {1, -1.0f, {0.0f, 0.0f, 0.6f}}, {0, 0.5f, {0.5f, 0.5f, 0.6f}},
      {2, 0.1f, {0.1f, 0.1f, 0.1f}},  {0, 2.0f, {1.0f, 1.0f, 1.0f}},  {1, 0.3f, {0.2f, 0.3f, 0.6f}},
      {3, 0.9f, {0.2f, 0.4f, 0.6f}},  {-1, 0.9f, {0.2f, 0.4f, 0.6f}},
      {1, std::numeric_limits<float>::quiet_NaN(), {0.2f, 0.4f, 0.6f}},
  };
  for (const auto& c : cases) {
    // A new strip for each case, because a drag changes the points in place.
    ValuesStringSplitter s = Make({0.2f, 0.4f, 0.6f}, {"A", "B", "C", "D"});
    s.UpdatePointValue(c.index, c.value);
    EXPECT_EQ(s.arr, c.result) << c.index << " -> " << c.value;
  }
}

TEST_F(SplitterTest, TextFormUsesADecimalPointAndColons) {
  ValuesStringSplitter s;
  ASSERT_TRUE(s.SetSplitterValues("0.3:0.6"));
  EXPECT_EQ(s.arr, (std::vector<float>{0.3f, 0.6f}));
  EXPECT_EQ(s.values.size(), 3u);
  EXPECT_EQ(s.SplitterValues(), "0.3:0.6");

  // Shortest text that reads back to the very same float.
  s.arr = {0.0f, 1.0f / 3.0f, 1.0f};
  std::string text = s.SplitterValues();
  EXPECT_EQ(text, "0:0.33333334:1");
  ValuesStringSplitter back;
  ASSERT_TRUE(back.SetSplitterValues(text));
  EXPECT_EQ(back.arr, s.arr);

  // Empty text is valid and means no points, so it clears the strip without an error.
  ASSERT_TRUE(s.SetSplitterValues(""));
  EXPECT_TRUE(s.arr.empty());
  EXPECT_EQ(s.SplitterValues(), "");
  EXPECT_EQ(log->messages.size(), 0u);
}

TEST_F(SplitterTest, BadTextIsRefusedAndChangesNothing) {
  // Covers a part that is no number, an empty part at either end, values outside 0 to 1, points in
  // descending order, values that are not finite, a decimal comma and trailing characters. One bad
  // part refuses the whole text, so the 0.3 of "0.3:abc" is not taken over either.
  for (const char* bad : {"0.3:abc", "0.3:", ":0.3", "1.5", "0.6:0.3", "nan", "inf", "0,5", "-0.1", "0.3x"}) {
    ValuesStringSplitter s = Make({0.25f, 0.75f}, {"A", "B", "C"});
    // The recorder is shared by the whole loop; clearing it lets the count below stand for this
    // text alone.
    log->Clear();
    EXPECT_FALSE(s.SetSplitterValues(bad)) << bad;
    EXPECT_EQ(s.arr, (std::vector<float>{0.25f, 0.75f})) << bad;
    EXPECT_EQ(s.values.size(), 3u) << bad;
    EXPECT_EQ(log->Count(engine::LogType::Error), 1) << bad;
  }
  ValuesStringSplitter spaced;
  EXPECT_TRUE(spaced.SetSplitterValues(" 0.25 : +0.5 "));
  EXPECT_EQ(spaced.arr, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(SplitterTest, UnsizedTableGivesTheDefaultAndWarns) {
  // One point needs two values and there is only one, so the draw gives the default of the value
  // type, even though a chance of 0.2 would fall in the slot that has a value.
  ValuesStringSplitter strings = Make({0.5f}, {"A"});
  EXPECT_EQ(strings.GetValueOfChance(0.2f), "");
  EXPECT_EQ(log->Count(engine::LogType::Warning, "not sized"), 1);

  ValueIntSplitter ints;
  ints.arr = {0.3f, 0.6f};
  engine::RandomSource random(1);
  EXPECT_EQ(ints.GetRandomValue(random), 0);

  ValuesColorSplitter colors;
  colors.arr = {0.5f};
  colors.values.clear();
  EXPECT_EQ(colors.GetRandomValue(), engine::Color::clear());
  // The log is not cleared in this test: one warning from each of the three draws makes 3.
  EXPECT_EQ(log->Count(engine::LogType::Warning, "not sized"), 3);
}

TEST_F(SplitterTest, RandomDrawsFollowTheSlotLengths) {
  ValueIntSplitter s;
  s.arr = {0.25f, 0.75f};
  s.values = {0, 1, 2};
  // Both sources start from the same seed. They stay in step only while GetRandomValue takes
  // exactly one number per pick; a second draw would shift every later comparison.
  engine::RandomSource random(2024), twin(2024);
  const int n = 40000;
  int counts[3] = {};
  for (int i = 0; i < n; ++i) {
    int v = s.GetRandomValue(random);
    ASSERT_EQ(v, s.GetValueOfChance(twin.Value01()));  // one Value01 draw per pick
    counts[v]++;
  }
  // With 40000 picks the standard deviation of a share is at most sqrt(0.25 / 40000) = 0.0025, so
  // 0.01 leaves four of them, and the fixed seed makes the result repeatable.
  EXPECT_NEAR(counts[0] / double(n), 0.25, 0.01);
  EXPECT_NEAR(counts[1] / double(n), 0.50, 0.01);
  EXPECT_NEAR(counts[2] / double(n), 0.25, 0.01);
}

}  // namespace
}  // namespace game
