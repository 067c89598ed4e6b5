// The per-scene pools of one template: which objects Spawn reuses, what joins the free
// list, particle effects restarting, and the self-returning progressive objects.

#include "game/foundation/pools/SimplePool.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/pools/ComponentPool.h"
#include "game/foundation/pools/ImagePool.h"
#include "game/foundation/pools/ParticlesPool.h"
#include "game/foundation/pools/ProgressivePool.h"
#include "game/foundation/pools/TextPool.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Coin : Component {};

// Counts how often it was prepared for use, which shows whether a spawn reset the object and
// pre-creation did not.
struct Popup : game::OldPoolObject {
  int resets = 0;
  void Reset() override { ++resets; }
};

struct SimplePoolFixture : ::testing::Test {
  TestWorld world;

  void SetUp() override {
    auto& templates = TemplateRegistry::Of(world.engine());
    templates.Register("Coin", [](GameObject& root) { root.AddComponent<Coin>(); });
    templates.Register("Icon", [](GameObject& root) {
      root.AddComponent<RectTransform>();
      root.AddComponent<Image>();
    });
    templates.Register("Sparks", [](GameObject& root) {
      root.AddComponent<game::ParticleSystem>();
      // The child gives the effect a second particle system, so the tests can check that restart
      // and despawn reach the whole hierarchy and not just the root.
      root.engine().CreateGameObject("Trail", true, &root.transform())->AddComponent<game::ParticleSystem>();
    });
    templates.Register("Popup", [](GameObject& root) { root.AddComponent<Popup>(); });
  }

  // The pool configured while its object is inactive, then activated.
  template <class P>
  P* MakePool(const std::string& templateName, int preCreated = 0) {
    GameObject* obj = world.engine().CreateGameObject("Pool", false);
    P* pool = obj->AddComponent<P>();
    pool->templateName = templateName;
    // Asking for no pre-created objects also turns the start-up step off.
    pool->initOnStart = preCreated > 0;
    pool->countInstancedObjectsOnStart = preCreated;
    obj->SetActive(true);
    return pool;
  }
};

}  // namespace

// Builds its pool by hand because the parent must be set before activation, when the first objects
// are made, and MakePool has no argument for it.
TEST_F(SimplePoolFixture, ObjectsMadeOnStartAreReusedBeforeAnyNewOne) {
  GameObject* shelf = world.engine().CreateGameObject("Shelf");
  GameObject* obj = world.engine().CreateGameObject("Pool", false);
  auto* pool = obj->AddComponent<game::ComponentPool>();
  pool->templateName = "Coin";
  pool->initOnStart = true;
  pool->countInstancedObjectsOnStart = 2;
  pool->parent = shelf;
  obj->SetActive(true);

  ASSERT_EQ(pool->pool.size(), 2u);
  Component* first = pool->pool[0].Get();
  Component* second = pool->pool[1].Get();
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(first->transform().parent(), &shelf->transform());
  EXPECT_FALSE(pool->HasActive());

  // Free objects come out in list order. The next spawn takes the second one and also places it,
  // so the overload with a position draws on the same list.
  EXPECT_EQ(pool->Spawn(), first);
  EXPECT_EQ(pool->Spawn(Vector3(2, 0, 0), Quaternion::identity()), second);
  EXPECT_EQ(second->transform().position(), Vector3(2, 0, 0));
  EXPECT_TRUE(second->gameObject().activeSelf());
  Component* third = pool->Spawn();
  EXPECT_TRUE(third != first && third != second);
  // The object built on demand is put under the configured parent too, next to the two made on
  // start.
  EXPECT_EQ(shelf->transform().childCount(), 3);
  EXPECT_TRUE(pool->pool.empty());  // a plain pool lists objects only once they are despawned

  pool->Despawn(first);
  // A repeated despawn adds no second entry, so the object can't be handed out twice.
  pool->Despawn(first);
  EXPECT_EQ(pool->pool.size(), 1u);
  EXPECT_EQ(pool->Spawn(), first);
}

