// Projectiles: who a shot may hit, a flight that passes everyone but its target, explosions
// that hit each unit in reach once, a delayed target with its landing marker, and the pool
// that takes a spent shot back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Templates.h"
#include "game/combat/weapons/ExplodeNearTargetComponent.h"
#include "game/combat/weapons/LandingIndicator.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/effects/EffectsDictionaryStorage.h"
#include "game/effects/EffectsPoolsManger.h"
#include "game/effects/ParticlesPoolableEffect.h"
#include "game/units/HealthSystem.h"
#include "game/units/MeshRenderer.h"
#include "tests/game/combat/CombatTestWorld.h"

using combat_test::CombatTestWorld;
using namespace game;

namespace {

class ProjectileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    WeaponTemplates::Register(w.engine());
    hero = w.Hero();
    shooter = w.Enemy({-3, 0, 0});
    other = w.Enemy({3, 0, 0});
    for (AbstractUnit* u : std::vector<AbstractUnit*>{hero, shooter, other}) CombatTestWorld::Arm(u);
    storage.effects = {{"Spark", 0.5f, true}};
    storage.list = {{"hitEffect", {"Spark"}}};
    storage.RegisterTemplates(engine::TemplateRegistry::Of(w.engine()));
    effects = std::make_unique<EffectsPoolsManger>(storage);
    w.Steps(1);
    CombatRolls::Script(std::deque<int>(40, 99));  // nobody evades or blocks
  }
  void TearDown() override { CombatRolls::ClearScript(); }

  // A shot of 5 damage by `by` (the hero unless told), at `at`, flying along `direction`.
  Projectile* Shot(engine::Vector3 at, engine::Vector3 direction, float speed, AbstractUnit* target = nullptr,
                   std::shared_ptr<IProjectileTarget> aim = nullptr, AbstractUnit* by = nullptr) {
    Projectile* p = Projectile::Take("bullet");
    EXPECT_NE(p, nullptr);
    DamageObject hit = CombatTestWorld::StandardHit();
    hit.data.damage = 5;
    ProjectileMovementConfig config;
    config.speed = speed;
    config.target = target;
    p->Construct(effects.get());
    p->SetDamage(CombatTestWorld::From(by ? by : hero, hit)).SetMovement(std::make_shared<ForwardProjectileMovement>(config, aim));
    p->StartMovement(at, engine::Quaternion::LookRotation(direction));
    return p;
  }
  size_t EffectsShown() {
    auto* pool = effects->Find(typeid(ParticlesPoolableEffect), "hitEffect");
    return pool ? pool->ActiveElements().size() : 0;
  }
  static float Hp(AbstractUnit* u) { return u->Health()->CurrentHp(); }

  CombatTestWorld w;
  PlayerController* hero = nullptr;
  DummyEnemy* shooter = nullptr;
  DummyEnemy* other = nullptr;
  EffectsDictionaryStorage storage;
  std::unique_ptr<EffectsPoolsManger> effects;
};

}  // namespace

