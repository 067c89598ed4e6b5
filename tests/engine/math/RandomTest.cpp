#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, Value01ReachesBothEnds) {
  EXPECT_EQ(RandomSource::Value01FromBits(0), 0.0f);
  EXPECT_EQ(RandomSource::Value01FromBits(RandomSource::kValue01Max), 1.0f);
  EXPECT_FLOAT_EQ(RandomSource::Value01FromBits(1u << 23), 8388608.0f / 16777215.0f);
  EXPECT_EQ(RandomSource::Value01FromBits(0xFF000000u), 0.0f);  // only the low 24 bits count
}

TEST(RandomTest, RangeMappingsHitTheirEndsExactly) {
  struct Case {
    float a, b;
  } cases[] = {{0.1f, 0.7f}, {-3.3f, 1e-3f}, {1e7f, 1e7f + 1.0f}, {5.0f, -2.5f}, {2.0f, 2.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(RandomSource::RangeFromValue01(c.a, c.b, 0.0f), c.a) << c.a << " " << c.b;
    EXPECT_EQ(RandomSource::RangeFromValue01(c.a, c.b, 1.0f), c.b) << c.a << " " << c.b;
    float mid = RandomSource::RangeFromValue01(c.a, c.b, 0.5f);
    EXPECT_GE(mid, Mathf::Min(c.a, c.b));
    EXPECT_LE(mid, Mathf::Max(c.a, c.b));
  }
  struct IntCase {
    int a, b;
    std::uint32_t bits;
    int out;
  } ints[] = {
      {0, 100, 0u, 0},          {0, 100, 0xFFFFFFFFu, 99},       {-5, 5, 0x80000000u, 0},
      {5, 5, 0x12345678u, 5},   {7, 3, 0xFFFFFFFFu, 7},          {INT_MIN, INT_MAX, 0u, INT_MIN},
      {INT_MIN, INT_MAX, 0xFFFFFFFFu, INT_MAX - 1},
  };
  for (const auto& c : ints) EXPECT_EQ(RandomSource::RangeFromBits(c.a, c.b, c.bits), c.out) << c.a << " " << c.b;
}

// The generator is pinned: a change of algorithm or seeding would break every saved replay.
TEST(RandomTest, SequenceIsPinnedPerSeed) {
  RandomSource r(42);
  std::vector<std::uint32_t> expected = {0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u, 0xa66be2a9u};
  for (std::uint32_t e : expected) EXPECT_EQ(r.NextUInt32(), e);
  RandomSource zero(0);
  EXPECT_EQ(zero.NextUInt32(), 0xdec9045du);
}

TEST(RandomTest, SameSeedSameSequence) {
  RandomSource a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    std::uint32_t va = a.NextUInt32();
    EXPECT_EQ(va, b.NextUInt32());
    differs |= va != c.NextUInt32();
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  RandomSource fresh(7);
  EXPECT_EQ(a.NextUInt32(), fresh.NextUInt32());
  EXPECT_EQ(a.seed(), 7u);
}

// Every call makes a fixed number of draws whatever its arguments, so replays stay in step.
TEST(RandomTest, EachCallMakesAFixedNumberOfDraws) {
  struct Case {
    const char* name;
    std::function<void(RandomSource&)> call;
    int draws;
  } cases[] = {
      {"Value01", [](RandomSource& r) { r.Value01(); }, 1},
      {"Range float", [](RandomSource& r) { r.Range(1.0f, 2.0f); }, 1},
      {"Range int", [](RandomSource& r) { r.Range(0, 10); }, 1},
      {"Range int, empty", [](RandomSource& r) { r.Range(5, 5); }, 1},
      {"Int", [](RandomSource& r) { r.Int(0, 100); }, 1},
      {"Sign", [](RandomSource& r) { r.Sign(); }, 1},
      {"Pick(0)", [](RandomSource& r) { r.Pick(0); }, 1},
      {"InsideUnitCircle", [](RandomSource& r) { r.InsideUnitCircle(); }, 2},
  };
  for (const auto& c : cases) {
    RandomSource tested(99), twin(99);
    c.call(tested);
    for (int i = 0; i < c.draws; ++i) twin.NextUInt32();
    EXPECT_EQ(tested.NextUInt32(), twin.NextUInt32()) << c.name;
  }
}

TEST(RandomTest, DrawsStayInTheirRanges) {
  RandomSource r(1234);
  std::set<int> seen;
  int signs[2] = {0, 0};
  for (int i = 0; i < 5000; ++i) {
    float v = r.Value01();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float f = r.Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    int k = r.Range(3, 13);
    ASSERT_GE(k, 3);
    ASSERT_LT(k, 13);
    seen.insert(k);
    int s = r.Sign();
    ASSERT_TRUE(s == 1 || s == -1);
    signs[s > 0]++;
    ASSERT_EQ(r.Range(9, 2), 9);
    ASSERT_EQ(r.Pick(0), 0);
  }
  EXPECT_EQ(seen.size(), 10u);  // every value reachable, 13 never
  EXPECT_GT(signs[0], 2000);
  EXPECT_GT(signs[1], 2000);
}

TEST(RandomTest, IntRangeIsUniform) {
  RandomSource r(5);
  const int n = 60000, buckets = 6;
  int counts[buckets] = {};
  for (int i = 0; i < n; ++i) counts[r.Range(0, buckets)]++;
  for (int c : counts) EXPECT_NEAR(c, n / buckets, n / buckets / 20);  // within 5 %
}

TEST(RandomTest, InsideUnitCircleIsUniformOverTheDisc) {
  RandomSource r(77);
  const int n = 20000;
  double sumSqr = 0;
  int quadrants[4] = {};
  for (int i = 0; i < n; ++i) {
    Vector2 p = r.InsideUnitCircle();
    ASSERT_LE(p.SqrMagnitude(), 1.0f + 1e-6f);
    sumSqr += p.SqrMagnitude();
    quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)]++;
  }
  // Uniform over the area gives a mean squared radius of 1/2 (1/3 if the radius were uniform).
  EXPECT_NEAR(sumSqr / n, 0.5, 0.01);
  for (int q : quadrants) EXPECT_NEAR(q, n / 4, n / 40);
}

}  // namespace
}  // namespace engine
