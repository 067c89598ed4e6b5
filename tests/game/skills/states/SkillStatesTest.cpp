// The eight skill states on the real hero (content/animators/hero.json) and a dummy: which
// listener hears the animation events, the axes a jump moves and where an interrupt leaves
// the unit, the hits of a strike animation, the waits on a reaction and on the camera's
// range, completion and turning. Frames are 0.02 s.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/core/ContentRoot.h"
#include "engine/json/FieldTable.h"
#include "engine/scene/Screen.h"
#include "game/units/CameraFollowSettings.h"
#include "game/combat/IUnitReaction.h"
#include "game/skills/SkillStateMachine.h"
#include "game/skills/states/CompleteSkill.h"
#include "game/skills/states/CurveJumpState.h"
#include "game/skills/states/DamageAnimation.h"
#include "game/skills/states/JumpAnimation.h"
#include "game/skills/states/MoveToCameraState.h"
#include "game/units/UnitUtility.h"
#include "engine/physics/BoxCollider.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/skills/states/ReactionState.h"
#include "game/skills/states/TurnToTarget.h"
#include "game/skills/targeting/TargetPositionProvider.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using game::AnimatorTriggerInfo;
using skills_test::SkillWorld;

// Runs a state's Play on the hero's hub; true once it ended.
struct Playing {
  // Stores only the hub and the handle, not the state, so the caller must keep the state alive
  // while its routine runs.
  Playing(SkillWorld& f, game::IExitableSkillState& state) : hub(f.Hub()), handle(hub->StartCoroutine(state.Play())) {}
  bool Ended() const { return !hub->IsRoutineRunning(handle); }
  // Must stay declared before handle: members are initialised in this order, and handle's
  // initialiser already uses hub.
  game::CombatManager* hub;
  engine::RoutineHandle handle;
};

// Rises evenly from (0, 0) to (1, 1), so a jump has covered the same share of its way as of its
// time, which makes the expected positions easy to work out.
engine::AnimationCurve Linear() { return engine::AnimationCurve::Linear(0, 0, 1, 1); }

TEST(SkillStatesTest, OnlyTheActivePlayAnimationHearsTheEvents) {
  SkillWorld f;
  game::SkillStateMachine machine(f.hero);
  int heardFirst = 0;
  int heardSecond = 0;
  auto first = machine.Enter<game::PlayAnimation>(AnimatorTriggerInfo("Attack", 0));
  // The comparison adds 1 for "check4Hit" and 0 for other events, so the counter holds hits only.
  first->HandleTrigger.Add([&heardFirst](const std::string& e) { heardFirst += e == "check4Hit"; });
  // Entering the second state replaces the first. Both use the same trigger, so if the first were
  // still subscribed it would hear the same event and heardFirst would be 1.
  auto second = machine.Enter<game::PlayAnimation>(AnimatorTriggerInfo("Attack", 0));
  second->HandleTrigger.Add([&heardSecond](const std::string& e) { heardSecond += e == "check4Hit"; });
  Playing play(f, *second);
  // 24 frames are 0.48 s, just short of the end; the two after them reach 0.52 s, just past it.
  f.w.Steps(24);  // Attack 0 lasts 0.5 s, "check4Hit" at 0.22
  EXPECT_FALSE(play.Ended());
  f.w.Steps(2);
  EXPECT_TRUE(play.Ended());
  EXPECT_EQ(heardFirst, 0);
  EXPECT_EQ(heardSecond, 1);
  machine.Exit();
  // After Exit the second state must have unsubscribed too, leaving no listener behind on the
  // animator.
  EXPECT_TRUE(f.hero->UnitAnimator()->animationEvent.Empty());
}

