// Effect pools: built from the catalogue per class and tag, elements that return after their
// lifetime, and the shipped catalogue.

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/effects/EffectsPoolsManger.h"
#include "game/effects/ParticlesPoolableEffect.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;

namespace {

// "hitEffect" stands in two rows on purpose: a pool has to gather its templates across rows. The
// bool splits them by class, so SparkA and SparkB (true) land in the ParticlesPoolableEffect pool
// and Flash (false) in the EffectPoolableElement one.
EffectsDictionaryStorage Catalogue() {
  EffectsDictionaryStorage storage;
  storage.effects = {{"SparkA", 0.5f, true}, {"SparkB", 0.5f, true}, {"Flash", 0.3f, false}};
  storage.list = {{"hitEffect", {"SparkA"}}, {"empty", {}}, {"hitEffect", {"SparkB", "Flash"}}};
  return storage;
}

TEST(EffectsPoolsMangerTest, PoolsPerClassAndTag) {
  testing_support::TestWorld w;
  EffectsDictionaryStorage storage = Catalogue();
  // The templates go into the registry before the manager is built, because the pools make one
  // element of each template in advance.
  storage.RegisterTemplates(engine::TemplateRegistry::Of(w.engine()));
  EffectsPoolsManger pools(storage);

  PoolContainer* particles = pools.Find(typeid(ParticlesPoolableEffect), "hitEffect");
  ASSERT_NE(particles, nullptr);
  EXPECT_EQ(particles->ElementTemplates(), (std::vector<std::string>{"SparkA", "SparkB"})) << "one pool for both";
  EXPECT_EQ(particles->InactiveElements().size(), 2u) << "one element made in advance per template";
  EXPECT_NE(pools.Find(typeid(EffectPoolableElement), "hitEffect"), nullptr) << "another class, another pool";
  // A tag whose effect list is empty gets no pool at all, so a lookup gives null rather than an
  // empty container.
  EXPECT_EQ(pools.Find(typeid(EffectPoolableElement), "empty"), nullptr);

  EXPECT_EQ(pools.RetrieveElement<ParticlesPoolableEffect>("missTag"), nullptr);
  EXPECT_EQ(pools.RetrieveEffect("missTag"), nullptr);
  EXPECT_NE(pools.RetrieveEffect("hitEffect"), nullptr);
}

TEST(EffectsPoolsMangerTest, AnEffectReturnsAfterItsLifetimeUnlessReturnedEarlier) {
  testing_support::TestWorld w;
  EffectsDictionaryStorage storage;
  storage.effects = {{"Spark", 0.5f, true}};
  storage.list = {{"hitEffect", {"Spark"}}};
  storage.RegisterTemplates(engine::TemplateRegistry::Of(w.engine()));
  EffectsPoolsManger pools(storage);
  PoolContainer* pool = pools.Find(typeid(ParticlesPoolableEffect), "hitEffect");
  ASSERT_NE(pool, nullptr);

  ParticlesPoolableEffect* effect = pools.RetrieveElement<ParticlesPoolableEffect>("hitEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  // The two steps bracket the 0.5 s lifetime: 0.45 s is still short of it, and 0.1 s more makes
  // 0.55 s, just past it. Neither check depends on the exact frame of the return.
  w.StepSeconds(0.45, 0.05);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  w.StepSeconds(0.1, 0.05);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  EXPECT_TRUE(pool->ActiveElements().empty());

  effect = pools.RetrieveElement<ParticlesPoolableEffect>("hitEffect");
  // The element is returned by hand at 0.2 s and taken again. After 0.4 s more, 0.6 s have passed
  // since the first take but only 0.4 s since the second, so a return still pending from the first
  // would already have switched it off. Another 0.15 s makes 0.55 s since the second take, and it
  // goes back.
  w.StepSeconds(0.2, 0.05);
  effect->ReturnElement();
  effect = pools.RetrieveElement<ParticlesPoolableEffect>("hitEffect");  // the same element, taken again
  w.StepSeconds(0.4, 0.05);
  EXPECT_TRUE(effect->gameObject().activeSelf()) << "the first pending return was dropped";
  w.StepSeconds(0.15, 0.05);
  EXPECT_FALSE(effect->gameObject().activeSelf());
}

TEST(EffectsPoolsMangerTest, TheShippedCatalogueGivesEveryTagTheGameShows) {
  testing_support::TestWorld w;
  EffectsDictionaryStorage storage;
  ASSERT_TRUE(storage.Load(EffectsDictionaryStorage::DefaultContentPath()));
  storage.RegisterTemplates(engine::TemplateRegistry::Of(w.engine()));
  EffectsPoolsManger pools(storage);
  for (const char* tag : {"hitEffect", "QuenzoHitEffect", "dustJumpEffect", "dustLandEffect", "defendEffect",
                          "healthEffect", "vampirismEffect"}) {
    SCOPED_TRACE(tag);
    EXPECT_NE(pools.RetrieveEffect(tag), nullptr);
  }
  EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
}

}  // namespace
