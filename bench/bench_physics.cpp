// The physics step with N upright capsule bodies on a long strip: a floor box under the
// whole strip and a wall at each end. Reports seconds per body per step
// ("time_per_body", e.g. "150n" = 150 ns), which stays about flat as N grows when the
// broad phase is linear.
//
// - BM_PhysicsStep: bodies spread over x in [0, 10 N], walking to and fro on the floor.
// - BM_PhysicsStepCrowded: the same bodies packed 0.9 m apart, so neighbouring capsules
//   keep pushing each other.
// - BM_PhysicsQueries: the queries a fight frame makes per unit, with the units 1.5 m apart
//   on their own layer, each with a wide trigger on another: a ray straight down against the
//   floor's layer (a blob shadow) and a small sphere at the feet against the floor's layer
//   (a ground probe), then the step. Reports seconds per unit ("time_per_body").
// - BM_PhysicsQueriesAfterPhase: the same, with the phase boundary a frame puts between the
//   step and the queries (the first query syncs the bounds from the current poses).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::Vector3;

struct Strip {
  std::unique_ptr<engine::Engine> engine;
  engine::PhysicsWorld* world = nullptr;
  std::vector<engine::Rigidbody*> bodies;
};

void StaticBox(engine::Engine& e, const Vector3& center, const Vector3& size) {
  engine::GameObject* o = e.CreateGameObject("static");
  o->transform().setPosition(center);
  o->AddComponent<engine::BoxCollider>(Vector3::zero(), size);
}

constexpr int kFloorLayer = 13;
constexpr int kUnitLayer = 11;
constexpr int kAreaLayer = 14;

Strip MakeStrip(int n, float spacing, bool withAreas = false) {
  Strip s;
  s.engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
  engine::Engine& e = *s.engine;
  s.world = &engine::PhysicsWorld::Of(e);
  const float length = spacing * static_cast<float>(n);
  StaticBox(e, {length * 0.5f, -0.5f, 0.0f}, {length + 4.0f, 1.0f, 4.0f});  // floor, top at y = 0
  if (withAreas) e.AllObjects().back()->setLayer(kFloorLayer);
  StaticBox(e, {-1.5f, 3.0f, 0.0f}, {1.0f, 6.0f, 4.0f});                  // walls
  StaticBox(e, {length + 1.5f, 3.0f, 0.0f}, {1.0f, 6.0f, 4.0f});
  for (int i = 0; i < n; ++i) {
    engine::GameObject* o = e.CreateGameObject("unit");
    o->transform().setPosition({spacing * (static_cast<float>(i) + 0.5f), 1.0f, 0.0f});
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->constraints = engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ;
    o->AddComponent<engine::CapsuleCollider>(Vector3::zero(), 0.5f, 2.0f);
    if (withAreas) {
      o->setLayer(kUnitLayer);
      engine::GameObject* area = e.CreateGameObject("area", true, &o->transform());
      area->setLayer(kAreaLayer);
      area->AddComponent<engine::BoxCollider>(Vector3(0.8f, 0.0f, 0.0f), Vector3(1.6f, 1.0f, 1.0f))->isTrigger = true;
    }
    s.bodies.push_back(rb);
  }
  return s;
}

void Run(benchmark::State& state, float spacing) {
  const int n = static_cast<int>(state.range(0));
  Strip strip = MakeStrip(n, spacing);
  for (int i = 0; i < 10; ++i) strip.world->Step(0.02f);  // settle on the floor
  long long steps = 0;
  for (auto _ : state) {
    // Locomotion writes the velocity every step. Neighbours walk opposite ways and turn
    // every second, so the strip keeps its shape however long the run.
    const bool turn = (steps / 50) % 2 == 1;
    for (std::size_t i = 0; i < strip.bodies.size(); ++i)
      strip.bodies[i]->velocity.x = ((i % 2 == 0) != turn) ? 3.0f : -3.0f;
    strip.world->Step(0.02f);
    ++steps;
  }
  state.counters["time_per_body"] =
      benchmark::Counter(static_cast<double>(steps) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["contacts"] = static_cast<double>(strip.world->CollisionPairCount());
  state.SetItemsProcessed(steps * n);
}

void Queries(benchmark::State& state, bool afterPhase) {
  const int n = static_cast<int>(state.range(0));
  Strip strip = MakeStrip(n, 1.5f, true);
  for (int i = 0; i < 10; ++i) strip.world->Step(0.02f);  // settle on the floor
  std::vector<engine::Collider*> found;
  long long steps = 0, hits = 0;
  for (auto _ : state) {
    if (afterPhase) strip.world->OnAfterUpdate();
    for (engine::Rigidbody* rb : strip.bodies) {
      const Vector3 at = rb->transform().position();
      engine::RaycastHit hit;
      if (strip.world->Raycast(at + Vector3(0, 1, 0), Vector3::down(), hit, 10.0f, 1 << kFloorLayer)) ++hits;
      strip.world->OverlapSphere(at, 0.3f, 1 << kFloorLayer, found);
      hits += static_cast<long long>(found.size());
    }
    strip.world->Step(0.02f);
    ++steps;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["time_per_body"] =
      benchmark::Counter(static_cast<double>(steps) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(steps * n);
}

void BM_PhysicsQueries(benchmark::State& state) { Queries(state, false); }
void BM_PhysicsQueriesAfterPhase(benchmark::State& state) { Queries(state, true); }
void BM_PhysicsStep(benchmark::State& state) { Run(state, 10.0f); }
void BM_PhysicsStepCrowded(benchmark::State& state) { Run(state, 0.9f); }

BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepCrowded)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsQueries)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsQueriesAfterPhase)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
