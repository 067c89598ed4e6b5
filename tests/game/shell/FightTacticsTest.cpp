// The scripted player's fingers and taps, on a bare canvas: presses reach the widget through
// the event system, and no tap leaves its finger down.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/foundation/screens/UI.h"
#include "game/foundation/screens/UIScreen.h"
#include "game/shell/FightTactics.h"
#include "game/shell/ScriptedTouch.h"
#include "game/ui/InputScreen.h"
#include "game/units/InputManager.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/fixtures/UiDriver.h"
#include "tests/game/combat/CombatTestWorld.h"
#include "tests/game/combat/ScriptedSkills.h"

namespace {

using Finger = game::ScriptedTouch::Finger;

// Counts the presses and releases a widget gets.
class PressCounter : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { ++downs; }
  void OnPointerUp(engine::PointerEventData&) override { ++ups; }
  int downs = 0;
  int ups = 0;
};

class FightTacticsTest : public ::testing::Test {
 protected:
  FightTacticsTest() : ui(world), touch(world.engine()) {
    canvas = ui.MakeCanvas();
    button = ui.MakeNode("AttackButton", canvas, {300, -200}, {200, 200});
    button->gameObject().AddComponent<engine::Image>();
    counter = button->gameObject().AddComponent<PressCounter>();
    world.Step();
  }
  testing_support::TestWorld world;
  testing_support::UiDriver ui;
  game::ScriptedTouch touch;
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* button = nullptr;
  PressCounter* counter = nullptr;
};

TEST_F(FightTacticsTest, ATapPressesAndReleasesTheWidgetThroughTheEventSystem) {
  game::ButtonTap tap;
  int frames = 0;
  while (tap.Step(touch, touch.Find("AttackButton"))) {
    world.Step();
    ++frames;
  }
  world.Step();
  EXPECT_EQ(frames, 5);  // down for three frames, up for three (the last step ends it)
  EXPECT_EQ(counter->downs, 1);
  EXPECT_EQ(counter->ups, 1);
  EXPECT_FALSE(touch.IsDown(Finger::RightThumb));
}

TEST_F(FightTacticsTest, ATapCutShortAtAnyPointLeavesNoFingerDown) {
  for (int steps = 1; steps <= 6; ++steps) {
    game::ButtonTap tap;
    for (int i = 0; i < steps; ++i) {
      tap.Step(touch, button);
      world.Step();
    }
    tap.Cancel(touch);
    world.Step();
    EXPECT_FALSE(touch.IsDown(Finger::RightThumb)) << "cut after " << steps << " steps";
    EXPECT_EQ(counter->downs, counter->ups) << "cut after " << steps << " steps";
  }
}

TEST_F(FightTacticsTest, ACoveredOrHiddenWidgetIsNotPressed) {
  engine::RectTransform* cover = ui.MakeNode("Cover", ui.MakeCanvas("Top", 10), {0, 0}, {4000, 4000});
  cover->gameObject().AddComponent<engine::Image>();
  world.Step();
  EXPECT_FALSE(touch.Reachable(button));
  EXPECT_FALSE(touch.Down(Finger::RightThumb, button));
  cover->gameObject().SetActive(false);
  button->gameObject().SetActive(false);
  world.Step();
  EXPECT_EQ(touch.Find("AttackButton"), nullptr);
  EXPECT_FALSE(touch.Down(Finger::RightThumb, button));
  button->gameObject().SetActive(true);
  world.Step();
  EXPECT_TRUE(touch.Down(Finger::RightThumb, button));
  world.Step();
  EXPECT_EQ(counter->downs, 1);
}

// The fight's skill buttons on a shown input screen, the families named by the test, and the
// tactic that reads them; `presses` records every action pressed.
template <class Tactic>
struct TacticWorld {
  combat_test::CombatTestWorld w;
  testing_support::UiDriver ui{w.units.world};
  game::FightView view;
  game::InputScreen* screen = nullptr;
  std::vector<std::string> presses;
  std::vector<std::string> holds;  // actions that reported a hold
  engine::EventToken token = 0;
  std::unique_ptr<game::ScriptedTouch> touch;
  Tactic tactic;

