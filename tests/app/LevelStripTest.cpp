// The lobby's level strip as the UI root builds it: a mark per level of the current scene,
// the passed ones complete, the current one pulsing, boss marks, and the scene pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Screen.h"
#include "game/foundation/screens/UI.h"
#include "game/ui/LevelPackProgressScreen.h"
#include "game/ui/UiRootBuilder.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using game::LevelPackEntry;
using game::LevelProgressIndicator;

// Builds the whole UI at a fixed size, takes the strip out of it and gives it a small known icon
// table. Each test then plugs in a levelsRange callback and shows the strip, and the stepped
// frames let it read the range and build its marks. The last entry of a range gets no mark of its
// own: it only names the scene for the next picture.
class LevelStrip : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1920, 1080);
    game::UiRootBuilder::Build(nullptr);
    strip = game::UI::GetScreen<game::LevelPackProgressScreen>();
    ASSERT_NE(strip, nullptr);
    // Only City and Port have pictures, so another scene such as Lab has to fall back to
    // location_default.
    strip->icons.DefaultSprite = "location_default";
    strip->icons.Icons = {{{"City"}, "location_city"}, {{"Port"}, "location_port"}};
  }
  // The sprite a mark wears tells its state: complete, current or next.
  static std::string Face(LevelProgressIndicator* mark) { return mark->defaultLevel.Get()->sprite; }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get()->activeSelf(); }
  float Scale(LevelProgressIndicator* mark) { return mark->defaultLevel.Get()->transform().localScale().x; }

  testing_support::TestWorld world;
  game::LevelPackProgressScreen* strip = nullptr;
};

TEST_F(LevelStrip, PassedLevelsShowCompleteTheCurrentPulsesAndTheNextSceneComesFromTheAddedLevel) {
  int asked = 0;
  // The callback returns the levels and writes the current one's index through its parameter. With
  // index 1, mark 0 is passed, mark 1 is current, mark 2 is a boss ahead, and the Port entry
  // supplies the next scene.
  strip->levelsRange = [&asked](int& index) {
    ++asked;
    index = 1;
    return std::vector<LevelPackEntry>{{"City", false}, {"City", false}, {"City", true}, {"Port", false}};
  };
  strip->Show();
  world.StepFrames(2);
  // Two frames have run, so a strip that asked for the range on each frame would fail here.
  ASSERT_EQ(asked, 1);
  std::vector<LevelProgressIndicator*> marks = strip->Indicators();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(Face(marks[0]), marks[0]->_completeSprite);
  EXPECT_EQ(Face(marks[1]), marks[1]->_currentSprite);
  EXPECT_EQ(Face(marks[2]), marks[2]->_nextSprite);
  EXPECT_TRUE(Shown(marks[2]->bossSprite)) << "a boss level ahead";
  EXPECT_FALSE(Shown(marks[2]->bossCompleteSprite));
  EXPECT_FALSE(Shown(marks[0]->bossSprite));
  EXPECT_EQ(strip->currentScene.Get()->sprite, "location_city");
  EXPECT_EQ(strip->nextScene.Get()->sprite, "location_port");

  // The current mark grows and shrinks; the others keep their size.
  float low = 10, high = 0;
  // The limits start at 10 and 0 so that the first sample replaces both. The 60 frames must cover
  // enough of the pulse to pass below 1.05 and above 1.15.
  for (int frame = 0; frame < 60; ++frame) {
    world.Step();
    low = std::min(low, Scale(marks[1]));
    high = std::max(high, Scale(marks[1]));
    EXPECT_FLOAT_EQ(Scale(marks[0]), 1) << frame;
  }
  EXPECT_LT(low, 1.05f);
  EXPECT_GT(high, 1.15f);
  // Left to right, one apart, centred on the strip.
  const auto x = [](LevelProgressIndicator* m) { return m->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x; };
  EXPECT_LT(x(marks[0]), x(marks[1]));
  EXPECT_LT(x(marks[1]), x(marks[2]));
  // Marks centred on the strip have outer positions that cancel out, such as -d and d.
  EXPECT_NEAR(x(marks[0]) + x(marks[2]), 0, 0.01f);

  // Shown again past the boss: every mark is rebuilt, the boss one complete.
  strip->Hide();
  world.Step();
  // Index 3 puts the boss at 2 behind the player, so its plain boss sprite gives way to the
  // complete one. Five entries make four marks.
  strip->levelsRange = [](int& index) {
    index = 3;
    return std::vector<LevelPackEntry>{{"City", false}, {"City", false}, {"City", true}, {"City", false}, {"Lab", false}};
  };
  strip->Show();
  world.StepFrames(2);
  marks = strip->Indicators();
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(Face(marks[2]), marks[2]->_completeSprite);
  EXPECT_TRUE(Shown(marks[2]->bossCompleteSprite));
  EXPECT_FALSE(Shown(marks[2]->bossSprite));
  EXPECT_EQ(strip->nextScene.Get()->sprite, "location_default") << "a scene without a picture";
  int live = 0;
  // Counts the objects under the parent, not the strip's own list, so marks left over from the
  // first showing are caught: three old ones would make 7.
  for (auto* part : strip->levelsParent.Get()->gameObject().GetComponentsInChildren<engine::RectTransform>())
    live += part->gameObject().name() == "LevelMark" ? 1 : 0;
  EXPECT_EQ(live, 4);
}

// The first range has three entries and so makes two marks; showing again with no entries must
// keep those two.
TEST_F(LevelStrip, AnEmptyRangeLeavesTheStripAsItWas) {
  strip->levelsRange = [](int& index) {
    index = 0;
    return std::vector<LevelPackEntry>{{"City", false}, {"City", false}, {"Port", false}};
  };
  strip->Show();
  world.Step();
  strip->levelsRange = [](int& index) {
    index = 0;
    return std::vector<LevelPackEntry>{};
  };
  strip->Hide();
  world.Step();
  strip->Show();
  world.Step();
  EXPECT_EQ(strip->Indicators().size(), 2u);
}

}  // namespace
