#pragma once
// A test engine set up for units: physics world, animation phase, a configuration provider
// that serves AttackPowerSettings, and helpers to build the floor, walls and units of the
// units test scene. Frames are 0.02 s, so each frame runs exactly one physics step.

#include <typeinfo>

#include "engine/core/Engine.h"
#include "game/units/AttackPowerSettings.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/IConfigProviderService.h"
#include "game/assembly/DummyEnemy.h"
#include "game/assembly/PlayerController.h"
#include "game/units/PlayerMovement.h"
#include "game/assembly/TestScene.h"
#include "game/units/UnitUtility.h"
#include "tests/fixtures/TestWorld.h"

namespace units_test {

class PowerProvider : public game::IConfigProviderService {
 public:
  game::AttackPowerSettings power;
  void* Find(const std::type_info& type, const std::string*) override {
    return type == typeid(game::AttackPowerSettings) ? &power : nullptr;
  }
};

class UnitTestWorld {
 public:
  UnitTestWorld() {
    _previous = game::ConfigData::providerService;
    game::ConfigData::providerService = &provider;
    game::TestScene::Install(engine());
  }
  ~UnitTestWorld() { game::ConfigData::providerService = _previous; }

  engine::Engine& engine() { return world.engine(); }
  engine::RecorderSink& log() { return world.log(); }
  void Steps(int n = 1) { world.StepFrames(n, 0.02); }

  // Floor and walls of the test scene, no units.
  void Stage() {
    game::TestScene::MakeBlock(engine(), "Floor", game::UnitUtils::EnvironmentLayerName(), {0, -0.5f, 0},
                               {2 * game::TestScene::FloorHalfLength, 1, 4});
    game::TestScene::MakeBlock(engine(), "WallLeft", game::UnitUtils::StageLayerName(),
                               {game::TestScene::WallX + 0.5f, 2.5f, 0}, {1, 5, 4});
    game::TestScene::MakeBlock(engine(), "WallRight", game::UnitUtils::StageLayerName(),
                               {-game::TestScene::WallX - 0.5f, 2.5f, 0}, {1, 5, 4});
  }
  game::PlayerController* Hero(engine::Vector3 at = {0, 0, 0}, game::DIRECTION facing = game::DIRECTION::Right) {
    return game::TestScene::MakeUnit<game::PlayerController, game::PlayerMovement>(
        engine(), "Hero", game::UnitTemplateSettings::Load("hero"), at, facing);
  }
  game::DummyEnemy* Enemy(engine::Vector3 at, game::DIRECTION facing = game::DIRECTION::Left) {
    return game::TestScene::MakeUnit<game::DummyEnemy, game::AbstractMovement>(
        engine(), "Dummy", game::UnitTemplateSettings::Load("melee_enemy"), at, facing);
  }

  PowerProvider provider;
  testing_support::TestWorld world;

 private:
  game::IConfigProviderService* _previous = nullptr;
};

}  // namespace units_test
