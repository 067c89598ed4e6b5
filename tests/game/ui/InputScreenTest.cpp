// The fight's on-screen controls headless, pressed by name as a finger would: the buttons'
// action states, the joystick's direction stream, hiding while held, and the desktop keys
// that press the same widgets, up to the hero.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBindings.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ContentFiles.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/ui/InputScreen.h"
#include "game/units/InputManager.h"
#include "game/units/UnitState.h"
#include "tests/fixtures/UiDriver.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;
using testing_support::UiDriver;

namespace {

using Events = std::vector<std::pair<std::string, BUTTONSTATE>>;

// Records the static input events for the life of the fixture.
struct InputRecorder {
  // Kept in order of arrival for all actions together, so a test can check both one action's
  // history and that no other action was raised.
  Events events;
  std::vector<engine::Vector2> directions;
  engine::EventToken inputToken, directionToken;
  InputRecorder() {
    // The handlers capture pointers to this object's own vectors, so the recorder has to stay at
    // one address while it is subscribed. A copy would leave the handlers filling the first
    // object's vectors.
    Events* e = &events;
    inputToken = InputManager::onInputEvent.Add(
        [e](const std::string& action, BUTTONSTATE state) { e->emplace_back(action, state); });
    auto* d = &directions;
    directionToken = InputManager::onDirectionInputEvent.Add([d](engine::Vector2 v) { d->push_back(v); });
  }
  // The input events are static and outlive the test. Without these removals the next test's input
  // would be written into destroyed vectors.
  ~InputRecorder() {
    InputManager::onInputEvent.Remove(inputToken);
    InputManager::onDirectionInputEvent.Remove(directionToken);
  }
  // Filters the recorded events down to one action and keeps their order, so an expected sequence
  // can be compared whole even when other buttons were pressed in between.
  Events Of(const std::string& action) const {
    Events out;
    for (const auto& e : events)
      if (e.first == action) out.push_back(e);
    return out;
  }
};

// Puts an InputManager into the scene first, then a page stretched over the canvas with the
// InputScreen on it. No frame is stepped here: the caller steps the world before it looks up the
// controls.
InputScreen* BuildScreen(engine::Engine& engine, UiDriver& ui) {
  engine.CreateGameObject("Input")->AddComponent<InputManager>();
  engine::RectTransform* page = engine::RectTransform::Create("InputScreen", ui.MakeCanvas("UI"));
  page->StretchToParent();
  return page->gameObject().AddComponent<InputScreen>();
}

// Members are destroyed in reverse order, so the recorder, declared first, outlives the world: an
// input event raised while the world is torn down still finds living vectors. The driver is built
// on the world and therefore comes after it.
struct InputScreenTest : ::testing::Test {
  InputRecorder rec;
  testing_support::TestWorld world;
  UiDriver ui{world};
  InputScreen* screen = nullptr;

  void SetUp() override {
    screen = BuildScreen(world.engine(), ui);
    // One frame passes before each test body, which is why the tests can look up the controls by
    // name straight away.
    world.Step();
  }
  // The state the InputManager holds at this moment, while the recorder has the history that led
  // to it. It needs the manager that BuildScreen creates.
  BUTTONSTATE StateOf(const std::string& action) {
    return InputManager::Instance()->States()->GetActionState(action).State();
  }
};

}  // namespace

TEST_F(InputScreenTest, TheLayoutHasTheStickAndTheThreeButtons) {
  for (const char* name : {"Joystick", "JoystickLeft", "JoystickRight", "JoystickUp", "JoystickDown", "AttackButton",
                           "JumpButton", "DefendButton"})
    EXPECT_NE(ui.Find(name), nullptr) << name;
  // These strings are the keys under which the recorder and StateOf see the buttons, so renaming
  // an action here means changing the other tests too.
  EXPECT_EQ(ui.Get<UIInputButton>("AttackButton")->action, "Attack");
  EXPECT_EQ(ui.Get<UIInputButton>("JumpButton")->action, "Jump");
  EXPECT_EQ(ui.Get<UIInputButton>("DefendButton")->action, "Defend");
  // Stick at the lower left, buttons at the lower right of the 1920 x 1080 canvas.
  engine::Vector2 stick, attack;
  ASSERT_TRUE(ui.CenterOf("Joystick", stick));
  ASSERT_TRUE(ui.CenterOf("AttackButton", attack));
  // 960 and 540 are half of the canvas's width and height. Screen y grows upward, so a y below 540
  // is the lower half.
  EXPECT_LT(stick.x, 960);
  EXPECT_GT(attack.x, 960);
  EXPECT_LT(stick.y, 540);
  EXPECT_LT(attack.y, 540);
}

