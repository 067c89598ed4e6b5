#pragma once
// The demo's level: a fixed horizontal range and nothing to play. Least form: keeps the
// range (the border walls join with the demo level). Its events never fire; StartLevel and
// DestroyLevel do nothing.

#include "engine/reactive/ReactiveProperty.h"
#include "game/levels/ILevelManager.h"

namespace game {

class DemoLevelManager : public ILevelManager {
 public:
  void InitializeRange(engine::Vector2 range) { _range = range; }

  engine::Event<>& OnLevelComplete() override { return _onLevelComplete; }
  engine::Event<>& OnStageComplete() override { return _onStageComplete; }
  engine::Event<>& OnNextStageStart() override { return _onNextStageStart; }
  const engine::ReadOnlyReactiveProperty<float>& Progress() const override { return _progress; }
  int TotalStages() const override { return 0; }
  int CompletedStages() const override { return 0; }
  engine::Vector2 LevelRange() const override { return _range; }
  void StartLevel() override {}
  void DestroyLevel() override {}

 private:
  engine::Vector2 _range;
  engine::ReactiveProperty<float> _progress{0.0f};
  engine::Event<> _onLevelComplete;
  engine::Event<> _onStageComplete;
  engine::Event<> _onNextStageStart;
};

}  // namespace game
