#pragma once
// The demo's level: a fixed horizontal range between two solid border walls and nothing to
// play. InitializeRange(range) keeps the range and puts "LevelLeftBorder" at range.x and
// "LevelRightBorder" at range.y (the z of the scene's LevelStageSpawnPosition); LevelRange is
// the kept range (the walls' centres). Its events never fire; StartLevel and DestroyLevel do
// nothing; it has no stages.

#include "engine/math/Vector3.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/levels/ILevelManager.h"

namespace game {

class DemoLevelManager : public ILevelManager {
 public:
  void InitializeRange(engine::Vector2 range, engine::Vector3 wallSize = engine::Vector3(1, 10, 20));

  engine::Event<>& OnLevelComplete() override { return _onLevelComplete; }
  engine::Event<>& OnStageComplete() override { return _onStageComplete; }
  engine::Event<>& OnNextStageStart() override { return _onNextStageStart; }
  const engine::ReadOnlyReactiveProperty<float>& Progress() const override { return _progress; }
  int TotalStages() const override { return 0; }
  int CompletedStages() const override { return 0; }
  engine::Vector2 LevelRange() const override { return _levelRange; }
  void StartLevel() override {}
  void DestroyLevel() override {}

 private:
  engine::Vector2 _levelRange;
  engine::ReactiveProperty<float> _progress{0.0f};
  engine::Event<> _onLevelComplete;
  engine::Event<> _onStageComplete;
  engine::Event<> _onNextStageStart;
};

}  // namespace game
