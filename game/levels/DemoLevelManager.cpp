/*
 * Builds the demo's bounds by keeping the given range and raising a plain wall at each end of it.
 */
#include "game/levels/DemoLevelManager.h"

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"
#include "game/levels/LevelStageSpawnPosition.h"
#include "game/levels/TriggerWall.h"

namespace game {

void DemoLevelManager::InitializeRange(engine::Vector2 range, engine::Vector3 wallSize) {
  _levelRange = range;
  // Stays 0 when no engine is running or the scene has no marker, so the walls are still made.
  float z = 0;
  if (engine::Engine* engine = engine::Engine::Current())
    if (auto* marker = engine->FindObjectOfType<LevelStageSpawnPosition>()) z = marker->transform().position().z;
  LevelWallsGenerator::CreateWall("LevelLeftBorder", false, engine::Vector3(range.x, 0, z), wallSize);
  LevelWallsGenerator::CreateWall("LevelRightBorder", false, engine::Vector3(range.y, 0, z), wallSize);
}

}  // namespace game