// The UI root makes the page hidden and bare; its first show lays the controls out.
TEST(InputScreenPageTest, APlainHiddenPageGetsTheLayoutWhenFirstShown) {
  InputRecorder rec;
  testing_support::TestWorld world;
  UiDriver ui{world};
  world.engine().CreateGameObject("Input")->AddComponent<InputManager>();
  // The last argument makes the page inactive from the start, unlike the page that BuildScreen
  // makes.
  engine::RectTransform* page = engine::RectTransform::Create("InputScreen", ui.MakeCanvas("UI"), false);
  page->StretchToParent();
  auto* screen = page->gameObject().AddComponent<InputScreen>();
  world.Step();
  // A whole frame has passed and still no control exists, so adding the component to a hidden page
  // does not build the layout.
  EXPECT_EQ(ui.Find("AttackButton"), nullptr);
  screen->Show();
  world.Step();
  ASSERT_TRUE(ui.Click("AttackButton"));
  // The three events of a tap: PRESS, RELEASE and None.
  EXPECT_EQ(rec.Of("Attack").size(), 3u);
}

TEST_F(InputScreenTest, AHeldButtonPressesThenHoldsAndATapReleases) {
  ASSERT_TRUE(ui.Press("AttackButton"));
  // The PRESS is raised by the press itself, with no frame stepped in between.
  EXPECT_EQ(rec.Of("Attack"), (Events{{"Attack", BUTTONSTATE::PRESS}}));
  // 12 frames of 0.02 s make 0.24 s, long enough for PRESS to turn into HOLD.
  world.StepFrames(12, 0.02);
  EXPECT_EQ(StateOf("Attack"), BUTTONSTATE::HOLD);
  ui.Release(0);
  // Letting go of a held button leads from HOLD straight to None, with no RELEASE in between. Only
  // a press that ends before HOLD, like the tap below, passes through RELEASE.
  EXPECT_EQ(rec.Of("Attack"),
            (Events{{"Attack", BUTTONSTATE::PRESS}, {"Attack", BUTTONSTATE::HOLD}, {"Attack", BUTTONSTATE::None}}));

  ASSERT_TRUE(ui.Click("JumpButton"));
  EXPECT_EQ(rec.Of("Jump"),
            (Events{{"Jump", BUTTONSTATE::PRESS}, {"Jump", BUTTONSTATE::RELEASE}, {"Jump", BUTTONSTATE::None}}));
}

// Hidden while held, the button's pointer-up never arrives: the button lets the action go
// itself, and the held stick sends its stop.
TEST_F(InputScreenTest, HidingTheScreenWhileHeldReleasesEverything) {
  // Two pointers, 0 on the button and 1 on the stick, keep both held at the same time, as two
  // fingers would.
  ASSERT_TRUE(ui.Press("DefendButton", 0));
  ASSERT_TRUE(ui.Press("JoystickRight", 1));
  world.StepFrames(12, 0.02);
  ASSERT_EQ(StateOf("Defend"), BUTTONSTATE::HOLD);
  ASSERT_FALSE(rec.directions.empty());
  // The held stick has been sending its direction on every frame. Dropping those leaves only what
  // hiding the screen sends.
  rec.directions.clear();

  screen->Hide();
  ASSERT_FALSE(screen->gameObject().activeInHierarchy());
  // Checked without stepping a frame: the action is let go within Hide itself, and so is the
  // stick's single zero direction below.
  EXPECT_EQ(StateOf("Defend"), BUTTONSTATE::None);
  EXPECT_EQ(rec.directions, std::vector<engine::Vector2>{engine::Vector2::zero()});
  // The fingers lift after their widgets are gone. These late releases must add nothing: a second
  // stop would make the direction count 2.
  ui.Release(0);
  ui.Release(1);
  world.StepFrames(3, 0.02);
  EXPECT_EQ(rec.Of("Defend").back(), std::make_pair(std::string("Defend"), BUTTONSTATE::None));
  EXPECT_EQ(rec.directions.size(), 1u);

  screen->Show();
  world.StepFrames(2, 0.02);
  // A button that kept its held flag over the hiding would come back pressed with no finger on it.
  EXPECT_FALSE(ui.Get<UIInputButton>("DefendButton")->IsHeld());
  EXPECT_EQ(StateOf("Defend"), BUTTONSTATE::None);
}

