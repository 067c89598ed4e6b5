/*
 * Checks how anchors, pivot, size delta and anchored position become a rect and a Transform
 * position, and how screen points map back into that rect. The fixture builds nodes through
 * UiDriver in a fresh TestWorld; a test then changes an input and compares the result with numbers
 * worked by hand, or recomputed from the Transform or the parent chain. Pixel numbers such as
 * (960, 540) rest on a screen of 1920 by 1080, so a test that resizes the screen holds a
 * ScreenSize guard. Many checks read a value straight after a change, and a frame stepped in
 * between would hide a value that is late to update.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/fixtures/UiDriver.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

// The screen size is process-wide; every test that changes it puts it back.
struct ScreenSize {
  ScreenSize(int w, int h) { Screen::SetSize(w, h); }
  // Goes back to a fixed size, not to the one found at construction, so a guard nested in another
  // would leave 1920 by 1080 behind while the outer one is still alive.
  ~ScreenSize() { Screen::SetSize(1920, 1080); }
};

// The tolerance is absolute and applies to each component on its own. A NaN in either rect makes
// the comparison false, so it fails the test instead of slipping through.
bool Near(Rect a, Rect b, float eps = 1e-3f) {
  return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.width - b.width) < eps &&
         std::fabs(a.height - b.height) < eps;
}

class RectTransformTest : public ::testing::Test {
 protected:
  // Must stay ahead of ui, which is initialised from it; members are built in declaration order
  // and destroyed in reverse.
  TestWorld world;
  UiDriver ui{world};
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndPosition) {
  RectTransform* parent = ui.MakeNode("Parent", ui.MakeCanvas(), {0, 0}, {400, 200});
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;
    Vector2 localPosition;
  };
  // The size is the parent's size times the anchor span, plus sizeDelta: stretched gives 400 - 20
  // = 380 by 200 - 40 = 160. The rect's corner is minus pivot times size, here -190 and -80. The
  // local position starts from the anchor point seen from the parent's centre: top-left is (-200,
  // 100), and adding (5, -5) gives (-195, 95). Where the anchors span a range, the pivot picks the
  // point within it, so the bottom strip starts at (0, -100) and ends at (0, -90).
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {0, 0}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {60, 30}, {0, -30, 60, 30}, {-195, 95}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}, {-200, 0, 400, 40}, {0, -90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = ui.MakeNode(c.what, parent);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchored);
    EXPECT_TRUE(Near(rt->rect(), c.rect));
    Vector3 local = rt->transform().localPosition();
    EXPECT_TRUE(Vector2::Approximately(Vector2(local.x, local.y), c.localPosition, 1e-3f));
  }
}

// Anchored to the parent's top-right corner with no offset, the child sits half the parent's size
// from its centre: (200, 100) for 400 by 200, then (300, 150) for 600 by 300. The second read
// follows the resize directly, so the child's position has to be up to date without a frame.
TEST_F(RectTransformTest, ChildrenFollowAParentResize) {
  RectTransform* parent = ui.MakeNode("Parent", ui.MakeCanvas(), {0, 0}, {400, 200});
  RectTransform* corner = ui.MakeNode("Corner", parent, {0, 0}, {20, 20});
  corner->SetAnchors({1, 1}, {1, 1});
  EXPECT_EQ(Vector2(corner->transform().localPosition()), Vector2(200, 100));
  parent->setSizeDelta({600, 300});
  EXPECT_EQ(Vector2(corner->transform().localPosition()), Vector2(300, 150));
}

// A position written to the Transform has to be turned back into an anchored position; otherwise
// the next layout would put the node back where its old anchored position says.
TEST_F(RectTransformTest, WritesThroughTheTransformAreKept) {
  RectTransform* parent = ui.MakeNode("Parent", ui.MakeCanvas(), {0, 0}, {400, 200});
  RectTransform* knob = ui.MakeNode("Knob", parent, {0, 0}, {20, 20});
  // Anchors the knob to the middle of the parent's left edge, which is x = -200 while the parent
  // is 400 wide.
  knob->SetAnchors({0, 0.5f}, {0, 0.5f});
  // A tween or game code moves the Transform directly.
  knob->transform().setLocalPosition(knob->transform().localPosition() + Vector3(30, 5, 0));
  // The local position is now (-170, 5), and measured from the anchor at (-200, 0) that is (30,
  // 5).
  EXPECT_EQ(knob->anchoredPosition(), Vector2(30, 5));
  parent->setSizeDelta({800, 200});
  // At 800 wide the left edge lies at -400, and -400 + 30 = -370.
  EXPECT_EQ(Vector2(knob->transform().localPosition()), Vector2(-370, 5)) << "offset from the anchor kept";
  // A world position goes the same way as a local one. The forced canvas update that follows is
  // the moment at which a stale anchored position would overwrite it.
  knob->setPosition(Vector3(1000, 600, 0));
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(Vector3::Approximately(knob->position(), Vector3(1000, 600, 0), 1e-3f));

  // Moving it under another parent while keeping its place on the screen.
  RectTransform* other = ui.MakeNode("Other", parent->parentRect(), {-300, -200}, {100, 100});
  knob->transform().SetParent(&other->transform(), true);
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(Vector3::Approximately(knob->position(), Vector3(1000, 600, 0), 1e-3f));
  // The new parent's centre is at (960 - 300, 540 - 200) = (660, 340) and its left edge is 50
  // further left, at 610. The kept world position (1000, 600) is therefore (390, 260) from the
  // anchor.
  EXPECT_TRUE(Vector2::Approximately(knob->anchoredPosition(), Vector2(1000 - 660 + 50, 600 - 340), 1e-3f));
}

// The expected factor is the geometric mean of the width and height ratios to 1920 by 1080.
// Doubling just the width gives sqrt(2 x 1), about 1.414, and 1280 by 1280 gives sqrt(0.667 x
// 1.185), about 0.889.
TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    int w, h;
    float scale;
  };
  for (Case c : {Case{1920, 1080, 1.0f}, Case{960, 540, 0.5f}, Case{3840, 1080, std::sqrt(2.0f)},
                 Case{1280, 1280, std::sqrt(1280.0f / 1920.0f * 1280.0f / 1080.0f)}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Set before the canvas is made, so that its scale factor can be read without stepping a
    // frame.
    ScreenSize size(c.w, c.h);
    RectTransform* canvasRect = ui.MakeCanvas("Canvas" + std::to_string(c.w) + "x" + std::to_string(c.h));
    auto* canvas = canvasRect->gameObject().GetComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    RectTransform* box = ui.MakeNode("Box", canvasRect, {0, 0}, {200, 100});
    box->SetAnchors({1, 1}, {1, 1});
    box->setPivot({1, 1});
    // Pinned to the top-right corner of the screen whatever its size, scaled by the factor.
    EXPECT_TRUE(Near(box->screenRect(), Rect(c.w - 200 * c.scale, c.h - 100 * c.scale, 200 * c.scale, 100 * c.scale),
                     1e-2f));
    // In canvas units the size stays 200 by 100, and the screen is divided by the factor: 960 /
    // 0.5 - 200 = 1720.
    EXPECT_TRUE(Near(box->canvasRect(), Rect(c.w / c.scale - 200, c.h / c.scale - 100, 200, 100), 1e-2f));
    // The canvas stays in the world until the test ends, so it is switched off before the guard
    // puts the screen size back and the next case adds its own.
    canvasRect->gameObject().SetActive(false);
  }
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughACamera) {
  GameObject* camObj = world.engine().CreateGameObject("Camera");
  // Camera::main() further down has to find this camera, and the tag is what marks it.
  camObj->setTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  camObj->transform().setPosition(Vector3(3, 2, -10));

  RectTransform* root = ui.MakeCanvas("CameraCanvas");
  auto* canvas = root->gameObject().GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 5;
  RectTransform* box = ui.MakeNode("Box", root, {300, -200}, {100, 100});

  // The canvas fills the camera's view, so canvas units still land on the same pixels.
  EXPECT_TRUE(Near(box->screenRect(), Rect(960 + 300 - 50, 540 - 200 - 50, 100, 100), 1e-2f));
  Vector2 local;
  // The box's centre is on pixel (1260, 340), so a point 20 to the right and 10 below has to come
  // back as (20, -10).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, Vector2(960 + 300 + 20, 540 - 200 - 10),
                                                                       cam, local));
  EXPECT_TRUE(Vector2::Approximately(local, Vector2(20, -10), 1e-2f));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box, Vector2(1260, 340), cam));
  // The box covers x from 1210 to 1310, which leaves 1200 ten pixels outside its left edge.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, Vector2(1200, 340), cam));

  // World -> screen through the camera, then into an overlay rectangle (no camera).
  Vector3 world(3, 2, 0);
  // The point shares the camera's x and y and lies straight ahead of it, so it projects to the
  // middle of the screen.
  Vector2 screen = RectTransformUtility::WorldToScreenPoint(Camera::main(), world);
  EXPECT_TRUE(Vector2::Approximately(screen, Vector2(960, 540), 1e-2f));
  RectTransform* overlay = ui.MakeCanvas("Overlay");
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*overlay, screen + Vector2(10, 0), nullptr, local));
  EXPECT_TRUE(Vector2::Approximately(local, Vector2(10, 0), 1e-3f));
}

}  // namespace

namespace {

// A pointer's point in a rectangle and the rectangle's corners in the world are, to the bit,
// what the node's Transform gives, through parents that are rotated, scaled, both or neither.
TEST_F(RectTransformTest, PointerPointsAndCornersAreTransformsOwnArithmeticThroughAnyParents) {
  struct Node {
    float degrees;
    Vector3 scale;
  };
  // Plain nodes are mixed in with the turned and scaled ones because they still inherit what lies
  // above them; the last chain even ends on one.
  const std::vector<std::vector<Node>> chains = {
      {{0, {1, 1, 1}}, {0, {1, 1, 1}}, {0, {1, 1, 1}}},
      {{30, {1, 1, 1}}, {0, {1, 1, 1}}, {-12.5f, {1, 1, 1}}},
      {{0, {2, 0.5f, 1}}, {0, {1, 1, 1}}, {0, {0.75f, 3, 1}}},
      {{17, {1.5f, 1.5f, 1}}, {0, {1, 1, 1}}, {-40, {0.8f, 1.25f, 1}}, {0, {1, 1, 1}}},
  };
  for (std::size_t c = 0; c < chains.size(); ++c) {
    RectTransform* node = ui.MakeCanvas("Chain" + std::to_string(c));
    for (const Node& n : chains[c]) {
      // Each node becomes the parent of the next, so after the loop this variable holds the
      // deepest one. The offsets are not zero, so the parents' rotation and scale also move the
      // node's position.
      node = ui.MakeNode("N", node, {13.25f, -7.5f}, {300, 180});
      node->transform().setLocalRotation(Quaternion::Euler(0, 0, n.degrees));
      node->transform().setLocalScale(n.scale);
    }
    for (Vector2 screen : {Vector2(960, 540), Vector2(1001.5f, 517.25f), Vector2(700, 800)}) {
      Vector2 local;
      ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*node, screen, nullptr, local));
      const Transform& t = node->transform();
      const Vector3 normal = t.rotation() * Vector3::forward();
      const Vector3 origin(screen.x, screen.y, 0);
      // Follows a ray along forward from the screen point to the node's plane. The rotations are
      // about z alone, so the normal keeps pointing forward and the divisor stays near 1.
      const float distance = Vector3::Dot(t.position() - origin, normal) / Vector3::Dot(Vector3::forward(), normal);
      const Vector3 expected = t.InverseTransformPoint(origin + Vector3::forward() * distance);
      // An exact comparison. Rewriting the expected value in an algebraically equal form can
      // change the last bits and fail it, so the order of operations above matters.
      EXPECT_EQ(local.x, expected.x) << "chain " << c;
      EXPECT_EQ(local.y, expected.y) << "chain " << c;
    }
    const auto corners = node->GetWorldCorners();
    const auto localCorners = node->GetLocalCorners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Vector3 expected = node->transform().TransformPoint(localCorners[i]);
      EXPECT_EQ(corners[i].x, expected.x) << "chain " << c << " corner " << i;
      EXPECT_EQ(corners[i].y, expected.y) << "chain " << c << " corner " << i;
      EXPECT_EQ(corners[i].z, expected.z) << "chain " << c << " corner " << i;
    }
  }
}

}  // namespace

namespace {

// A node's size worked out from scratch up its parents, as the rules give it.
Vector2 SizeFromScratch(const RectTransform& rt) {
  const Transform* p = rt.transform().parent();
  const RectTransform* parent = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  // A node with no RectTransform above it counts its parent as size zero, which ends the recursion
  // and leaves its own sizeDelta as its size. That is the case for a root canvas.
  const Vector2 parentSize = parent ? SizeFromScratch(*parent) : Vector2::zero();
  // For example, anchors from 0.25 to 0.75 with a size delta of -10 under a parent 600 wide give
  // 0.5 x 600 - 10 = 290.
  return Vector2::Scale(parentSize, rt.anchorMax() - rt.anchorMin()) + rt.sizeDelta();
}

// Sizes are kept between changes: after every kind of change anywhere up a node's chain
// (with and without a frame's layout between), each node's rect has, to the bit, the size
// worked out from scratch, shown or hidden, under one canvas or moved to another.
TEST_F(RectTransformTest, KeptSizesFollowEveryChangeUpTheChain) {
  RectTransform* canvasA = ui.MakeCanvas("A");
  RectTransform* canvasB = ui.MakeCanvas("B", 1);
  RectTransform* panel = ui.MakeNode("Panel", canvasA, {0, 0}, {600, 400});
  RectTransform* row = ui.MakeNode("Row", panel, {0, 0}, {0, 100});
  row->SetAnchors({0, 0.5f}, {1, 0.5f});
  RectTransform* cell = ui.MakeNode("Cell", row, {0, 0}, {-10, -10});
  cell->SetAnchors({0.25f, 0}, {0.75f, 1});
  RectTransform* leaf = ui.MakeNode("Leaf", cell, {0, 0}, {0, 0});
  leaf->StretchToParent();
  RectTransform* other = ui.MakeNode("Other", canvasB, {0, 0}, {300, 300});
  // Each step checks the whole list, including nodes the change should leave alone, such as those
  // under the other canvas.
  const std::vector<RectTransform*> nodes = {canvasA, canvasB, panel, row, cell, leaf, other};

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on one another: each starts from the tree the last one left, so reordering or
  // removing one changes what the later ones test.
  const std::vector<Step> steps = {
      {"a parent grows", [&] { panel->setSizeDelta({800, 500}); }},
      {"a grandparent's anchors", [&] { row->SetAnchors({0.1f, 0.4f}, {0.9f, 0.6f}); }},
      {"a node moved from outside (no size change)", [&] { cell->transform().setLocalPosition({40, 3, 0}); }},
      {"offsets", [&] { cell->setOffsetMax({7, 2}); }},
      {"a size along one axis", [&] { row->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 333); }},
      {"a middle node hidden", [&] { cell->gameObject().SetActive(false); }},
      {"the hidden node's parent resized", [&] { row->setSizeDelta({50, 80}); }},
      {"the hidden node shown again", [&] { cell->gameObject().SetActive(true); }},
      {"a node moved under the other canvas", [&] { cell->transform().SetParent(&other->transform(), false); }},
      {"its new parent resized", [&] { other->setSizeDelta({120, 90}); }},
      {"its old parent resized", [&] { row->setSizeDelta({10, 10}); }},
      {"a hidden child of a moved node", [&] {
         // No later step shows the leaf again, so the remaining checks also read the size of a
         // hidden node.
         leaf->gameObject().SetActive(false);
         cell->transform().SetParent(&row->transform(), false);
       }},
      {"the moved node resized over its hidden child", [&] { cell->setSizeDelta({-30, 5}); }},
      {"the screen size, the canvas placed by a read of a world position", [&] {
         Screen::SetSize(1000, 1000);
         // Read for its effect; the result is not used.
         leaf->position();
       }},
      {"a pivot", [&] { leaf->setPivot({0, 1}); }},
  };
  // The size is already this one. The guard is here for its destructor, because a step below sets
  // the screen to 1000 by 1000.
  ScreenSize screen(1920, 1080);
  for (const Step& step : steps) {
    // The first pass makes the change and checks at once; the second makes no change, steps a
    // frame and checks that the layout run agrees.
    for (bool frame : {false, true}) {
      SCOPED_TRACE(std::string(step.what) + (frame ? ", after a frame" : ", at once"));
      if (!frame) step.change();
      if (frame) world.StepFrames(1);
      for (RectTransform* rt : nodes) {
        const Vector2 expected = SizeFromScratch(*rt);
        const Rect r = rt->rect();
        EXPECT_EQ(r.width, expected.x) << rt->gameObject().name();
        EXPECT_EQ(r.height, expected.y) << rt->gameObject().name();
        EXPECT_EQ(r.x, -rt->pivot().x * expected.x) << rt->gameObject().name();
      }
    }
  }
}

// A pointer test reads the kept size: a button that grows under a still pointer is hit at once,
// one that shrinks away is not.
TEST_F(RectTransformTest, RaycastsSeeAResizeAtOnce) {
  RectTransform* canvas = ui.MakeCanvas();
  RectTransform* button = ui.MakeNode("Button", canvas, {0, 0}, {100, 100});
  button->gameObject().AddComponent<Image>();
  world.StepFrames(1);
  // The button reaches 50 to the right of its centre, so this point is outside. At a width of 400
  // it reaches 200 and covers the point. No frame is stepped after the resizes.
  const Vector2 point = button->screenRect().center() + Vector2(150, 0);
  EXPECT_FALSE(ui.events().RaycastTopmost(point).isValid());
  button->setSizeDelta({400, 100});
  EXPECT_TRUE(ui.events().RaycastTopmost(point).isValid());
  button->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FALSE(ui.events().RaycastTopmost(point).isValid());
}

}  // namespace
