#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, BuildsFromCornersInAnyOrder) {
  Rect r = Rect::FromPoints(Vector2(4, -1), Vector2(-2, 3));
  EXPECT_EQ(r, Rect(-2, -1, 6, 4));
  EXPECT_EQ(r, Rect::MinMaxRect(-2, -1, 4, 3));
  EXPECT_EQ(r.min(), Vector2(-2, -1));
  EXPECT_EQ(r.max(), Vector2(4, 3));
  EXPECT_EQ(r.center(), Vector2(1, 1));
  EXPECT_EQ(r.size(), Vector2(6, 4));
  EXPECT_EQ(r.position(), Vector2(-2, -1));
  EXPECT_EQ(Rect(Vector2(1, 2), Vector2(3, 4)), Rect(1, 2, 3, 4));
}

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
  Rect r(0, 0, 10, 5);
  struct Case {
    Vector2 point;
    bool inside;
  } cases[] = {{{0, 0}, true},   {{5, 2}, true},   {{9.99f, 4.99f}, true}, {{10, 2}, false},
               {{5, 5}, false},  {{-0.01f, 2}, false}, {{5, -1}, false}};
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;

  Rect inverted(10, 5, -10, -5);
  EXPECT_FALSE(inverted.Contains(Vector2(5, 2)));
  EXPECT_TRUE(inverted.Contains(Vector2(5, 2), true));
}

}  // namespace
}  // namespace engine