TEST_F(InputScreenTest, TheStickSendsItsDirectionEveryFrameAndOneStop) {
  // The offset is measured from the stick's centre: 100 up gives 0.5, so the full tilt lies at
  // 200.
  ASSERT_TRUE(ui.Press("Joystick", 2, {0, 100}));  // half the radius up
  // The first direction comes with the press, and each of the three frames below adds one more: 1
  // + 3 = 4.
  ASSERT_EQ(rec.directions.size(), 1u);
  EXPECT_NEAR(rec.directions[0].x, 0, 1e-4);
  EXPECT_NEAR(rec.directions[0].y, 0.5f, 1e-4);
  world.StepFrames(3);
  EXPECT_EQ(rec.directions.size(), 4u);
  ui.Release(2);
  // The release adds the fifth entry, a zero. The next three frames leave the count at 5, so the
  // stop is sent once and not repeated.
  EXPECT_EQ(rec.directions.back(), engine::Vector2::zero());
  world.StepFrames(3);
  EXPECT_EQ(rec.directions.size(), 5u) << "nothing while the stick rests";
}

TEST_F(InputScreenTest, KeysPressTheSameWidgets) {
  auto& keys = engine::KeyBindings::Install(world.engine());
  // Asserted because the key presses below mean nothing unless the key file was loaded.
  ASSERT_GT(keys.LoadFile(engine::ContentPath(game::ContentFiles::Keys)), 0);
  ui.input().KeyDown("Left");
  // A press through the driver is checked at once, but a key change is given two frames here to
  // reach the widget.
  world.StepFrames(2);
  ASSERT_FALSE(rec.directions.empty());
  EXPECT_NEAR(rec.directions.back().x, -1, 1e-4) << "the stick all the way over";
  EXPECT_NEAR(rec.directions.back().y, 0, 1e-4);
  ui.input().KeyUp("Left");
  world.StepFrames(2);
  EXPECT_EQ(rec.directions.back(), engine::Vector2::zero());

  ui.input().KeyDown("Z");
  world.StepFrames(2);
  // Two frames are too short for HOLD, so the state is still PRESS. That is also why the sequence
  // below ends through RELEASE, as a tap does.
  EXPECT_EQ(StateOf("Attack"), BUTTONSTATE::PRESS);
  ui.input().KeyUp("Z");
  world.StepFrames(2);
  EXPECT_EQ(rec.Of("Attack"),
            (Events{{"Attack", BUTTONSTATE::PRESS}, {"Attack", BUTTONSTATE::RELEASE}, {"Attack", BUTTONSTATE::None}}));
}

// The whole road: keys -> on-screen widgets -> input events -> the hero's commands.
TEST(InputScreenHeroTest, KeysRunAndJumpTheHero) {
  InputRecorder rec;
  combat_test::CombatTestWorld w;
  // The driver works on the world inside the combat world, so the widgets and the hero are stepped
  // together.
  UiDriver ui{w.units.world};
  w.Stage();
  PlayerController* hero = w.Hero();
  hero->IsActive(true);
  BuildScreen(w.engine(), ui);
  engine::KeyBindings::Install(w.engine()).LoadFile(engine::ContentPath(game::ContentFiles::Keys));
  w.Steps(3);

  const float x0 = hero->transform().position().x;
  ui.input().KeyDown("Right");
  w.Steps(10);
  // The sign turns over on the way: the stick's x is positive to the right, while world x grows
  // toward the left of the screen. Running right therefore lowers the hero's x.
  EXPECT_LT(hero->transform().position().x, x0 - 0.5f) << "stick right: toward decreasing x";
  ui.input().KeyDown("X");
  // The jump key is down for two frames only, a tap, while Right stays held. The four frames after
  // it give the hero time to leave the floor before his height is read.
  w.Steps(2);
  ui.input().KeyUp("X");
  w.Steps(4);
  EXPECT_EQ(hero->State()->State(), UNITSTATE::JUMPING);
  EXPECT_GT(hero->transform().position().y, 0.3f);
  // Right is let go while the hero is still JUMPING, so this also covers a stop that arrives in
  // the air. The 60 frames leave time for it to take effect.
  ui.input().KeyUp("Right");
  w.Steps(60);
  EXPECT_EQ(hero->Movement()->inputDirection, engine::Vector2::zero()) << "the stick's stop reached the hero";
}