TEST_F(ProjectileTest, TheHitRuleNamesWhoAShotMayHit) {
  struct Case {
    const char* name;
    bool mustHit, hitEnemy, targetOther;
    bool hero, other, shooter;
  };
  const Case cases[] = {
      {"anyone but the shooter", true, true, false, true, true, false},
      {"a selected target only, the hero passed through", true, true, true, false, true, false},
      {"enemies passed through", true, false, false, true, false, false},
      {"nobody", false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    Projectile* p = Shot({0, 1, 5}, {0, 0, 1}, 0, c.targetOther ? other : nullptr, nullptr, shooter);
    p->SetHitConditions(c.mustHit, c.hitEnemy);
    EXPECT_EQ(p->GetHittableUnit(*hero->Capsule()) != nullptr, c.hero) << c.name;
    EXPECT_EQ(p->GetHittableUnit(*other->Capsule()) != nullptr, c.other) << c.name;
    EXPECT_EQ(p->GetHittableUnit(*shooter->Capsule()) != nullptr, c.shooter) << c.name;
    EXPECT_FALSE(p->CanReceiveDamage(*hero->Capsule())) << c.name;
  }
  // A weapon's collider is never a contact, nor is anything for a shot without a hit.
  WeaponsDatabase weapons;
  ASSERT_TRUE(weapons.LoadFile(WeaponsDatabase::DefaultContentPath()));
  WeaponsManager* manager = shooter->gameObject().GetComponent<WeaponsManager>();
  manager->EquipWeapon(weapons.Find("pistol"));
  auto* weaponCollider = manager->CurrentWeapon()->gameObject().GetComponent<engine::Collider>();
  ASSERT_NE(weaponCollider, nullptr);
  Projectile* p = Shot({0, 1, 5}, {0, 0, 1}, 0);
  EXPECT_TRUE(p->CanReceiveDamage(*weaponCollider));
  p->SetDamage(nullptr);
  EXPECT_TRUE(p->CanReceiveDamage(*hero->Capsule()));
}

TEST_F(ProjectileTest, AShotForOneTargetPassesThroughEveryoneElseAndHitsItOnce) {
  const float shooterHp = Hp(shooter), otherHp = Hp(other);
  // The hero's shot starts behind the enemy at -3 and flies past him at 0 to the one at 3.
  engine::Ref<Projectile> p(Shot({-4, 1, 0}, {1, 0, 0}, 15, other));
  w.Steps(50);
  EXPECT_EQ(Hp(shooter), shooterHp) << "an enemy in the way";
  EXPECT_EQ(Hp(other), otherHp - 5);
  EXPECT_FALSE(p) << "spent on the hit";
  EXPECT_EQ(EffectsShown(), 0u) << "a contact hit plays no hit effect";
}

TEST_F(ProjectileTest, AnExplosionHitsEachUnitInReachOnceAndAlwaysShowsItsEffect) {
  DummyEnemy* near = w.Enemy({1, 0, 0});
  CombatTestWorld::Arm(near);
  w.Steps(1);
  const float nearHp = Hp(near), otherHp = Hp(other), shooterHp = Hp(shooter), heroHp = Hp(hero);
  engine::Ref<Projectile> p(Shot({2, 1, 0}, {0, 0, 1}, 0));
  p->Explode(1.5f);  // the enemies at 1 and 3 are in reach, the one at -3 is not; the hero fired it
  EXPECT_EQ(Hp(near), nearHp - 5) << "once, whatever its colliders";
  EXPECT_EQ(Hp(other), otherHp - 5);
  EXPECT_EQ(Hp(shooter), shooterHp);
  EXPECT_EQ(Hp(hero), heroHp);
  EXPECT_EQ(EffectsShown(), 1u);
  w.Steps(1);
  EXPECT_FALSE(p);

  engine::Ref<Projectile> lost(Shot({0, 1, 20}, {0, 0, 1}, 0));
  lost->Explode(1);
  EXPECT_EQ(EffectsShown(), 2u) << "reaching nobody still shows the effect";
  w.Steps(1);
  EXPECT_FALSE(lost) << "and ends the flight";
}

TEST_F(ProjectileTest, ADelayedTargetNeitherExplodesNorShowsItsMarkerBeforeItsTime) {
  const float heroHp = Hp(hero);
  // An enemy's shell hanging over a spot beside the hero: it goes off once its target counts.
  const engine::Vector3 spot{0.5f, 0, 0};
  auto target = std::make_shared<DelayedPositionProjectileTarget>(spot, true, engine::Time::time() + 0.5f);
  engine::Ref<Projectile> p(Shot(spot + engine::Vector3(0, 0.2f, 0), {0, 0, 1}, 0, nullptr, target, shooter));
  auto* explode = p->gameObject().AddComponent<ExplodeNearTargetComponent>();
  explode->target = target;
  explode->projectile = p.Get();
  explode->distanceToExplode = 0.1f;  // the shell hangs 0.2 above: out of reach for now
  explode->splashRadiusExplode = 1;
  engine::Ref<engine::GameObject> marker(w.engine().CreateGameObject("LandIndicator"));
  auto* indicator = marker->AddComponent<LandingIndicator>();
  indicator->shadow = marker->AddComponent<MeshRenderer>("blob");
  indicator->Init(p.Get(), target);
  w.Steps(10);  // 0.2 s
  EXPECT_TRUE(p) << "not before its time";
  explode->distanceToExplode = 0.3f;
  w.Steps(5);  // 0.3 s: in reach, but the target does not count yet
  EXPECT_TRUE(p) << "in reach but not before its time";
  explode->distanceToExplode = 0.1f;
  EXPECT_FALSE(indicator->shadow->enabled());
  EXPECT_EQ(Hp(hero), heroHp);
  w.Steps(11);
  EXPECT_TRUE(indicator->shadow->enabled()) << "the marker shows once the target counts";
  EXPECT_TRUE(p);
  explode->distanceToExplode = 0.3f;
  w.Steps(1);
  EXPECT_FALSE(p) << "exploded once near its counting target";
  EXPECT_EQ(Hp(hero), heroHp - 5);
  w.Steps(2);
  EXPECT_EQ(Hp(hero), heroHp - 5) << "one explosion, one hit";
  EXPECT_FALSE(marker) << "the marker goes with its projectile";
}

// An enemy's shell flies at the spot where the hero stood; he has stepped aside in depth, out
// of its line, so it flies past him on to the spot and goes off there: he is still within
// its splash and takes one hit for his body and his trigger together; the enemy beside the
// spot takes none (no side hurts its own), the shooter neither.
TEST_F(ProjectileTest, ADodgedShellGoesOffAtItsSpotAndHitsEachUnitInReachOnce) {
  DummyEnemy* beside = w.Enemy({0.6f, 0, 0.7f});
  CombatTestWorld::Arm(beside);
  const engine::Vector3 spot{0, 0.5f, 0};  // the hero's chest when the enemy fired
  hero->transform().setPosition({0, 0, -0.9f});
  w.Steps(1);
  const float heroHp = Hp(hero), besideHp = Hp(beside), shooterHp = Hp(shooter);
  int heroHits = 0;
  const engine::EventToken token = Projectile::UnitHit.Add([&](AbstractUnit* u) { heroHits += u == hero ? 1 : 0; });
  auto target = std::make_shared<DelayedPositionProjectileTarget>(spot, true, engine::Time::time());
  engine::Ref<Projectile> p(Shot({-2, 0.5f, 0}, {1, 0, 0}, 10, nullptr, target, shooter));
  auto* explode = p->gameObject().AddComponent<ExplodeNearTargetComponent>();
  explode->target = target;
  explode->projectile = p.Get();
  explode->distanceToExplode = 0.3f;
  explode->splashRadiusExplode = 1.2f;
  w.Steps(30);  // 0.6 s: 2 m at 10 m/s with time to spare
  Projectile::UnitHit.Remove(token);
  EXPECT_FALSE(p) << "it went off";
  EXPECT_EQ(heroHits, 1);
  EXPECT_EQ(Hp(hero), heroHp - 5) << "once, whatever his colliders";
  EXPECT_EQ(Hp(beside), besideHp);
  EXPECT_EQ(Hp(shooter), shooterHp);
  EXPECT_EQ(EffectsShown(), 1u) << "an explosion, not a contact hit";
}

TEST_F(ProjectileTest, APooledShotGoesBackToItsPoolAndComesOutAgain) {
  engine::GameObject* holder = w.engine().CreateGameObject("PoolsManager", false);
  auto* pools = holder->AddComponent<PoolsManager>();
  pools->poolableElements.push_back({"bullet", "bullet"});
  holder->SetActive(true);
  Projectile* first = Shot({0, 1, 20}, {0, 0, 1}, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->pool(), nullptr);
  first->Explode(0.1f);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_FALSE(first->IsPendingDestroy()) << "kept for the next shot";
  EXPECT_EQ(Shot({0, 1, 20}, {0, 0, 1}, 0), first);
}