  explicit TacticWorld(const std::vector<std::string>& families) {
    w.Stage();
    view.hero = w.Hero();
    view.target = w.Enemy({-0.8f, 0, 0});
    view.dx = -0.8f;
    w.engine().CreateGameObject("Input")->AddComponent<game::InputManager>();
    engine::RectTransform* root = engine::RectTransform::Create("UIRoot", ui.MakeCanvas("UI"));
    root->StretchToParent();
    engine::RectTransform* page = engine::RectTransform::Create("InputScreen", root);
    page->StretchToParent();
    screen = page->gameObject().AddComponent<game::InputScreen>();
    w.engine().CreateGameObject("UIObject")->AddComponent<game::UI>()->ui =
        root->gameObject().AddComponent<game::UIScreen>();
    screen->SetIsShow(true);
    std::vector<game::SkillButtonData> skills;
    for (const std::string& f : families) skills.push_back({"", Available(f)});
    screen->InitAbilities({"", Available("Attack")}, skills);
    token = game::InputManager::onInputEvent.Add([this](const std::string& action, game::BUTTONSTATE state) {
      if (state == game::BUTTONSTATE::PRESS) presses.push_back(action);
      if (state == game::BUTTONSTATE::HOLD) holds.push_back(action);
    });
    touch = std::make_unique<game::ScriptedTouch>(w.engine());
    view.touch = touch.get();
    w.Steps(1);
  }
  ~TacticWorld() {
    tactic.Release(*touch);
    game::InputManager::onInputEvent.Remove(token);
  }
  static game::InvokedSkillResponse Available(const std::string& family) {
    return game::InvokedSkillResponse(family, 0, game::SkillResponseType::Available);
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      tactic.Act(view);
      w.Steps(1);
    }
  }
};

using SkillButtonsWorld = TacticWorld<game::SkillButtonsTactic>;

// The skill buttons as the fight shows them, read by the tactic only through their looks:
// it taps the ready ones in turn and leaves a button alone while it cools down, while its
// condition overlay shows and while it is hidden.
TEST(SkillButtonsTacticTest, TapsEveryReadySkillButtonInTurnAndNoneThatIsNotReady) {
  using game::InvokedSkillResponse;
  using game::SkillResponseType;
  SkillButtonsWorld f({"First", "Cooling", "Locked", "Hidden", "Last"});
  f.screen->HandleSkillResponse(InvokedSkillResponse("Cooling", 8, SkillResponseType::SuccessUsage));
  f.screen->HandleSkillResponse(InvokedSkillResponse("Locked", 0, SkillResponseType::ErrorCondition));
  f.ui.Find("HiddenButton")->SetActive(false);
  const std::vector<std::string>& presses = f.presses;
  f.Play(390);  // 7.8 s at 0.02 s a frame: "Cooling" is still cooling down
  ASSERT_GE(presses.size(), 4u);
  for (std::size_t i = 0; i < presses.size(); ++i)
    EXPECT_EQ(presses[i], i % 2 == 0 ? "First" : "Last") << "press " << i;
  const std::size_t before = presses.size();
  f.Play(200);
  const auto cooling = std::find(presses.begin() + static_cast<std::ptrdiff_t>(before), presses.end(), "Cooling");
  ASSERT_NE(cooling, presses.end()) << "back once its cooldown ran out";
  // Pressed least so far, it goes before the others as soon as it is ready (0.2 s after
  // `before`: at most the tap under way comes first).
  EXPECT_LE(cooling - (presses.begin() + static_cast<std::ptrdiff_t>(before)), 1);
  for (const char* never : {"Locked", "Hidden", "Attack"})
    EXPECT_EQ(std::count(presses.begin(), presses.end(), never), 0) << never;
}