// The skill system's answers as the buttons show them: the cooldown overlay filling with
// the seconds left, the condition overlay, responses of other families ignored, and the
// last answer kept while the screen is hidden.
TEST_F(InputScreenTest, SkillButtonsShowTheSkillSystemsAnswers) {
  auto available = [](const std::string& f) { return InvokedSkillResponse(f, 0, SkillResponseType::Available); };
  // Two named families come first and the loop fills the remaining slots. With 16 slots it adds F2
  // to F15, and NoSlotLeft is then the 17th family, one too many.
  std::vector<SkillButtonData> families{{"", available("Ultimate")}, {"", available("Web")}};
  while (families.size() < InputScreen::SlotCount) families.push_back({"", available("F" + std::to_string(families.size()))});
  families.push_back({"", available("NoSlotLeft")});
  // Run twice to show that a rebuild replaces the buttons instead of adding to them, and that the
  // error about the missing slot is not logged again.
  for (int rebuild = 0; rebuild < 2; ++rebuild) screen->InitAbilities({"", available("Attack")}, families);
  world.Step();
  ASSERT_EQ(screen->Skills().size(), InputScreen::SlotCount) << "the family past the last slot gets no button";
  EXPECT_NE(ui.Find("UltimateButton"), nullptr);
  EXPECT_EQ(ui.Find("NoSlotLeftButton"), nullptr);
  EXPECT_EQ(world.log().Count(engine::LogType::Error, "no slot left for the skill family NoSlotLeft"), 1)
      << "said once, however often the buttons are rebuilt";
  EXPECT_EQ(ui.Get<UIInputButton>("UltimateButton")->action, "Ultimate");
  // Looked up after the second rebuild, so these pointers belong to the buttons that stay for the
  // rest of the test.
  auto* cooldown = ui.Find("AttackButton/Cooldown");
  auto* fill = ui.Get<engine::Image>("AttackButton/Cooldown");
  auto* seconds = ui.Get<engine::Text>("AttackButton/Cooldown/CooldownText");
  ASSERT_TRUE(cooldown && fill && seconds);
  EXPECT_FALSE(cooldown->activeInHierarchy());

  // The overlay appears and the label is written without a frame being stepped. 3.5 s left shows
  // as 3, since whole seconds are rounded down.
  screen->HandleSkillResponse(InvokedSkillResponse("Attack", 3.5f, SkillResponseType::SuccessUsage));
  EXPECT_TRUE(cooldown->activeInHierarchy());
  EXPECT_EQ(seconds->text(), "3");
  world.StepFrames(60, 1.0 / 60);  // one second of 3.5
  // The fill is the share of the cooldown that has passed: 1 s of 3.5 s is about 0.29. The 2.5 s
  // left show as 2.
  EXPECT_NEAR(fill->fillAmount(), 1 / 3.5f, 0.02f);
  EXPECT_EQ(seconds->text(), "2");
  seconds->setText("written over");
  world.Step(1.0 / 60);
  EXPECT_EQ(seconds->text(), "2") << "the next tick shows the seconds again";
  // With the single frame above this makes 120 frames, or 2 s. Of the 3.5 s, 3 have passed, and
  // the 0.5 left is below 1, so it shows in tenths.
  world.StepFrames(119, 1.0 / 60);
  EXPECT_EQ(seconds->text(), "0.5");
  screen->HandleSkillResponse(InvokedSkillResponse("Jump", 9, SkillResponseType::SuccessUsage));  // not a skill button
  // 40 frames are about 0.67 s, more than the 0.5 s left. Had the 9 s of the Jump answer been
  // taken up by this button, the overlay would still be showing.
  world.StepFrames(40, 1.0 / 60);
  EXPECT_FALSE(cooldown->activeInHierarchy()) << "back to enabled once the cooldown ran out";

  auto* locked = ui.Find("UltimateButton/ConditionNotReached");
  ASSERT_NE(locked, nullptr);
  screen->HandleSkillResponse(InvokedSkillResponse("Ultimate", 0, SkillResponseType::ErrorCondition));
  EXPECT_TRUE(locked->activeInHierarchy());
  EXPECT_FALSE(ui.Find("WebButton/ConditionNotReached")->activeInHierarchy()) << "another family's button";

  // Hidden, the screen keeps only the last answer and shows it when it comes back.
  screen->Hide();
  world.Step();
  // Two answers arrive while the screen is hidden, and only the second may count. The lock from
  // before the hiding must be gone and the cooldown overlay must not appear.
  screen->HandleSkillResponse(InvokedSkillResponse("Ultimate", 0, SkillResponseType::SuccessUsage));
  screen->HandleSkillResponse(InvokedSkillResponse("Ultimate", 0, SkillResponseType::Available));
  screen->Show();
  world.Step();
  EXPECT_FALSE(locked->activeInHierarchy());
  EXPECT_FALSE(ui.Find("UltimateButton/Cooldown")->activeInHierarchy());
}

