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
  RectTransform* panel = ui.MakeNode("Panel", canvas, {0, 300}, {400, 200});  // above the centre
  auto* img = panel->gameObject().AddComponent<Image>();
  img->sprite = "coin";
  RectTransform* label = ui.MakeNode("Label", panel, {0, 0}, {400, 100});
  auto* text = label->gameObject().AddComponent<Text>();
  text->setText("Hello <b>brawler</b>");
  text->alignment = TextAnchor::MiddleCenter;
  world.Step();

  SpriteStyles styles;
  ASSERT_EQ(styles.LoadText(R"({"sprites":{"coin":{"color":"F2C230","shape":"circle","label":"$"}}})", "test"), 1);
  UiDrawSource source(&styles);
  DrawList list;
  source.CollectDraw(list, 1920, 1080);
  ASSERT_GE(list.Size(), 3u);
  EXPECT_EQ(list.Commands()[0].kind, DrawKind::FillEllipse);  // the coin's shape
  EXPECT_LT(list.Commands()[0].rect.y, 540.0f);               // above the middle: small y on screen
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{"$", "Hello ", "brawler"}));
  EXPECT_TRUE(list.Commands().back().bold);
}

TEST(UiDrawSourceTest, BadSpriteContentIsReportedWithItsPath) {
  TestWorld world;
  SpriteStyles styles;
  EXPECT_EQ(styles.LoadText(R"({"sprites":{"a":{"color":"nothex"},"b":{"shape":"star"},"c":{}}})", "sprites.json"), 1);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "sprites.json: $.sprites.a.color"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "$.sprites.b.shape"));
  EXPECT_NE(styles.Find("c"), nullptr);
  EXPECT_EQ(styles.LoadText("not json", "x.json"), 0);
}