// The "Ultimate" button is tapped as soon as it lights up, whoever's turn it is.
TEST(SkillButtonsTacticTest, TheUltimateGoesFirstOnceItLightsUp) {
  using game::InvokedSkillResponse;
  using game::SkillResponseType;
  SkillButtonsWorld f({"First", "Second", "Ultimate", "Last"});
  f.screen->HandleSkillResponse(InvokedSkillResponse("Ultimate", 0, SkillResponseType::ErrorCondition));
  f.Play(140);  // First, Second, Last, First ... (each family's first press is held)
  ASSERT_GE(f.presses.size(), 3u);
  EXPECT_EQ(std::count(f.presses.begin(), f.presses.end(), "Ultimate"), 0);
  const std::string last = f.presses.back();
  f.screen->HandleSkillResponse(InvokedSkillResponse("Ultimate", 0, SkillResponseType::Available));
  const std::size_t before = f.presses.size();
  f.Play(40);
  ASSERT_GT(f.presses.size(), before);
  EXPECT_EQ(f.presses[before], "Ultimate") << "after " << last;
}

// An enemy held in a web is thrown: the web button goes first and is held, each time, whatever
// the turn and however often it was pressed before; without the web it takes its turn again.
TEST(SkillButtonsTacticTest, AWebbedEnemyIsThrownWithTheWebButtonHeldFirst) {
  SkillButtonsWorld f({"First", "Web", "Last"});
  f.view.targetWebbed = true;
  f.Play(120);
  ASSERT_GE(f.presses.size(), 2u);
  EXPECT_EQ(f.presses[0], "Web");
  EXPECT_EQ(f.presses[1], "Web") << "a webbed enemy in front wins over the least pressed";
  // Every press was held (the last one may still be on its way to the hold).
  EXPECT_GE(std::count(f.holds.begin(), f.holds.end(), "Web"), static_cast<long>(f.presses.size()) - 1);
  f.view.targetWebbed = false;
  const std::size_t before = f.presses.size();
  f.Play(120);
  ASSERT_GT(f.presses.size(), before + 1);
  EXPECT_NE(f.presses[before], "Web") << "the least pressed goes first again";
}

// The launcher's button waits while the enemy in front is not open to a blow (mid-swing,
// reeling, down): the other buttons take their turns meanwhile; once it is, the launch is the
// least pressed and goes first.
TEST(SkillButtonsTacticTest, TheLaunchWaitsForAnEnemyOpenToABlow) {
  SkillButtonsWorld f({"First", "Launch", "Last"});
  f.view.targetOpen = false;
  f.Play(200);
  ASSERT_GE(f.presses.size(), 3u);
  EXPECT_EQ(std::count(f.presses.begin(), f.presses.end(), "Launch"), 0);
  f.view.targetOpen = true;
  const std::size_t before = f.presses.size();
  f.Play(60);
  ASSERT_GT(f.presses.size(), before);
  EXPECT_EQ(f.presses[before], "Launch");
}

// An enemy close by starts an attack again and again: the hero dodges every other one while
// the Evade button is ready and blocks the others (and all of them while it cools down).
TEST(DefendTacticTest, DodgesEveryOtherCloseAttackWhenTheEvadeButtonIsReadyAndBlocksTheRest) {
  using game::InvokedSkillResponse;
  using game::SkillResponseType;
  TacticWorld<game::DefendTactic> f({"Evade"});
  auto skills = std::make_shared<combat_test::ScriptedSkills>();
  combat_test::CombatTestWorld::Hub(f.view.target)->Build(skills, nullptr, nullptr, nullptr);
  const auto count = [&](const char* action) { return std::count(f.presses.begin(), f.presses.end(), action); };
  const auto attack = [&] {
    skills->skill.Use();
    f.Play(20);
    skills->skill.End(game::SkillStatus::Success);
    f.Play(10);
  };
  for (int i = 0; i < 4; ++i) attack();
  EXPECT_EQ(count("Evade"), 2);
  EXPECT_EQ(count(game::InputManager::DEFEND.c_str()), 2);
  f.screen->HandleSkillResponse(InvokedSkillResponse("Evade", 8, SkillResponseType::SuccessUsage));
  f.presses.clear();
  for (int i = 0; i < 2; ++i) attack();
  EXPECT_EQ(count("Evade"), 0) << "a button cooling down is not tapped";
  EXPECT_EQ(count(game::InputManager::DEFEND.c_str()), 2);
  EXPECT_FALSE(f.touch->IsDown(Finger::RightThumb)) << "the block ends with the attack";
  f.presses.clear();
  f.view.dx = -2.5f;
  attack();
  EXPECT_TRUE(f.presses.empty()) << "an attack farther off is not answered";
}

}  // namespace
