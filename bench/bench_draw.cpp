// The cost of drawing one fight frame: the hero and N enemies standing in the camera's view
// on the level's floor between its walls, each with its shadow, figure and health bar.
// BM_BattleDrawList only builds the frame's draw list (what every frame pays before any
// pixel); BM_BattleDrawRender also draws it with the software renderer at 960x540, as a
// headless screenshot does. Reports the time per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/draw/DrawList.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/reactive/ReactiveModule.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "game/units/AttackPowerSettings.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/IConfigProviderService.h"
#include "game/levels/BattleDrawSource.h"
#include "game/assembly/DummyEnemy.h"
#include "game/assembly/PlayerController.h"
#include "game/units/PlayerMovement.h"
#include "game/assembly/TestScene.h"
#include "game/units/UnitUtility.h"

namespace {

using engine::Vector3;

// Answers configuration lookups with the attack power settings and with null for any other type.
// It hands out a pointer to its own member, so it has to outlive whatever looks settings up.
class PowerProvider : public game::IConfigProviderService {
 public:
  game::AttackPowerSettings power;
  void* Find(const std::type_info& type, const std::string*) override {
    return type == typeid(game::AttackPowerSettings) ? &power : nullptr;
  }
};

// Owns one scene and the global provider pointer that goes with it. The destructor ends the engine
// first, while the provider is still registered, and only then clears the pointer, so nothing torn
// down with the engine sees it null.
struct Arena {
  PowerProvider provider;
  // Not owned: the engine holds the clock, so this pointer is good only while the engine lives.
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<engine::Engine> engine;
  ~Arena() {
    engine.reset();
    game::ConfigData::providerService = nullptr;
  }
  void Frame() {
    clock->Advance(0.02);
    engine->Frame();
  }
};

// The provider is registered before the engine and the units are made, so lookups during their
// setup find it. It sits inside the heap-allocated Arena, so its address stays the same when the
// pointer is returned.
std::unique_ptr<Arena> MakeArena(int enemies) {
  auto a = std::make_unique<Arena>();
  game::ConfigData::providerService = &a->provider;
  auto clock = std::make_unique<engine::ManualClock>();
  a->clock = clock.get();
  a->engine = std::make_unique<engine::Engine>(std::move(clock));
  engine::Engine& e = *a->engine;
  engine::PrefsModule::InMemory(e);
  engine::ReactiveModule::Install(e);
  game::TestScene::Install(e);
  game::TestScene::MakeBlock(e, "Floor", game::UnitUtils::EnvironmentLayerName(), {0, -0.5f, 0}, {80, 1, 8});
  game::TestScene::MakeBlock(e, "WallA", game::UnitUtils::StageLayerName(), {-8, 2.5f, 0}, {1, 5, 8});
  game::TestScene::MakeBlock(e, "WallB", game::UnitUtils::StageLayerName(), {8, 2.5f, 0}, {1, 5, 8});
  game::TestScene::MakeUnit<game::PlayerController, game::PlayerMovement>(
      e, "Hero", game::UnitTemplateSettings::Load("hero"), {0, 0, 0}, game::DIRECTION::Right);
  const game::UnitTemplateSettings settings = game::UnitTemplateSettings::Load("melee_enemy");
  for (int i = 0; i < enemies; ++i) {
    // Ten columns from x -6 to 6 and five rows from z -2.5 to 1.5. Enemy 23 gets column 3 and row
    // 2, so x is -2 and z is -0.5. Enemy 50 would land on enemy 0's spot, so more than 50 need a
    // wider grid.
    const float x = -6.0f + 12.0f * static_cast<float>(i % 10) / 9.0f;
    const float z = -2.5f + static_cast<float>(i / 10 % 5);
    game::TestScene::MakeUnit<game::DummyEnemy, game::AbstractMovement>(e, "Enemy", settings, {x, 0, z},
                                                                       game::DIRECTION::Left);
  }
  engine::GameObject* camera = e.CreateGameObject("BattleCamera");
  camera->transform().setPosition(Vector3(0, 2.6f, 8.5f));
  camera->transform().setRotation(engine::Quaternion::Euler(7, 180, 0));
  camera->AddComponent<engine::Camera>();
  // Keep this equal to the size passed to CollectDraw and CreateOffscreen below.
  engine::Screen::SetSize(960, 540);
  for (int i = 0; i < 10; ++i) a->Frame();  // settle on the floor
  return a;
}

// Only the list building is timed: no engine frame runs in the loop, so each pass collects the
// same still scene. The arena is not touched there but must stay alive, as it owns that scene.
void BM_BattleDrawList(benchmark::State& state) {
  std::unique_ptr<Arena> arena = MakeArena(static_cast<int>(state.range(0)));
  game::BattleDrawSource source{game::FigureLooks{}};
  engine::DrawList list;
  for (auto _ : state) {
    // Without this the list would grow with each pass, and the commands counter would no longer
    // describe one frame.
    list.Clear();
    source.CollectDraw(list, 960, 540);
    benchmark::DoNotOptimize(list.Size());
  }
  state.counters["commands"] = static_cast<double>(list.Size());
}

void BM_BattleDrawRender(benchmark::State& state) {
  std::unique_ptr<Arena> arena = MakeArena(static_cast<int>(state.range(0)));
  // Declared before the renderer, which is given its address, so the renderer is destroyed first.
  game::BattleDrawSource source{game::FigureLooks{}};
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::CreateOffscreen(960, 540);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  renderer->AddSource(&source);
  for (auto _ : state) renderer->OnDraw();
}

// One enemy, one full row of ten, and all five rows filled.
BENCHMARK(BM_BattleDrawList)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleDrawRender)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
