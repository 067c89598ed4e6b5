// Saved data: a flush of 1, 10 and 100 changed keys on a real file, waited for or handed to the
// writer as a frame does; a flush into a store of the game's size spaced as the game spaces
// them; and a read of an encrypted int that is already loaded (must not decipher).

#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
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

// A store of the game's size (about 100 enciphered keys with short enciphered values, as a
// hundred levels leave it) on a real file; one key changes (a hit's resource counter) and the
// frame hands it to the writer. Between two such flushes the game plays on for about 1.7 s of
// fighting: here the writer's commit is waited for, then `state.range(0)` ms pass while 8 MiB
// are walked through (the frames in between take the caches), so no flush finds the store's
// pages, the file or the writer warm. The time is what the frame pays (the change and the
// hand-off); "commit_us" is the writer's commit of that flush, which the frame does not wait for.
void BM_GameSizedSpacedFlush(benchmark::State& state) {
  TempDir dir;
  auto store = engine::PrefsStore::OpenDirectory(dir.path);
  if (!store) {
    state.SkipWithError("store cannot be opened");
    return;
  }
  constexpr int kKeys = 100;
  auto name = [](int i) {
    std::string key = "ENC-" + std::to_string(i * 7919) + "+x3RphqoE0+VTaId9X21ug/bErkgIiMjY=";
    return key.substr(0, 48);
  };
  auto value = [](int i, int version) { return "9vX" + std::to_string(i) + "qL2+" + std::to_string(version) + "Tz0aQ=="; };
  for (int i = 0; i < kKeys; ++i) store->SetString(name(i), value(i, 0));
  store->Flush();
  const std::string counter = name(42);
  std::vector<unsigned char> frames(8u << 20);
  double commitSeconds = 0;
  int flushes = 0;
  for (auto _ : state) {
    ++flushes;
    const auto start = std::chrono::steady_clock::now();
    store->SetString(counter, value(42, flushes));
    store->FlushInBackground();
    const auto handed = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(handed - start).count());
    store->Flush();  // waits for the writer's commit of what was handed
    commitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - handed).count();
    for (std::size_t i = 0; i < frames.size(); i += 64) frames[i] = static_cast<unsigned char>(frames[i] + 1);
    benchmark::DoNotOptimize(frames.data());
    std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
  }
  state.counters["commit_us"] = flushes ? commitSeconds * 1e6 / flushes : 0;
  state.counters["keys"] = kKeys;
}
BENCHMARK(BM_GameSizedSpacedFlush)->Arg(100)->Iterations(30)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
