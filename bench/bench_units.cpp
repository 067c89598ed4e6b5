// A full frame (one 0.02 s physics step, locomotion, animators, value watches, routines)
// with N walking units on a long strip: a floor under the whole strip and a stage wall at
// each end. Units are the test scene's melee enemies (rigid body, capsule, state, stats and
// health, locomotion, animator), 10 m apart, walking to and fro through move commands and
// turning every second. Reports seconds of frame per unit ("time_per_unit", e.g. "2u" =
// 2 microseconds), which stays about flat as N grows when every part costs linearly.

#include <benchmark/benchmark.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/reactive/ReactiveModule.h"
#include "game/units/AttackPowerSettings.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/IConfigProviderService.h"
#include "game/assembly/DummyEnemy.h"
#include "game/units/MoveCommand.h"
#include "game/assembly/TestScene.h"
#include "game/units/UnitUtility.h"

namespace {

using engine::Vector3;

class PowerProvider : public game::IConfigProviderService {
 public:
  game::AttackPowerSettings power;
  void* Find(const std::type_info& type, const std::string*) override {
    return type == typeid(game::AttackPowerSettings) ? &power : nullptr;
  }
};

struct Strip {
  PowerProvider provider;
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<engine::Engine> engine;
  std::vector<game::AbstractUnit*> units;
  ~Strip() {
    engine.reset();
    game::ConfigData::providerService = nullptr;
  }
};

std::unique_ptr<Strip> MakeStrip(int n) {
  auto s = std::make_unique<Strip>();
  game::ConfigData::providerService = &s->provider;
  auto clock = std::make_unique<engine::ManualClock>();
  s->clock = clock.get();
  s->engine = std::make_unique<engine::Engine>(std::move(clock));
  engine::Engine& e = *s->engine;
  engine::PrefsModule::InMemory(e);
  engine::ReactiveModule::Install(e);
  game::TestScene::Install(e);
  const float spacing = 10.0f;
  const float length = spacing * static_cast<float>(n);
  game::TestScene::MakeBlock(e, "Floor", game::UnitUtils::EnvironmentLayerName(), {length * 0.5f, -0.5f, 0},
                             {length + 4, 1, 4});
  game::TestScene::MakeBlock(e, "WallA", game::UnitUtils::StageLayerName(), {-1.5f, 2.5f, 0}, {1, 5, 4});
  game::TestScene::MakeBlock(e, "WallB", game::UnitUtils::StageLayerName(), {length + 1.5f, 2.5f, 0}, {1, 5, 4});
  const game::UnitTemplateSettings settings = game::UnitTemplateSettings::Load("melee_enemy");
  for (int i = 0; i < n; ++i)
    s->units.push_back(game::TestScene::MakeUnit<game::DummyEnemy, game::AbstractMovement>(
        e, "unit", settings, {spacing * (static_cast<float>(i) + 0.5f), 0, 0}, game::DIRECTION::Left));
  return s;
}

void Frame(Strip& s) {
  s.clock->Advance(0.02);
  s.engine->Frame();
}

void BM_UnitsFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<Strip> strip = MakeStrip(n);
  for (int i = 0; i < 10; ++i) Frame(*strip);  // settle on the floor
  auto left = std::make_shared<game::MoveCommand>(engine::Vector2(1, 0), false);
  auto right = std::make_shared<game::MoveCommand>(engine::Vector2(-1, 0), false);
  long long frames = 0;
  for (auto _ : state) {
    const bool turn = (frames / 50) % 2 == 1;
    for (std::size_t i = 0; i < strip->units.size(); ++i) strip->units[i]->Execute(((i % 2 == 0) != turn) ? left : right);
    Frame(*strip);
    ++frames;
  }
  state.counters["time_per_unit"] =
      benchmark::Counter(static_cast<double>(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(frames * n);
}

BENCHMARK(BM_UnitsFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