// Every slot's button lies clear of the others and of the fixed controls, so a finger or
// the slot's key ("1" for the first slot, "T" for the last) presses exactly that family's action.
TEST_F(InputScreenTest, EverySlotsButtonIsClearOfTheOthersAndHasItsKey) {
  std::vector<SkillButtonData> families;
  for (std::size_t i = 0; i < InputScreen::SlotCount; ++i)
    families.push_back({"", InvokedSkillResponse("F" + std::to_string(i), 0, SkillResponseType::Available)});
  screen->InitAbilities({"", InvokedSkillResponse("Attack", 0, SkillResponseType::Available)}, families);
  auto& keys = engine::KeyBindings::Install(world.engine());
  ASSERT_GT(keys.LoadFile(engine::ContentPath(game::ContentFiles::Keys)), 0);
  world.Step();

  std::vector<std::string> widgets{"Joystick", "AttackButton", "JumpButton", "DefendButton"};
  for (const auto& f : families) widgets.push_back(f.initialData->inputFamilyName + "Button");
  for (std::size_t a = 0; a < widgets.size(); ++a) {
    // Rectangles are read after the frame above, once the buttons have been laid out. Each has to
    // lie wholly on the 1920 x 1080 screen.
    const engine::Rect ra = ui.Get<engine::RectTransform>(widgets[a])->screenRect();
    EXPECT_TRUE(ra.xMin() >= 0 && ra.yMin() >= 0 && ra.xMax() <= 1920 && ra.yMax() <= 1080) << widgets[a];
    // Starting at a + 1 compares each pair once and no widget with itself.
    for (std::size_t b = a + 1; b < widgets.size(); ++b) {
      const engine::Rect rb = ui.Get<engine::RectTransform>(widgets[b])->screenRect();
      // Two rectangles are apart when one ends before the other begins on either axis. With <= a
      // shared edge still counts as apart.
      const bool apart = ra.xMax() <= rb.xMin() || rb.xMax() <= ra.xMin() || ra.yMax() <= rb.yMin() || rb.yMax() <= ra.yMin();
      EXPECT_TRUE(apart) << widgets[a] << " overlaps " << widgets[b];
    }
  }
  for (std::size_t i = 0; i < families.size(); ++i) {
    const std::string family = families[i].initialData->inputFamilyName;
    rec.events.clear();
    ASSERT_TRUE(ui.Click(family + "Button"));
    EXPECT_EQ(rec.Of(family).size(), 3u) << "a tap on the " << family << " button";
    // Three events for the family and three in total together prove that the tap raised no other
    // action. This relies on the list being cleared before each tap.
    EXPECT_EQ(rec.events.size(), 3u) << "only its own action";
    // The slots' keys (content/ui/keys.json): the digits 1 to 9 and 0, then Q, W, E, R, T, Y.
    static const char* const kSlotKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Q", "W", "E", "R", "T", "Y"};
    // Ties the table to the slot count: a new slot without a key stops the build, and kSlotKeys[i]
    // cannot run past the end.
    static_assert(std::size(kSlotKeys) == InputScreen::SlotCount);
    const std::string key = kSlotKeys[i];
    rec.events.clear();
    ui.input().KeyDown(key);
    world.StepFrames(2);
    ui.input().KeyUp(key);
    world.StepFrames(2);
    EXPECT_EQ(rec.Of(family),
              (Events{{family, BUTTONSTATE::PRESS}, {family, BUTTONSTATE::RELEASE}, {family, BUTTONSTATE::None}}))
        << "key " << key;
  }
}

