// Remote configuration: looking up every key of an activated source of N keys (each look-up
// must take constant time, so the total grows with N, not N squared), and checking a JSON text
// of N members against the input limits.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/platform/RemoteConfigLocal.h"

namespace {

void BM_LookUpEveryKey(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::RemoteConfigLocal::Values values;
  for (int i = 0; i < state.range(0); ++i) values.emplace_back("v2_key" + std::to_string(i), "{}");
  engine::RemoteConfigLocal remote(std::move(values));
  remote.FetchAsync(0, nullptr);
  engine.Frame();
  remote.ActivateAsync(nullptr);
  engine.Frame();
  const std::vector<std::string> keys = remote.Keys();
  for (auto _ : state) {
    std::size_t found = 0;
    for (const std::string& key : keys) found += remote.GetValue(key).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LookUpEveryKey)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

void BM_CheckJsonLimits(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":[1,2,3]";
  text += "}";
  for (auto _ : state) benchmark::DoNotOptimize(engine::CheckJsonLimits(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CheckJsonLimits)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
