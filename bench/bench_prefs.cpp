// Saved data: a flush of 1, 10 and 100 changed keys on a real file, waited for or handed to the
// writer as a frame does, and a read of an encrypted int that is already loaded (must not
// decipher).

#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/EncryptedPrefsStore.h"
#include "engine/prefs/PrefsStore.h"

namespace {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/sidebrawl-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    path = made ? made : "";
  }
  ~TempDir() {
    if (!path.empty()) {
      nftw(
          path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 16,
          FTW_DEPTH | FTW_PHYS);
    }
  }
  std::string path;
};

// Changes `state.range(0)` keys, then either waits for them to be on disk (a level's start, a
// quit) or, as a frame does, only hands them to the writer thread, which commits while the
// frames go on.
void ChangeAndFlush(benchmark::State& state, bool waitForDisk) {
  TempDir dir;
  auto store = engine::PrefsStore::OpenDirectory(dir.path);
  if (!store) {
    state.SkipWithError("store cannot be opened");
    return;
  }
  const int changed = static_cast<int>(state.range(0));
  std::vector<std::string> keys;
  for (int i = 0; i < changed; ++i) keys.push_back("resource_" + std::to_string(i) + "_GLOBAL_V1");
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++frame;
    for (const std::string& key : keys) store->SetInt(key, frame);
    state.ResumeTiming();
    if (waitForDisk)
      benchmark::DoNotOptimize(store->Flush());
    else
      store->FlushInBackground();
  }
  state.SetItemsProcessed(state.iterations() * changed);
}

void BM_FlushChangedKeys(benchmark::State& state) { ChangeAndFlush(state, true); }
BENCHMARK(BM_FlushChangedKeys)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_HandChangedKeys(benchmark::State& state) { ChangeAndFlush(state, false); }
BENCHMARK(BM_HandChangedKeys)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ReadLoadedEncryptedInt(benchmark::State& state) {
  auto store = engine::PrefsStore::InMemory();
  engine::EncryptedPrefsStore prefs(*store, "bench-key");
  const std::string key = "softCoins_GLOBAL_V1";
  prefs.SetInt(key, 5);
  benchmark::DoNotOptimize(prefs.GetInt(key));
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt(key));
  if (prefs.DecipherCount() != 0) state.SkipWithError("a loaded value was deciphered again");
}
BENCHMARK(BM_ReadLoadedEncryptedInt);

// For scale: the first read of a value, which deciphers it.
void BM_ReadEncryptedIntFirstTime(benchmark::State& state) {
  auto store = engine::PrefsStore::InMemory();
  const std::string key = "softCoins_GLOBAL_V1";
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::EncryptedPrefsStore prefs(*store, "bench-key");
    if (i++ == 0) prefs.SetInt(key, 5);
    const std::string& storedKey = prefs.StoredKey(key);  // keep the key's own encipherment out
    benchmark::DoNotOptimize(storedKey);
    state.ResumeTiming();
    benchmark::DoNotOptimize(prefs.GetInt(key));
  }
}
BENCHMARK(BM_ReadEncryptedIntFirstTime);

}  // namespace

BENCHMARK_MAIN();
