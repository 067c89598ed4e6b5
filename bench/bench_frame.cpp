// One frame over many objects with an Update hook and many suspended routines.
// Reports nanoseconds per object per frame and heap allocations per frame (resuming a
// suspended routine must not allocate).

#include <benchmark/benchmark.h>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Ticker : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

engine::Routine EveryFrame(int* counter) {
  for (;;) {
    co_await engine::NextFrame{};
    ++*counter;
  }
}

engine::Routine LongWait() {
  for (;;) co_await engine::Seconds(1000.0);
}

void BM_Frame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto clockOwner = std::make_unique<engine::ManualClock>();
  engine::ManualClock* clock = clockOwner.get();
  engine::Engine engine(std::move(clockOwner));
  int resumed = 0;
  for (int i = 0; i < n; ++i) {
    auto* t = engine.CreateGameObject("o")->AddComponent<Ticker>();
    if (i % 2 == 0) t->StartCoroutine(EveryFrame(&resumed));
    else t->StartCoroutine(LongWait());
  }
  clock->Advance(1.0 / 60);
  engine.Frame();  // starts everything
  long long before = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    engine.Frame();
    ++frames;
  }
  long long allocs = g_allocations.load() - before;
  // Seconds per object per frame (printed with an SI prefix, e.g. "21n" = 21 ns).
  state.counters["time_per_object"] =
      benchmark::Counter(static_cast<double>(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
  state.counters["routines_resumed"] = resumed;
  state.SetItemsProcessed(frames * n);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
