// The stages' props on the combat test world with the shipped prop templates: a crate's drop
// chance against scripted rolls, its debris turned away from the attacker, a hero's real hit
// reaching props through the hit box, a barrel that is gone before its item is launched, the
// training dummy's shake and single push, and health pickups taken in reach.

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPresetLibrary.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/assembly/TestScene.h"
#include "game/foundation/pools/ParticleSystem.h"
#include "game/loot/BreakableObject.h"
#include "game/loot/HealthPickup.h"
#include "game/loot/PropTemplates.h"
#include "game/loot/SpawnItemOnDestroy.h"
#include "game/loot/TrainingDummy.h"
#include "game/units/HealthSystem.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;

namespace {

// Props are instantiated from their registered templates, hit directly or through a hero's hit
// box, and judged by what they leave behind: items, debris, velocities and the counts of static
// events. Chance is fixed by scripting the rolls before the blow. A hit takes effect at once, but
// a destroyed object stays in the world until a step, so the helpers skip objects pending
// destruction. Tests with several rows remove their leftovers before the next row, because the
// helpers search the whole world.
class PropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    // Set before Register, which is handed these settings. The health test relies on both numbers:
    // 15 points healed, and a reach of 1 m.
    settings.healthRestoreHP = 15;
    settings.healthPickUpRange = 1;
    PropTemplates::Register(w.engine(), settings, TestScene::Animators().Get("training_dummy"));
    BreakableObject::ItemDropped.Add([this](const engine::GameObject&) { ++dropped; }, alive);
    BreakableObject::Broken.Add([this](const engine::GameObject&) { ++broken; }, alive);
    HealthPickup::PickedUp.Add([this](const HealthPickup&, engine::GameObject&) { ++picked; }, alive);
  }
  // Lowers the flag the static events' handlers were added with, so that none of them writes to
  // the counters once the fixture is gone.
  void TearDown() override { *aliveFlag = false; }

  engine::GameObject* Make(const char* name, engine::Vector3 at) {
    return engine::TemplateRegistry::Of(w.engine()).Instantiate(name, at, engine::Quaternion::identity());
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (T* c : w.engine().FindObjectsOfType<T>())
      if (!c->gameObject().IsPendingDestroy()) out.push_back(c);
    return out;
  }
  // The debris still lying about (the only particle objects of these tests without a dummy).
  std::vector<engine::GameObject*> Debris() {
    std::vector<engine::GameObject*> out;
    for (ParticleSystem* p : All<ParticleSystem>()) out.push_back(&p->gameObject());
    return out;
  }

  std::shared_ptr<bool> aliveFlag = std::make_shared<bool>(true);
  engine::AliveFlag alive = aliveFlag;
  combat_test::CombatTestWorld w;
  PropSettings settings;
  int dropped = 0, broken = 0, picked = 0;
};

}  // namespace

TEST_F(PropsTest, ACrateDropsItsItemWhenTheChanceBeatsTheRoll) {
  struct Row {
    float chance;
    int roll;
    bool drops;
  } rows[] = {{100, 99, true}, {0, 0, false}, {50, 49, true}, {50, 50, false}, {35, 0, true}};
  // The item drops when the chance is strictly greater than the roll: 50 beats 49 but not 50, and
  // a chance of 0 fails even against a roll of 0.
  for (const Row& row : rows) {
    auto* crate = Make(PropTemplates::Crate, {2, 0, 0})->GetComponent<BreakableObject>();
    crate->spawnChance = row.chance;
    const int before = dropped;
    CombatRolls::Script({row.roll});
    crate->TakeHit(nullptr);
    // Nothing left in the script shows that the hit really drew the roll given to it, so the row's
    // result comes from that number.
    EXPECT_EQ(CombatRolls::Left(), 0) << "one roll per hit";
    EXPECT_EQ(dropped - before, row.drops ? 1 : 0) << row.chance << " against " << row.roll;
    w.Steps(1);
    EXPECT_TRUE(All<BreakableObject>().empty()) << "one hit breaks a crate";
    std::vector<HealthPickup*> items = All<HealthPickup>();
    ASSERT_EQ(items.size(), row.drops ? 1u : 0u);
    if (row.drops) {
      // The step has already run, so the bound sits a little under the 8 m/s to leave room for
      // gravity.
      EXPECT_GT(items[0]->GetComponent<engine::Rigidbody>()->velocity.y, 7.5f) << "thrown up at 8 m/s";
      w.engine().Destroy(&items[0]->gameObject());
    }
    // Debris and item are removed and the world stepped once, or the next row would find them and
    // miscount its own.
    for (engine::GameObject* debris : Debris()) w.engine().Destroy(debris);
    w.Steps(1);
  }
  EXPECT_EQ(broken, 5);
}

