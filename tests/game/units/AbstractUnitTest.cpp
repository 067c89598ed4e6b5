// The unit base: state gates, hit layers, UnitState and its constraints, owner lookup,
// commands, the blob shadow's life, and routines that outlive the unit they touch.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/JumpCommand.h"
#include "game/units/MoveCommand.h"
#include "game/units/SimpleBlobShadow.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;
using C = engine::RigidbodyConstraints;

namespace {

// Looks the state up in the unit's own list of states in which it can be hit.
bool Hitable(AbstractUnit* u, UNITSTATE s) {
  return std::find(u->HitableStates.begin(), u->HitableStates.end(), s) != u->HitableStates.end();
}

TEST(AbstractUnitTest, JumpingIsHitableFromTheFirstFrameUnlessInvulnerableDuringJumps) {
  for (bool invulnerable : {false, true}) {
    SCOPED_TRACE(invulnerable ? "invulnerable during jumps" : "vulnerable");
    units_test::UnitTestWorld w;
    UnitTemplateSettings settings = UnitTemplateSettings::Load("hero");
    settings.stats.invulnerableDuringJump = invulnerable;
    // Built by hand instead of through the world's Hero helper, because the jump setting has to be
    // changed before the unit is created.
    auto* hero = TestScene::MakeUnit<PlayerController, PlayerMovement>(w.engine(), "Hero", settings, {}, DIRECTION::Right);
    // The list is completed during the unit's first frame, so code that reads it before then does
    // not find JUMPING, whatever the setting.
    EXPECT_FALSE(Hitable(hero, UNITSTATE::JUMPING)) << "not before the first frame";
    w.Steps(1);
    EXPECT_EQ(Hitable(hero, UNITSTATE::JUMPING), !invulnerable);
  }
}

TEST(AbstractUnitTest, HitLayersFollowTheUnitsOwnType) {
  units_test::UnitTestWorld w;
  w.Stage();
  AbstractUnit* hero = w.Hero();
  AbstractUnit* enemy = w.Enemy({-2, 0, 0});
  struct Case {
    AbstractUnit* unit;
    const std::string& layer;
    bool reached;
  };
  // The table is not symmetric: an enemy reaches the skill layer and the hero does not. Both reach
  // destroyable objects, and neither reaches its own kind.
  const Case cases[] = {{hero, UnitUtils::EnemyLayerName(), true},      {hero, UnitUtils::SkillLayerName(), false},
                        {hero, UnitUtils::PlayerLayerName(), false},    {hero, UnitUtils::DestroyableLayerName(), true},
                        {enemy, UnitUtils::PlayerLayerName(), true},    {enemy, UnitUtils::SkillLayerName(), true},
                        {enemy, UnitUtils::DestroyableLayerName(), true}, {enemy, UnitUtils::EnemyLayerName(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.unit == hero ? "hero hits " : "enemy hits ") + c.layer);
    EXPECT_EQ(c.unit->HitLayerMask.Contains(engine::LayerMask::NameToLayer(c.layer)), c.reached);
  }
  EXPECT_EQ(hero->gameObject().layer(), UnitUtils::PlayerLayer());
  EXPECT_TRUE(hero->gameObject().CompareTag("Player"));
  EXPECT_EQ(enemy->gameObject().layer(), UnitUtils::EnemyLayer());
  // Moves only the unit's own object to the skill layer. RestoreLayer then brings back the layer
  // that belongs to the unit's type.
  UnitUtils::UseSkillLayer(enemy);
  EXPECT_EQ(enemy->gameObject().layer(), UnitUtils::SkillLayer());
  EXPECT_NE(enemy->UnitAnimator()->gameObject().layer(), UnitUtils::SkillLayer()) << "children keep their layers";
  UnitUtils::RestoreLayer(enemy);
  EXPECT_EQ(enemy->gameObject().layer(), UnitUtils::EnemyLayer());
}

TEST(AbstractUnitTest, StateChangesRaiseOnceAndSetTheConstraints) {
  units_test::UnitTestWorld w;
  // A bare object with just a body and a state: UnitState sets the constraints without a whole
  // unit around it.
  engine::GameObject* obj = w.engine().CreateGameObject("unit");
  auto* rb = obj->AddComponent<engine::Rigidbody>();
  auto* state = obj->AddComponent<UnitState>();
  std::vector<UNITSTATE> raised;
  state->setState.Add([&](UNITSTATE s) { raised.push_back(s); });

  // Rotation about x and z is frozen in all six states below. ATTACK and HIT also freeze the
  // position along z, EVADE and DEATH along both x and z, and WALK and IDLE add nothing. The list
  // ends with IDLE because the repeat check after the loop sets that state again.
  const C rotation = C::FreezeRotationX | C::FreezeRotationZ;
  struct Case {
    UNITSTATE state;
    C constraints;
  };
  const Case cases[] = {{UNITSTATE::WALK, rotation},
                        {UNITSTATE::ATTACK, C::FreezePositionZ | rotation},
                        {UNITSTATE::EVADE, C::FreezePositionX | C::FreezePositionZ | rotation},
                        {UNITSTATE::DEATH, C::FreezePositionX | C::FreezePositionZ | rotation},
                        {UNITSTATE::HIT, C::FreezePositionZ | rotation},
                        {UNITSTATE::IDLE, rotation}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UnitStateName(c.state));
    state->State(c.state);
    EXPECT_EQ(rb->constraints, c.constraints);
  }
  // Wiped by hand so that any rewrite would show. Setting IDLE a second time must leave the wiped
  // value alone.
  rb->constraints = C::None;
  state->State(UNITSTATE::IDLE);
  EXPECT_EQ(rb->constraints, C::None) << "setting the same state changes nothing";
  // One event for each of the six cases. The repeated IDLE raised none.
  EXPECT_EQ(raised.size(), 6u);
}

