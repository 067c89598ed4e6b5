// The hero's input side: which input events become jumps and moves, which go to the skill
// task manager, and that the hero only hears them while active in the scene.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/IActiveSkillsManager.h"
#include "game/units/InputManager.h"
#include "game/units/MoveCommand.h"
#include "game/units/UnitState.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;

namespace {

// Stands in for the skill task manager and writes down each event it is handed, in order. The
// skill getters return null, so no skill comes out of it.
class RecordingTaskManager : public ISkillTaskManager {
 public:
  std::vector<std::pair<std::string, BUTTONSTATE>> events;
  void Initialize() override {}
  void HandleEvent(const std::string& family, BUTTONSTATE state) override { events.emplace_back(family, state); }
  ActiveSkillPtr GetPreparedSkill() override { return nullptr; }
  ActiveSkillPtr GetPreparedSkill(const std::string&) override { return nullptr; }
  ActiveSkillPtr GetPreparedSkill(const ActiveSkillContainer&) override { return nullptr; }
  ActiveSkillPtr GetSkill(const ActiveSkillContainer&) override { return nullptr; }
  ActiveSkillPtr AddSkill(const ActiveSkillContainer&) override { return nullptr; }
  void RemoveSkill(const ActiveSkillContainer&) override {}
};

// A fresh stage with the hero standing on the floor, active, with a recording task manager.
struct HeroInput {
  std::shared_ptr<RecordingTaskManager> tasks = std::make_shared<RecordingTaskManager>();
  combat_test::CombatTestWorld w;
  PlayerController* hero = nullptr;

  // The recording manager is built into the hub before the hero is activated, so events from then
  // on reach this one. The steps let the hero settle on the floor, which the jump cases need.
  HeroInput() {
    w.Stage();
    hero = w.Hero();
    combat_test::CombatTestWorld::Hub(hero)->Build(nullptr, nullptr, nullptr, tasks);
    hero->IsActive(true);
    w.Steps(3);
  }

  AbstractMovement& move() { return *hero->Movement(); }
  void Set(UNITSTATE s) { hero->State()->State(s); }
  // Null until a command has been given. The pointer is borrowed from the invoker, so use it
  // before another command can replace it.
  const ICommand* LastCommand() { return hero->CommandInvoker()->lastCommand().get(); }
};

}  // namespace