TEST(SkillStatesTest, JumpAnimationMovesTheAxesMarkedZeroAndStaysWhereAnInterruptLeftIt) {
  struct Case {
    const char* name;
    std::array<int, 3> axes;
    bool interrupt;
    engine::Vector3 expected;  // (2, 1, 0.5) is the end point
  };
  // A 0 lets the axis move and a 1 holds it, so {0, 1, 1} changes x alone. For the interrupted
  // case, 0.3 s of 0.6 s on a linear curve is half of 2, which gives x 1.
  const Case cases[] = {{"all axes", {0, 0, 0}, false, {2, 1, 0.5f}},
                        {"no axis", {1, 1, 1}, false, {0, 0, 0}},
                        {"x only", {0, 1, 1}, false, {2, 0, 0}},
                        {"interrupted half way", {0, 1, 1}, true, {1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillWorld f;
    // With gravity on, the hero's height would not depend on the jump alone, and the expected y of
    // 1 could not be checked.
    f.hero->Movement()->Gravity(false);
    game::SkillStateMachine machine(f.hero);
    game::JumpAnimationSettings settings;
    settings.trigger = AnimatorTriggerInfo("Attack", 6);  // 0.6 s, no root motion
    settings.position = {2, 1, 0.5f};
    settings.enabledAxis = c.axes;
    settings.distanceCurve = Linear();
    settings.heightCurve = Linear();
    auto state = machine.Enter<game::JumpAnimation>(settings);
    Playing play(f, *state);
    if (c.interrupt) {
      f.w.Steps(15);  // 0.3 s of 0.6
      machine.Interrupt();
      const float x = f.hero->transform().position().x;
      // 30 more frames are 0.6 s, enough for a tween that was still alive to reach its end point
      // and show up as a change in x.
      f.w.Steps(30);
      EXPECT_NEAR(f.hero->transform().position().x, x, 1e-4f) << "the tween was killed";
      // One frame moves the hero about 0.067 (2 * 0.02 / 0.6), so the tolerance allows for roughly
      // a frame either way.
      EXPECT_NEAR(x, c.expected.x, 0.1f);
      continue;
    }
    // 35 frames are 0.7 s, past the 0.6 s clip.
    f.w.Steps(35);
    EXPECT_TRUE(play.Ended());
    const engine::Vector3 p = f.hero->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
  }
}

TEST(SkillStatesTest, InterruptingACurveJumpLandsAtItsEndAtOnce) {
  SkillWorld f;
  f.hero->Movement()->Gravity(false);
  game::SkillStateMachine machine(f.hero);
  game::JumpData jump;
  jump.jumpTrigger = AnimatorTriggerInfo("Attack", 6);
  jump.jumpAceleration = Linear();
  jump.jumpCurve = Linear();
  jump.jumpHeight = 0;
  auto provider = std::make_shared<game::TargetPositionProvider>(engine::Vector3(-3, 0, 1));
  auto state = machine.Enter<game::CurveJumpState>(jump, std::shared_ptr<game::ITargetPositionProvider>(provider));
  Playing play(f, *state);
  f.w.Steps(5);
  // Still well short of x -3 after 0.1 s, so the landing checked below is the work of the
  // interrupt and not of the jump finishing.
  EXPECT_GT(f.hero->transform().position().x, -2.5f);
  machine.Interrupt();
  // Unlike JumpAnimation, which stays where it was stopped, this state puts the unit at the
  // provider's position, in depth as well.
  EXPECT_NEAR(f.hero->transform().position().x, -3, 1e-3f);
  EXPECT_NEAR(f.hero->transform().position().z, 1, 1e-3f);
}

TEST(SkillStatesTest, DamageAnimationHitsItsTargetOncePerHitEvent) {
  SkillWorld f;
  game::DummyEnemy* dummy = f.w.Enemy({-5, 0, 0});  // out of every hit box: only the target send reaches it
  combat_test::CombatTestWorld::Arm(f.hero);
  combat_test::CombatTestWorld::Arm(dummy);
  f.w.Steps(1);
  const float before = dummy->Health()->Noramalized();
  game::SkillStateMachine machine(f.hero);
  auto hit = combat_test::CombatTestWorld::From(f.hero, combat_test::CombatTestWorld::StandardHit());
  // Attack 7 has two "check4Hit" events.
  auto state = machine.Enter<game::DamageAnimation>(game::DamageAnimationSettings(dummy, hit, AnimatorTriggerInfo("Attack", 7)));
  Playing play(f, *state);
  f.w.Steps(15);  // past the first event (0.2 s), before the second (0.4 s)
  // Read between the two events, so that each must lower the health by itself; a single comparison
  // at the end would pass with just one hit.
  const float afterFirst = dummy->Health()->Noramalized();
  EXPECT_LT(afterFirst, before);
  // 35 frames in all are 0.7 s, past the second event.
  f.w.Steps(20);
  EXPECT_TRUE(play.Ended());
  EXPECT_LT(dummy->Health()->Noramalized(), afterFirst);
}

// A reaction whose status the test sets.
class HeldReaction : public game::IUnitReaction {
 public:
  game::SkillStatus status = game::SkillStatus::Inactive;
  game::SkillStatus Status() const override { return status; }
  engine::Event<game::SkillStatus>& SetState() override { return _state; }
  game::ReactionType Type() const override { return game::ReactionType::Stun; }
  void Begin() override {}
  void Begin(game::UnitReactionDataPtr) override {}
  void Complete() override {}
  void Interrupt() override {}
  void HideProcess() override {}
  engine::Event<>& EndStepDone() override { return _end; }
  bool IsCompleting() const override { return false; }
  void Accept(game::IReactionVisitor&, const game::DamageObjectPtr&) override {}

 private:
  // The interface returns its events by reference, so they need members to refer to. The test
  // raises neither of them.
  engine::Event<game::SkillStatus> _state;
  engine::Event<> _end;
};

TEST(SkillStatesTest, ReactionStateWaitsWhileTheReactionRuns) {
  SkillWorld f;
  HeldReaction reaction;
  game::SkillStateMachine machine(f.hero);
  {
    // The block drops this state and its routine helper before the second run sets the status to
    // Running.
    auto idle = machine.Enter<game::ReactionState>(static_cast<game::IUnitReaction*>(&reaction));
    Playing play(f, *idle);
    // No frame has been stepped yet, so StartCoroutine itself must run a routine up to its first
    // wait.
    EXPECT_TRUE(play.Ended()) << "a reaction that does not run ends the state at once";
  }
  reaction.status = game::SkillStatus::Running;
  auto waiting = machine.Enter<game::ReactionState>(static_cast<game::IUnitReaction*>(&reaction));
  Playing play(f, *waiting);
  f.w.Steps(2);
  EXPECT_FALSE(play.Ended());
  reaction.status = game::SkillStatus::Success;
  // Only the status changed and no event was raised, so the state has to notice it by looking at
  // Status() again on the next frame.
  f.w.Steps(1);
  EXPECT_TRUE(play.Ended());
}

// The battle camera framing a mark well to the hero's side, so he starts outside its view.
game::CameraFollow* CameraAwayFromTheHero(SkillWorld& f) {
  engine::Screen::SetSize(1920, 1080);
  game::CameraSettings content;
  // Returns null when the settings cannot be read; the tests assert on the result before they use
  // the camera.
  if (!engine::LoadJsonRecord(engine::ContentPath("config/cameraSettings.json"), content)) return nullptr;
  game::CameraFollow* camera = game::CameraFollow::CreateRig(f.w.engine(), content, {0, 3, 10});
  engine::GameObject* mark = f.w.engine().CreateGameObject("Mark");
  mark->transform().setPosition({17, 0, 0});
  camera->Follow(&mark->transform());
  // Lets the camera take up its new target before the caller reads its bounds.
  f.w.Steps(2);
  return camera;
}

TEST(SkillStatesTest, MoveToCameraWalksIntoTheRangeAndStaysWalkingInside) {
  SkillWorld f;
  game::CameraFollow* camera = CameraAwayFromTheHero(f);
  ASSERT_NE(camera, nullptr);
  // The 1 taken off matches the first number in the settings below: the hero may stop up to that
  // far outside the view's edge.
  const float low = camera->AreaBounds().minX - 1;
  ASSERT_GT(low, f.hero->transform().position().x + 1) << "the hero starts outside the view";

  game::SkillStateMachine machine(f.hero);
  auto state = machine.Enter<game::MoveToCameraState>(camera, game::MoveToCameraSettings{1, 3, false});
  // Entering the state is enough to set WALK; its Play has not been started yet.
  EXPECT_EQ(f.State(), game::UNITSTATE::WALK);
  Playing play(f, *state);
  f.w.Steps(2);
  EXPECT_FALSE(play.Ended());
  EXPECT_GT(f.hero->transform().position().x, 0);  // toward the view
  // 600 frames are 12 s, an upper limit for the walk rather than its expected length.
  f.w.Steps(600);
  EXPECT_TRUE(play.Ended());
  EXPECT_GE(f.hero->transform().position().x, low - 0.1f);
  machine.Exit();

  // Already inside: ends at once and leaves WALK.
  auto inside = machine.Enter<game::MoveToCameraState>(camera, game::MoveToCameraSettings{10, 3, false});
  // The margin is now 10 instead of 1, which takes in the place where the first walk left the
  // hero, so Play has nothing to wait for.
  Playing again(f, *inside);
  EXPECT_TRUE(again.Ended());
  EXPECT_EQ(f.State(), game::UNITSTATE::WALK);
}

TEST(SkillStatesTest, MoveToCameraGivesUpWhenAWallHoldsTheUnitOutside) {
  SkillWorld f;
  game::CameraFollow* camera = CameraAwayFromTheHero(f);
  ASSERT_NE(camera, nullptr);
  // A solid wall 1 m ahead of the hero, between him and the view.
  engine::GameObject* wall = f.w.engine().CreateGameObject("Wall");
  wall->setLayer(game::UnitUtils::EnvironmentLayer());
  wall->transform().setPosition({f.hero->transform().position().x + 1, 0, 0});
  // The box is 4 high and raised by 2, so it stands on the ground, and it is 10 deep, reaching 5
  // to each side of the hero's line.
  wall->AddComponent<engine::BoxCollider>(engine::Vector3(0, 2, 0), engine::Vector3(0.5f, 4, 10));

  game::SkillStateMachine machine(f.hero);
  auto state = machine.Enter<game::MoveToCameraState>(camera, game::MoveToCameraSettings{1, 3, false});
  Playing play(f, *state);
  // Built from the state's own limit, so the test follows if that changes; the extra 1.5 s leaves
  // room for the walk up to the wall. Dividing by 0.02 turns seconds into frames.
  const int frames = static_cast<int>((game::MoveToCameraState::kGiveUpSeconds + 1.5f) / 0.02f);
  f.w.Steps(frames);
  EXPECT_TRUE(play.Ended()) << "hero at x " << f.hero->transform().position().x;
  // Shows that the state ended by giving up and not by getting past the wall into the range.
  EXPECT_LT(f.hero->transform().position().x, wall->transform().position().x) << "the wall held him";
}

TEST(SkillStatesTest, CompleteSkillAndTurnToTarget) {
  SkillWorld f;
  skills_test::ScriptedSkill* skill = f.AddNew();
  // The skill has to be in use first, so that there is something for CompleteSkill to bring to
  // Success.
  skill->Use();
  game::SkillStateMachine machine(f.hero);
  // Entering does the whole job here, as with TurnToTarget below; neither needs its Play run.
  machine.Enter<game::CompleteSkill>(static_cast<game::IActiveSkill*>(skill));
  EXPECT_EQ(skill->Status(), game::SkillStatus::Success);

  game::DummyEnemy* dummy = f.w.Enemy({3, 0, 0});
  machine.Enter<game::TurnToTarget>(&dummy->transform());
  // The dummy stands at x 3, so facing Left means facing positive x.
  EXPECT_EQ(f.hero->Movement()->Direction(), game::DIRECTION::Left);
  // The cast gives the null pointer its Transform type. Without a target the hero must keep the
  // direction he already had.
  machine.Enter<game::TurnToTarget>(static_cast<engine::Transform*>(nullptr));  // nothing
  EXPECT_EQ(f.hero->Movement()->Direction(), game::DIRECTION::Left);
}

}  // namespace
