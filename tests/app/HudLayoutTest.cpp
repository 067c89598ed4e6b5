// The fight's screens laid out together, as the game shows them: the hero's and the last
// struck enemy's panels, the attack-power blocks, the heal button, the progress bar with its
// stage marks and level numbers, the joystick, Attack, Jump, Defend and a skill button in
// every slot. At each window size the game opens with or draws pictures at, every widget
// lies on the screen and clear of every other. And the stage marks on the progress bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/screens/UI.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/InputScreen.h"
#include "game/ui/PlayerHud.h"
#include "game/ui/ProgressScreen.h"
#include "game/ui/StageIndicator.h"
#include "game/ui/UiRootBuilder.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::Rect;
using engine::RectTransform;

struct Widget {
  std::string name;
  Rect rect;
};

// The widget's own rectangle grown over everything drawn or touched under it.
Rect Bounds(RectTransform& widget) {
  Rect r = widget.screenRect();
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  for (RectTransform* part : widget.gameObject().GetComponentsInChildren<RectTransform>()) {
    const Rect p = part->screenRect();
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x + p.width), y1 = std::max(y1, p.y + p.height);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

class HudLayout : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(GetParam().first, GetParam().second);
    game::UiRootBuilder::Build(nullptr);
    hud = game::UI::GetScreen<game::BattleHudScreen>();
    progress = game::UI::GetScreen<game::ProgressScreen>();
    input = game::UI::GetScreen<game::InputScreen>();
    ASSERT_TRUE(hud && progress && input);
    hud->Show();
    progress->Show();
    input->Show();
    world.Step();
    hud->enemy.Get()->gameObject().SetActive(true);
    progress->SetProgress(0.5f, 5, 2);
    std::vector<game::SkillButtonData> skills;
    for (std::size_t i = 0; i < game::InputScreen::SlotCount; ++i) skills.push_back(Data("Skill" + std::to_string(i)));
    input->InitAbilities(Data("Attack"), skills);
    world.Step();
  }
  static game::SkillButtonData Data(const std::string& family) {
    return {std::string(), game::InvokedSkillResponse(family, 0, game::SkillResponseType::Available)};
  }
  // Every widget of the three pages; a skill slot counts by its button, the full-screen
  // blink and the bars that follow the enemies in the world do not count.
  std::vector<Widget> Widgets() {
    std::vector<Widget> out;
    for (engine::Component* page : {static_cast<engine::Component*>(hud), static_cast<engine::Component*>(progress),
                                    static_cast<engine::Component*>(input)}) {
      engine::Transform& t = page->transform();
      for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeInHierarchy() || child.name() == "Blink" || child.name() == "EnemyHealthBar") continue;
        if (auto* rt = child.GetComponent<RectTransform>()) out.push_back({child.name(), Bounds(*rt)});
      }
    }
    return out;
  }

  testing_support::TestWorld world;
  game::BattleHudScreen* hud = nullptr;
  game::ProgressScreen* progress = nullptr;
  game::InputScreen* input = nullptr;
};

TEST_P(HudLayout, EveryWidgetIsOnTheScreenAndClearOfTheOthers) {
  ASSERT_EQ(input->Skills().size(), game::InputScreen::SlotCount);
  const std::vector<Widget> widgets = Widgets();
  ASSERT_GE(widgets.size(), 10u + game::InputScreen::SlotCount);
  const float w = static_cast<float>(GetParam().first), h = static_cast<float>(GetParam().second);
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const Rect& a = widgets[i].rect;
    EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.width <= w + 0.5f && a.y + a.height <= h + 0.5f)
        << widgets[i].name << " reaches off the screen";
    for (std::size_t j = i + 1; j < widgets.size(); ++j) {
      const Rect& b = widgets[j].rect;
      const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
                         b.y + b.height <= a.y + 0.5f;
      EXPECT_TRUE(apart) << widgets[i].name << " overlaps " << widgets[j].name;
    }
  }
}

// The desktop window, the pictures of --screenshot, and the 1920 x 1080 of the layout.
INSTANTIATE_TEST_SUITE_P(ShippedSizes, HudLayout,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(960, 540),
                                           std::make_pair(1920, 1080)));


// The progress bar shows one mark where each stage of the level ends; the marks of the
// stages behind the hero show complete, and a level with another stage count gets its own.
TEST(ProgressStageMarks, OneMarkAtEachStagesEndCompleteOnceTheStageIsDone) {
  testing_support::TestWorld world;
  engine::Screen::SetSize(1920, 1080);
  game::UiRootBuilder::Build(nullptr);
  auto* progress = game::UI::GetScreen<game::ProgressScreen>();
  ASSERT_NE(progress, nullptr);
  progress->Show();
  world.Step();
  RectTransform* bar = progress->stagesParent.Get();
  ASSERT_NE(bar, nullptr);
  const Rect line = bar->screenRect();
  const auto shown = [](game::StageIndicator* mark) { return mark->progress.Get()->gameObject().activeInHierarchy(); };

  progress->SetProgress(0.4f, 3, 1);
  world.Step();
  std::vector<game::StageIndicator*> marks = progress->Stages();
  ASSERT_EQ(marks.size(), 3u);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Rect r = marks[i]->gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x + r.width / 2, line.x + line.width * static_cast<float>(i + 1) / 3, 1.0f) << i;
    EXPECT_TRUE(marks[i]->gameObject().activeInHierarchy()) << i;
    EXPECT_EQ(shown(marks[i]), i < 1) << i;
  }
  progress->SetProgress(0.8f, 3, 2);
  EXPECT_EQ(progress->Stages().size(), 3u);
  EXPECT_TRUE(shown(progress->Stages()[1]));
  EXPECT_FALSE(shown(progress->Stages()[2]));

  progress->SetProgress(0.1f, 5, 0);
  world.Step();
  marks = progress->Stages();
  ASSERT_EQ(marks.size(), 5u);
  for (game::StageIndicator* mark : marks) EXPECT_FALSE(shown(mark));
  int live = 0;
  for (RectTransform* part : bar->gameObject().GetComponentsInChildren<RectTransform>())
    live += part->gameObject().name() == "StageMark" ? 1 : 0;
  EXPECT_EQ(live, 5) << "the three marks of the last level are gone";
}

}  // namespace