TEST_F(PropsTest, DebrisTurnsAwayFromTheAttackerAndABreakingCrateIgnoresMoreBlows) {
  PlayerController* hero = w.Hero({0, 0, 0});
  struct Row {
    float attackerX;
    float forwardSign;
  } rows[] = {{3, 1}, {-3, -1}, {2, 1}};  // the crate stands at x = 2
  // An attacker at a lower x than the crate turns the debris round, one at a higher x leaves the
  // crate's forward as it is, and one at exactly x = 2 counts with the higher side.
  for (const Row& row : rows) {
    hero->transform().setPosition({row.attackerX, 0, 0});
    auto* crate = Make(PropTemplates::Crate, {2, 0, 0})->GetComponent<BreakableObject>();
    crate->spawnItem.clear();
    const engine::Vector3 forward = crate->transform().forward();
    // Built after the hero has been moved, so that the blow comes from this row's side.
    const auto blow = combat_test::CombatTestWorld::From(hero, combat_test::CombatTestWorld::StandardHit());
    crate->TakeHit(blow);
    crate->TakeHit(blow);  // a second blow in the same frame
    std::vector<engine::GameObject*> debris = Debris();
    ASSERT_EQ(debris.size(), 1u) << "one break, one debris";
    const engine::Vector3 look = debris[0]->transform().forward();
    EXPECT_NEAR(look.x, forward.x * row.forwardSign, 1e-4f) << row.attackerX;
    EXPECT_NEAR(look.z, forward.z * row.forwardSign, 1e-4f) << row.attackerX;
    w.engine().Destroy(debris[0]);
    w.Steps(1);
  }
  // Six blows landed on three crates, so the second blow on a crate raised no second event.
  EXPECT_EQ(broken, 3);
}

TEST_F(PropsTest, AHerosHitReachesThePropsInItsHitBox) {
  PlayerController* hero = w.Hero({0, 0, 0});  // facing toward -x
  combat_test::CombatTestWorld::Arm(hero);
  engine::GameObject* crate = Make(PropTemplates::Crate, {-1, 0, 0});
  engine::GameObject* far = Make(PropTemplates::Crate, {-4, 0, 0});
  auto* dummy = Make(PropTemplates::TrainingDummy, {-1.2f, 0, 0.3f})->GetComponent<TrainingDummy>();
  int dummyHits = 0;
  TrainingDummy::Hit.Add([&](const engine::GameObject&) { ++dummyHits; }, alive);
  w.Steps(1);  // Start: props stand on their layer
  EXPECT_EQ(crate->layer(), engine::LayerMask::NameToLayer(BreakableObject::Layer));
  // One roll is enough because one crate is in reach. At 99 it also keeps the item back for any
  // chance up to 99.
  CombatRolls::Script({99});
  combat_test::CombatTestWorld::Hub(hero)->CheckForHit(combat_test::CombatTestWorld::StandardHit());
  // Checked before another step, while the broken crate can still be reached through its pointer.
  EXPECT_TRUE(crate->IsPendingDestroy()) << "the crate in reach breaks";
  EXPECT_FALSE(far->IsPendingDestroy()) << "the one out of reach stands";
  EXPECT_EQ(dummyHits, 1);
  EXPECT_FALSE(dummy->gameObject().IsPendingDestroy()) << "a dummy never breaks";
}

