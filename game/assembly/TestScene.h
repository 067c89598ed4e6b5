#pragma once
// The units test scene "UnitsTestScene": a floor on "Environment" (top at y = 0, x from -20
// to 20, depth -2 to 2), two "stage" walls with their inner faces at x = +-10, the hero at
// x = 0 facing Right (toward -x) and a dummy enemy at x = -1.2 facing Left. Tests, the
// benchmark and the damage tests build their fights on it.
//
// - Install(engine): the physics world and the animation phase; call it when the engine is
//   set up (never from inside a module hook).
// - Register(engine): Install, then the scene builder under SceneName.
// - Build(engine): the scene's objects in the active scene (the builder's body).
// - MakeUnit<TUnit, TMovement>(...): one unit from template settings: rigid body, capsule,
//   UnitState, UnitStatsManager (stats from the settings), HealthSystem, locomotion, the unit,
//   a "Model" child with the animator preset and a UnitAnimator, and a blob shadow. Made
//   active, placed and turned to `facing`.
// - Units read the configuration's AttackPowerSettings when their stats are made.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/DIRECTION.h"
#include "game/assembly/UnitTemplateSettings.h"

namespace engine {
class AnimatorPresetLibrary;
class Engine;
}  // namespace engine

namespace game {

class DummyEnemy;
class PlayerController;

class TestScene {
 public:
  static constexpr const char* SceneName = "UnitsTestScene";
  static constexpr float WallX = 10.0f;  // inner faces at +-WallX
  static constexpr float FloorHalfLength = 20.0f;

  static void Install(engine::Engine& engine);
  static void Register(engine::Engine& engine);
  static void Build(engine::Engine& engine);

  // The game's animator presets, loaded once from content/animators.
  static engine::AnimatorPresetLibrary& Animators();

  // A static box on a named layer: `center` and `size` in world space.
  static engine::GameObject* MakeBlock(engine::Engine& engine, const std::string& name, const std::string& layer,
                                       engine::Vector3 center, engine::Vector3 size);

  template <class TUnit, class TMovement>
  static TUnit* MakeUnit(engine::Engine& engine, const std::string& name, const UnitTemplateSettings& settings,
                         engine::Vector3 position, DIRECTION facing);

  static PlayerController* Hero(engine::Engine& engine);
  static DummyEnemy* Dummy(engine::Engine& engine);

 private:
  static engine::GameObject* BeginUnit(engine::Engine& engine, const std::string& name, engine::Vector3 position);
  static void FinishUnit(engine::GameObject& root, AbstractUnit& unit, AbstractMovement& movement,
                         const UnitTemplateSettings& settings, DIRECTION facing);
};

template <class TUnit, class TMovement>
TUnit* TestScene::MakeUnit(engine::Engine& engine, const std::string& name, const UnitTemplateSettings& settings,
                           engine::Vector3 position, DIRECTION facing) {
  engine::GameObject* root = BeginUnit(engine, name, position);
  TMovement* movement = root->template AddComponent<TMovement>();
  TUnit* unit = root->template AddComponent<TUnit>();
  FinishUnit(*root, *unit, *movement, settings, facing);
  return unit;
}

}  // namespace game
