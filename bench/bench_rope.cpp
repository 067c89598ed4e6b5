// The ropes' share of the physics step: N ropes of 3 m hung between a fixed anchor and an end
// that swings to and fro, stepped by the physics world with no other bodies. Reports seconds
// per rope per step ("time_per_rope"), for the coarsest and the finest resolution.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vector3;

void BM_RopeStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const float resolution = static_cast<float>(state.range(1)) / 100.0f;
  auto e = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*e);
  std::vector<engine::Transform*> ends;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* anchor = e->CreateGameObject("anchor");
    anchor->transform().setPosition({2.0f * i, 8, 0});
    engine::GameObject* end = e->CreateGameObject("end");
    end->transform().setPosition({2.0f * i + 3, 8, 0});
    auto* rope = e->CreateGameObject("rope")->AddComponent<engine::Rope>();
    rope->settings.resolution = resolution;
    rope->settings.maxBending = 0.3f;
    rope->Attach(engine::RopeEnd::A, &anchor->transform());
    rope->Attach(engine::RopeEnd::B, &end->transform());
    rope->SetLength(3);
    ends.push_back(&end->transform());
  }
  long long steps = 0;
  for (auto _ : state) {
    const float a = 0.05f * static_cast<float>(steps % 126);
    for (int i = 0; i < n; ++i) ends[i]->setPosition({2.0f * i + 3 * std::cos(a), 8 - 3 * std::sin(a), 0});
    world.Step(0.02f);
    ++steps;
  }
  state.counters["time_per_rope"] =
      benchmark::Counter(static_cast<double>(steps) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(steps * n);
}

BENCHMARK(BM_RopeStep)->Args({1, 0})->Args({8, 0})->Args({8, 100})->Args({64, 50})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