// An event has exactly one destination: it either becomes a jump request or reaches the task
// manager unchanged. A jump needs the Jump action, a PRESS, ground contact, a state that allows it
// and an active hero, and the cases take these away one at a time.
TEST(HeroInputTest, JumpPressOnTheGroundJumpsEverythingElseGoesToTheTaskManager) {
  struct Case {
    const char* name;
    std::function<void(HeroInput&)> arrange;
    std::string action;
    BUTTONSTATE state;
    bool jumps;
  };
  const Case cases[] = {
      {"Jump PRESS on the ground", [](HeroInput&) {}, "Jump", BUTTONSTATE::PRESS, true},
      {"Jump PRESS in the air",
       [](HeroInput& t) {
         t.hero->transform().setPosition({0, 3, 0});
         // Moving the Transform does not refresh the ground contact by itself; a step has to run
         // before the hero counts as airborne.
         t.w.Steps(1);
       },
       "Jump", BUTTONSTATE::PRESS, false},
      {"Jump PRESS on the ground in JUMPING", [](HeroInput& t) { t.Set(UNITSTATE::JUMPING); }, "Jump",
       BUTTONSTATE::PRESS, false},
      {"Jump PRESS while not active", [](HeroInput& t) { t.hero->IsActive(false); }, "Jump", BUTTONSTATE::PRESS, false},
      {"Jump HOLD", [](HeroInput&) {}, "Jump", BUTTONSTATE::HOLD, false},
      {"Attack PRESS", [](HeroInput&) {}, "Attack", BUTTONSTATE::PRESS, false},
      {"Defend RELEASE while not active", [](HeroInput& t) { t.hero->IsActive(false); }, "Defend", BUTTONSTATE::RELEASE,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stage for each case, so neither a pending jump nor a recorded event carries over.
    HeroInput t;
    c.arrange(t);
    ASSERT_FALSE(t.move().JumpRequested());
    InputManager::OnTouchScreenInputEvent(c.action, c.state);
    EXPECT_EQ(t.move().JumpRequested(), c.jumps);
    // Empty when the jump took the event, otherwise a single entry with the same action and state.
    // Comparing whole lists also catches an event that is delivered twice.
    const std::vector<std::pair<std::string, BUTTONSTATE>> handed =
        c.jumps ? std::vector<std::pair<std::string, BUTTONSTATE>>{}
                : std::vector<std::pair<std::string, BUTTONSTATE>>{{c.action, c.state}};
    EXPECT_EQ(t.tasks->events, handed);
  }
}

// The command's direction is the stick's with x reversed, so (1, 0) becomes (-1, 0) and the hero's
// x falls. InputDirection still says Right, because it describes the stick and not the world.
TEST(HeroInputTest, StickRightRunsTowardDecreasingX) {
  HeroInput t;
  auto& w = t.w;
  auto* hero = t.hero;
  auto move = [&t]() -> AbstractMovement& { return t.move(); };
  const float x0 = hero->transform().position().x;
  // The stick event is raised again before each step, as a held stick would do.
  for (int i = 0; i < 10; ++i) {
    InputManager::DirectionEvent({1, 0});
    w.Steps(1);
  }
  auto* command = dynamic_cast<const MoveCommand*>(t.LastCommand());
  // An assertion that stops the test, since the lines below read through the pointer; the cast
  // gives null for any other kind of command.
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->direction, engine::Vector2(-1, 0));
  EXPECT_EQ(command->runState, move().move.runByDefault);
  EXPECT_LT(hero->transform().position().x, x0 - 0.5f);
  EXPECT_EQ(hero->State()->State(), move().move.runByDefault ? UNITSTATE::RUN : UNITSTATE::WALK);
  EXPECT_EQ(dynamic_cast<PlayerMovement*>(hero->Movement())->InputDirection(), DIRECTION::Right);

  InputManager::DirectionEvent({0, 0});  // the stick let go
  EXPECT_EQ(move().inputDirection, engine::Vector2(0, 0));
}

TEST(HeroInputTest, DirectionOutsideTheMovementStatesIsIgnored) {
  struct Case {
    const char* name;
    UNITSTATE state;
    bool active;
  };
  // HIT and ATTACK are refused although the hero is active; the last case pairs IDLE with a hero
  // that is not.
  for (const Case& c : {Case{"HIT", UNITSTATE::HIT, true}, Case{"ATTACK", UNITSTATE::ATTACK, true},
                        Case{"not active", UNITSTATE::IDLE, false}}) {
    SCOPED_TRACE(c.name);
    HeroInput t;
    t.Set(c.state);
    t.hero->IsActive(c.active);
    InputManager::DirectionEvent({1, 0});
    EXPECT_EQ(t.LastCommand(), nullptr) << "no move command";
    EXPECT_EQ(t.move().inputDirection, engine::Vector2(0, 0));
    // The stick input is still remembered (the evade reads it).
    EXPECT_EQ(dynamic_cast<PlayerMovement*>(t.hero->Movement())->currentInput, engine::Vector2(1, 0));
  }
}

TEST(HeroInputTest, AnInactiveObjectHearsNoInput) {
  HeroInput t;
  // This goes further than IsActive(false), under which the hero still passes actions to the task
  // manager, as the Defend case above shows. With the whole object off, neither handler runs.
  t.hero->gameObject().SetActive(false);
  InputManager::OnTouchScreenInputEvent("Attack", BUTTONSTATE::PRESS);
  InputManager::DirectionEvent({1, 0});
  EXPECT_TRUE(t.tasks->events.empty());
  EXPECT_EQ(t.LastCommand(), nullptr);
  t.hero->gameObject().SetActive(true);
  InputManager::OnTouchScreenInputEvent("Attack", BUTTONSTATE::PRESS);
  // Exactly one event: the press made while the object was off is not replayed, and turning it on
  // again does not subscribe the hero twice.
  EXPECT_EQ(t.tasks->events.size(), 1u);
}