TEST_F(PropsTest, ABarrelGoneBeforeThePhysicsStepStillLaunchesItsItem) {
  auto* barrel = Make(PropTemplates::Barrel, {1, 0, 0})->GetComponent<BreakableObject>();
  // Copied before the hit, since the barrel and its components are gone after the step below.
  const engine::Vector3 offset = barrel->GetComponent<SpawnItemOnDestroy>()->SpawnOffset;
  int spawned = 0;
  SpawnItemOnDestroy::Spawned.Add([&](const engine::GameObject&) { ++spawned; }, alive);
  barrel->TakeHit(nullptr);
  ASSERT_EQ(spawned, 1);
  std::vector<HealthPickup*> items = All<HealthPickup>();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->transform().position(), engine::Vector3(1, 0, 0) + offset);
  // The item appears within TakeHit but gets its speed in the next step, the same one that removes
  // the barrel; the launch therefore must not depend on the barrel still being there.
  EXPECT_EQ(items[0]->GetComponent<engine::Rigidbody>()->velocity, engine::Vector3()) << "launched at the physics step";
  w.Steps(1);
  EXPECT_TRUE(All<BreakableObject>().empty()) << "the barrel is gone";
  EXPECT_GT(items[0]->GetComponent<engine::Rigidbody>()->velocity.y, 0.8f * settings.barrel.spawnUpForce);
}

TEST_F(PropsTest, TheDummyShakesOnAHitAndMovesOnceWhenPushed) {
  auto* dummy = Make(PropTemplates::TrainingDummy, {2, 0, 0})->GetComponent<TrainingDummy>();
  w.Steps(1);
  engine::Animator* animator = dummy->AnimatorComponent();
  ASSERT_NE(animator, nullptr);
  ParticleSystem* sparks = dummy->Particles.front().Get();
  ASSERT_NE(sparks, nullptr);
  EXPECT_FALSE(sparks->isPlaying());
  dummy->TakeHit(nullptr);
  w.Steps(1);
  EXPECT_TRUE(animator->IsInState("Hit_0")) << "the dummy's \"Hit\" plays";
  EXPECT_TRUE(sparks->isPlaying());

  // The push is a request: the next physics step applies it and sets the field back to zero. If it
  // stayed set, the dummy would be driven again in each step and would not slow down below 0.5
  // within the 50 frames that follow.
  dummy->addForce = {3, 0, 0};
  w.Steps(1);
  auto* body = dummy->GetComponent<engine::Rigidbody>();
  EXPECT_GT(body->velocity.x, 2.5f) << "pushed at the first physics step";
  EXPECT_EQ(dummy->addForce, engine::Vector3()) << "and only once";
  w.Steps(50);
  EXPECT_LT(body->velocity.x, 0.5f) << "then it comes to rest";
}

TEST_F(PropsTest, HealthIsTakenByHeroesInReachOnly) {
  PlayerController* hero = w.Hero({0, 0, 0});
  hero->gameObject().setTag("Player");
  // Carries the hero's tag but no HealthSystem, and stands 3 m away so that neither of the first
  // two pickups is within 1 m of it.
  engine::GameObject* bare = w.engine().CreateGameObject("Scarecrow");
  bare->setTag("Player");
  bare->transform().setPosition({-3, 0, 0});
  w.Steps(1);
  HealthSystem* health = hero->Health();
  // 40 points are missing, more than the 15 restored, so the heal is not cut short by the maximum.
  health->SetCurrentHp(health->MaxHp() - 40);
  const float hurt = health->CurrentHp();

  engine::GameObject* out = Make(PropTemplates::HealthPickup, {1.5f, 0, 0});
  // Gravity is off for both pickups so that they stay at the height they were placed and the
  // distance along x alone decides: 1.5 m is out of reach, 0.5 m is in.
  out->GetComponent<engine::Rigidbody>()->useGravity = false;
  Make(PropTemplates::HealthPickup, {0.5f, 0, 0})->GetComponent<engine::Rigidbody>()->useGravity = false;
  w.Steps(2);
  EXPECT_FLOAT_EQ(health->CurrentHp(), hurt + 15) << "the one in reach heals RestoreHP";
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(All<HealthPickup>().size(), 1u) << "the one out of reach stays";

  const int errors = w.log().Count(engine::LogType::Error);
  out->transform().setPosition({-3.2f, 0, 0});  // next to an object without health
  w.Steps(2);
  // One error over two steps: the pickup is used up by the object without health too, so it does
  // not report again in the next frame. The hero, 3.2 m away, is out of reach.
  EXPECT_EQ(w.log().Count(engine::LogType::Error) - errors, 1);
  EXPECT_TRUE(w.log().Contains("Scarecrow")) << "the object is named";
  EXPECT_TRUE(All<HealthPickup>().empty());
}
