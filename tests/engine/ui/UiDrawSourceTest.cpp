// The UI as the renderer sees it: shapes and texts in draw order, screen y downward.

#include <gtest/gtest.h>

#include "engine/core/LogType.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteStyles.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawSource.h"
#include "tests/fixtures/UiDriver.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiDriver;

TEST(UiDrawSourceTest, ImagesAndLabelsBecomeShapesAndTextsInOrder) {
  TestWorld world;
  UiDriver ui(world);
  RectTransform* canvas = ui.MakeCanvas();
  // UI y grows upward, so the panel's centre is at 540 + 300 = 840 and its top at 940. Counted
  // from the top of the screen, that edge is at 1080 - 940 = 140, well under the 540 checked
  // below.
  RectTransform* panel = ui.MakeNode("Panel", canvas, {0, 300}, {400, 200});  // above the centre
  auto* img = panel->gameObject().AddComponent<Image>();
  img->sprite = "coin";
  RectTransform* label = ui.MakeNode("Label", panel, {0, 0}, {400, 100});
  auto* text = label->gameObject().AddComponent<Text>();
  text->setText("Hello <b>brawler</b>");
  text->alignment = TextAnchor::MiddleCenter;
  world.Step();

  SpriteStyles styles;
  // The return value counts the sprites that were taken in.
  ASSERT_EQ(styles.LoadText(R"({"sprites":{"coin":{"color":"F2C230","shape":"circle","label":"$"}}})", "test"), 1);
  UiDrawSource source(&styles);
  DrawList list;
  source.CollectDraw(list, 1920, 1080);
  ASSERT_GE(list.Size(), 3u);
  EXPECT_EQ(list.Commands()[0].kind, DrawKind::FillEllipse);  // the coin's shape
  EXPECT_LT(list.Commands()[0].rect.y, 540.0f);               // above the middle: small y on screen
  // The sprite's label comes first because the panel is drawn before its child, and the bold tag
  // splits the child's text into two entries.
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{"$", "Hello ", "brawler"}));
  EXPECT_TRUE(list.Commands().back().bold);
}

TEST(UiDrawSourceTest, BadSpriteContentIsReportedWithItsPath) {
  TestWorld world;
  SpriteStyles styles;
  // A bad colour or an unknown shape costs the sprite its place, so a and b are reported and left
  // out of the count. An empty object is valid, which leaves c as the one loaded.
  EXPECT_EQ(styles.LoadText(R"({"sprites":{"a":{"color":"nothex"},"b":{"shape":"star"},"c":{}}})", "sprites.json"), 1);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "sprites.json: $.sprites.a.color"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "$.sprites.b.shape"));
  EXPECT_NE(styles.Find("c"), nullptr);
  // Text that does not parse loads nothing and returns 0 instead of throwing.
  EXPECT_EQ(styles.LoadText("not json", "x.json"), 0);
}

// An icon's glyph lands inside its image, scaled from the unit square; a broken glyph is
// named with its path and the sprite falls back to its plain shape.
TEST(UiDrawSourceTest, IconGlyphsAreDrawnInsideTheirImage) {
  TestWorld world;
  UiDriver ui(world);
  RectTransform* canvas = ui.MakeCanvas();
  RectTransform* node = ui.MakeNode("Icon", canvas, {0, 0}, {200, 100});
  node->gameObject().AddComponent<Image>()->sprite = "arrow";
  world.Step();
  SpriteStyles styles;
  // All three sprites count, because a broken glyph is dropped without losing its sprite. The
  // polygon of bad1 has two points, too few to enclose an area, and bad2 has a point at x = 2,
  // beyond the unit square.
  ASSERT_EQ(styles.LoadText(R"({"sprites":{
      "arrow":{"color":"3A7BD5","shape":"circle","glyph":{"color":"FFFFFF","polygons":[[[0.5,0],[1,1],[0,1]]]}},
      "bad1":{"glyph":{"polygons":[[[0,0],[1,1]]]}},
      "bad2":{"glyph":{"polygons":[[[0,0],[2,0],[0,1]]]}}}})",
                            "sprites.json"),
            3);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "sprites.json: $.sprites.bad1.glyph.polygons[0]"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "$.sprites.bad2.glyph.polygons[0]: a point lies outside"));
  EXPECT_TRUE(styles.Find("bad2")->glyph.empty());
  UiDrawSource source(&styles);
  DrawList list;
  source.CollectDraw(list, 1920, 1080);
  // One command for the circle and one for the single polygon, in that order, so the glyph is
  // painted over the shape.
  ASSERT_EQ(list.Size(), 2u);
  const DrawCommand& shape = list.Commands()[0];
  const DrawCommand& glyph = list.Commands()[1];
  EXPECT_EQ(glyph.kind, DrawKind::FillPolygon);
  ASSERT_EQ(glyph.points.size(), 3u);
  // Glyph points are fractions of the image with y downward: (0.5, 0) lands at half the width on
  // the top edge, and (1, 1) on the bottom-right corner.
  EXPECT_FLOAT_EQ(glyph.points[0].x, shape.rect.x + shape.rect.width / 2);  // the tip, top middle
  EXPECT_FLOAT_EQ(glyph.points[0].y, shape.rect.y);
  EXPECT_FLOAT_EQ(glyph.points[1].x, shape.rect.x + shape.rect.width);
  EXPECT_FLOAT_EQ(glyph.points[1].y, shape.rect.y + shape.rect.height);
  EXPECT_EQ(glyph.color.r, 1.0f);
}