// Unlike the plain pool, this one lists an object from the moment it is created, so Spawn has to
// walk past entries that are in use.
TEST_F(SimplePoolFixture, SpawnDropsDestroyedEntriesAndReusesTheFirstInactiveOne) {
  auto* canvas = RectTransform::Create("Canvas");
  auto* pool = MakePool<game::ImagePool>("Icon");
  pool->parentRect = canvas;
  Image* a = pool->Spawn();
  Image* b = pool->Spawn();
  Image* c = pool->Spawn();
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a != b && b != c);  // listed at once, but active entries are skipped
  EXPECT_EQ(a->transform().parent(), &canvas->transform());
  EXPECT_EQ(pool->Active(), (std::vector<Image*>{a, b, c}));

  pool->Despawn(a);
  pool->Despawn(c);
  world.engine().Destroy(&a->gameObject());
  world.Step();
  // The list is a, b, c at this point. Spawn drops a because it was destroyed, passes b because it
  // is active, and takes c.
  EXPECT_EQ(pool->Spawn(), c);
  EXPECT_EQ(pool->pool.size(), 1u);  // a dropped, c taken out, b still listed

  // A null argument is accepted and changes nothing.
  pool->Despawn(nullptr);
  pool->ClearScene();
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_TRUE(pool->Active().empty());
}

// A particle system that is merely deactivated keeps its time and particles, so the pool must
// rewind it on reuse or the effect would carry on from the middle.
TEST_F(SimplePoolFixture, AReusedParticleEffectRestartsFromTheBeginning) {
  auto* pool = MakePool<game::ParticlesPool>("Sparks");
  game::ParticleSystem* sparks = pool->Spawn();
  ASSERT_NE(sparks, nullptr);
  auto* trail = sparks->transform().GetChild(0)->gameObject().GetComponent<game::ParticleSystem>();
  world.StepSeconds(0.3);
  ASSERT_GT(sparks->time(), 0.2f);
  ASSERT_GT(trail->particleCount(), 0);

  // Put back without stopping it (the base despawn): it is mid-play when reused.
  pool->game::Pool<game::ParticleSystem>::Despawn(sparks);
  // Confirms the setup: the base despawn left the playback time as it was, so the zero after the
  // next spawn comes from Spawn itself.
  ASSERT_GT(sparks->time(), 0.2f);
  EXPECT_EQ(pool->Spawn(), sparks);
  for (game::ParticleSystem* s : {sparks, trail}) {
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->isEmitting());
  }

  world.StepSeconds(0.3);
  // The pool's own despawn goes further than the base one: it stops both systems and clears their
  // particles before the object is put away.
  pool->Despawn(sparks);
  for (game::ParticleSystem* s : {sparks, trail}) {
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->particleCount(), 0);
  }
  EXPECT_FALSE(sparks->gameObject().activeSelf());
  EXPECT_EQ(pool->pool.size(), 1u);
}

// Here the list holds free objects alone: Spawn takes an entry out, and hiding, timed or by hand,
// puts it back.
TEST_F(SimplePoolFixture, AProgressivePoolListsExactlyItsFreeObjects) {
  auto* pool = MakePool<game::ProgressivePool>("Popup", 1);
  ASSERT_EQ(pool->pool.size(), 1u);
  auto* first = static_cast<Popup*>(pool->Spawn());
  // One reset after the first spawn, so making the object on start did not count as a use.
  EXPECT_EQ(first->resets, 1);
  EXPECT_TRUE(pool->pool.empty());
  auto* second = static_cast<Popup*>(pool->Spawn());  // the first is busy: a new one
  EXPECT_NE(second, first);
  EXPECT_TRUE(pool->pool.empty());

  // Past the default hide time of both objects, which were spawned in the same frame.
  world.StepSeconds(0.6);  // both hide themselves and come back
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(pool->pool.size(), 2u);

  EXPECT_EQ(pool->Spawn(), first);
  world.StepSeconds(0.1);
  // No pool method is called; switching the object off is enough to return it. It joins behind the
  // second one, which is why the next spawn gives the second.
  first->gameObject().SetActive(false);  // hidden by hand: back at once, the timer cancelled
  EXPECT_EQ(pool->pool.size(), 2u);
  EXPECT_EQ(pool->Spawn(), second);
  EXPECT_EQ(second->resets, 2);
}

// ParticlesPool, ImagePool and TextPool are the same machinery over engine components.
static_assert(std::is_base_of_v<game::UiPool<Text>, game::TextPool>);