TEST(AbstractUnitTest, PartsFindTheirUnitOnTheirObjectOrTheParent) {
  units_test::UnitTestWorld w;
  w.Stage();
  PlayerController* hero = w.Hero();
  // The child carries no unit of its own, so its manager has to find the hero on the parent. The
  // stray object below has neither and gets null.
  engine::GameObject* child = w.engine().CreateGameObject("weapon", true, &hero->transform());
  auto* onChild = child->AddComponent<UnitStatsManager>();
  EXPECT_EQ(onChild->Unit(), hero);
  EXPECT_EQ(hero->StatsManager()->Unit(), hero);
  auto* stray = w.engine().CreateGameObject("stray")->AddComponent<UnitStatsManager>();
  EXPECT_EQ(stray->Unit(), nullptr);
}

TEST(AbstractUnitTest, CommandsReachTheLocomotionAndAreRecorded) {
  units_test::UnitTestWorld w;
  w.Stage();
  PlayerController* hero = w.Hero();
  w.Steps(2);
  // The pointer is kept so that lastCommand can be compared by identity: the invoker has to record
  // this very command and not an equal one.
  auto move = std::make_shared<MoveCommand>(engine::Vector2(-1, 0), true);
  hero->Execute(move);
  EXPECT_EQ(hero->CommandInvoker()->lastCommand(), move);
  EXPECT_EQ(hero->State()->State(), UNITSTATE::RUN);
  EXPECT_EQ(move->Name(), "move");
  // The move changed the state as soon as it was executed. The jump is only requested here and
  // needs one physics step before the state becomes JUMPING.
  hero->Execute(std::make_shared<JumpCommand>());
  EXPECT_EQ(hero->CommandInvoker()->lastCommand()->Name(), "jump");
  w.Steps(1);
  EXPECT_EQ(hero->State()->State(), UNITSTATE::JUMPING);
}

TEST(AbstractUnitTest, TheShadowLeavesTheUnitOnItsFirstFrameAndGoesWithIt) {
  units_test::UnitTestWorld w;
  w.Stage();
  PlayerController* hero = w.Hero({2, 0, 0});
  SimpleBlobShadow* shadow = hero->Shadow();
  ASSERT_NE(shadow, nullptr);
  w.Steps(2);
  // Without a parent the shadow no longer follows the hero through the hierarchy. Its position,
  // its active flag and its destruction have to be carried over separately, which the rest of the
  // test checks.
  EXPECT_EQ(shadow->transform().parent(), nullptr);
  EXPECT_NEAR(shadow->transform().position().x, 2, 1e-3);
  EXPECT_NEAR(shadow->transform().position().y, shadow->offset, 1e-3) << "on the floor, raised by offset";
  EXPECT_TRUE(shadow->Shadow()->enabled());

  // Both changes are expected at once, with no frame stepped between the hero's switch and the
  // shadow's.
  hero->gameObject().SetActive(false);
  EXPECT_FALSE(shadow->gameObject().activeSelf());
  hero->gameObject().SetActive(true);
  EXPECT_TRUE(shadow->gameObject().activeSelf());

  // A Ref turns false once its object is destroyed, so it can be tested afterwards, when the raw
  // pointer may no longer be used.
  engine::Ref<SimpleBlobShadow> ref(shadow);
  w.engine().Destroy(&hero->gameObject());
  w.Steps(2);
  EXPECT_FALSE(ref) << "destroyed with the unit";
}

// Distance control keeps weak handles: on a long-lived host it stops once its unit is gone.
TEST(AbstractUnitTest, DistanceControlOnALongLivedHostStopsWhenTheUnitIsGone) {
  units_test::UnitTestWorld w;
  w.Stage();
  PlayerController* hero = w.Hero({0, 0, 0}, DIRECTION::Right);
  DummyEnemy* enemy = w.Enemy({-3, 0, 0});
  w.Steps(1);
  // The service stands apart from both units, so destroying the enemy does not end the routine by
  // itself. The routine has to notice that its unit is gone.
  RoutineRunnerService service;
  engine::RoutineHandle h = service.StartRoutine(UnitUtils::ControlDistance(enemy, hero, 1.0f, {20, -20}));
  w.Steps(3);
  ASSERT_TRUE(service.IsRoutineRunning(h));
  // The enemy starts at -3 and the hero stands at 0, so a larger x means that the routine has
  // really moved it before it is destroyed.
  EXPECT_GT(enemy->transform().position().x, -3) << "pulled toward the hero";
  w.engine().Destroy(&enemy->gameObject());
  // Leaves frames for the destruction to take effect and for the routine to run again, see the
  // empty handle and finish.
  w.Steps(3);
  EXPECT_FALSE(service.IsRoutineRunning(h));
}

}  // namespace
