// Headless play speed: the shipped program plays N seeded levels with the scripted player on
// a fresh data directory, and the benchmark reads its run summary. Reports game seconds per
// wall second ("x_real_time"; the wall time includes the program's start) and the levels
// played. One run per argument; the time shown is the whole run's.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void BM_HeadlessPlay(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sidebrawl-bench-play-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path summary = dir / "summary.json";
  const std::string command = std::string("'") + SIDEBRAWL_PROGRAM + "' --headless --autoplay --levels " +
                              std::to_string(levels) + " --seed 7 --summary '" + summary.string() +
                              "' --data-dir '" + (dir / "data").string() + "' > '" + (dir / "log.txt").string() +
                              "' 2>&1";
  nlohmann::json result;
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the program failed (see its log in the temp directory)");
      return;
    }
    std::ifstream in(summary);
    result = nlohmann::json::parse(in, nullptr, false);
  }
  if (!result.is_object() || !result.contains("gameSeconds") || !result.contains("wallSeconds")) {
    state.SkipWithError("no run summary");
    return;
  }
  const double game = result["gameSeconds"].get<double>();
  const double wall = result["wallSeconds"].get<double>();
  state.counters["game_seconds"] = game;
  state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
  state.counters["levels"] = result.value("levels", 0);
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_HeadlessPlay)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