// Each family the hero's shipped skill rules name beside "Attack" finds a slot.
TEST(InputScreenSlotsTest, EveryShippedSkillFamilyHasASlot) {
  testing_support::TestWorld world;
  const auto sequence = ActiveSkillsUsageSequence::Default();
  ASSERT_NE(sequence, nullptr);
  // A set, because a family may be named by several entries but needs one slot.
  std::set<std::string> families;
  // "Attack" is left out because InitAbilities takes it apart from the families that fill the
  // slots.
  for (const SkillUsageSequence& entry : sequence->skillsExecutionOrderByFamily)
    if (entry.skillFamily != "Attack") families.insert(entry.skillFamily);
  // Without this lower bound an empty rule list would pass the slot check below.
  EXPECT_GE(families.size(), 4u) << "the shipped rules were read";
  EXPECT_LE(families.size(), InputScreen::SlotCount);
}

TEST_F(InputScreenTest, AHeldButtonLooksPressedWhicheverPointerHoldsIt) {
  // Looks the shade up on each call and counts a missing one as not shaded. The checks that expect
  // true are the ones that prove it exists.
  auto shaded = [&] {
    engine::GameObject* shade = ui.Find("AttackButton/PressedShade");
    return shade && shade->activeInHierarchy();
  };
  EXPECT_FALSE(shaded());
  ASSERT_TRUE(ui.Press("AttackButton", 2));  // a finger
  EXPECT_TRUE(shaded());
  ui.Release(2);
  EXPECT_FALSE(shaded());
  auto& keys = engine::KeyBindings::Install(world.engine());
  ASSERT_GT(keys.LoadFile(engine::ContentPath(game::ContentFiles::Keys)), 0);
  ui.input().KeyDown("Z");  // a key, through its own pointer
  world.StepFrames(2);
  EXPECT_TRUE(shaded());
  ui.input().KeyUp("Z");
  world.StepFrames(2);
  EXPECT_FALSE(shaded());
}

TEST_F(InputScreenTest, SkillAnswersKeepTheLastOnePerFamily) {
  using game::InvokedSkillResponse;
  using game::SkillResponseType;
  // Null means that no answer has come for the family yet, so callers must test the pointer before
  // reading it.
  EXPECT_EQ(screen->LastSkillResponse("Attack"), nullptr);
  screen->HandleSkillResponse(InvokedSkillResponse("Attack", 0.5f, SkillResponseType::SuccessUsage));
  screen->HandleSkillResponse(InvokedSkillResponse("Ultimate", 0, SkillResponseType::ErrorCondition));
  // The second Attack answer comes after one for Ultimate, which shows that the last answer is
  // kept per family and not just once for the screen.
  screen->HandleSkillResponse(InvokedSkillResponse("Attack", 0, SkillResponseType::Available));
  const InvokedSkillResponse* attack = screen->LastSkillResponse("Attack");
  const InvokedSkillResponse* ultimate = screen->LastSkillResponse("Ultimate");
  ASSERT_NE(attack, nullptr);
  ASSERT_NE(ultimate, nullptr);
  EXPECT_EQ(attack->responce, SkillResponseType::Available);
  // The cooldown of 0.5 from the first answer is gone too: the new answer replaces the old one
  // whole.
  EXPECT_EQ(attack->cooldown, 0);
  EXPECT_EQ(ultimate->responce, SkillResponseType::ErrorCondition);
  EXPECT_EQ(screen->LastSkillResponse("Web"), nullptr);
}
