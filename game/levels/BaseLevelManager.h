#pragma once
// The level manager of a generated level. Least form: a level without stages. StartLevel
// starts a routine on the manager that completes the level on the next frame (progress 1,
// OnLevelComplete), never inside StartLevel itself; DestroyLevel or the manager's end stops
// it. A second StartLevel while the first is pending does nothing.

#include "engine/math/Vector3.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/routine/RoutineHost.h"
#include "engine/scene/Transform.h"
#include "game/levels/ILevelManager.h"
#include "game/levels/Level.h"

namespace game {

class BaseLevelManager : public ILevelManager, public engine::RoutineHost {
 public:
  BaseLevelManager(Level level, engine::Vector3 initialPlace, engine::Transform* player);
  ~BaseLevelManager() override;

  engine::Event<>& OnLevelComplete() override { return _onLevelComplete; }
  engine::Event<>& OnStageComplete() override { return _onStageComplete; }
  engine::Event<>& OnNextStageStart() override { return _onNextStageStart; }
  const engine::ReadOnlyReactiveProperty<float>& Progress() const override { return _progress; }
  int TotalStages() const override { return 0; }
  int CompletedStages() const override { return 0; }
  engine::Vector2 LevelRange() const override;
  void StartLevel() override;
  void DestroyLevel() override;

  const Level& CurrentLevel() const { return _level; }
  bool IsStarted() const { return _started; }
  bool IsComplete() const { return _complete; }

 private:
  static engine::Routine CompleteNextFrame(BaseLevelManager* self);

  Level _level;
  engine::Vector3 _initialPlace;
  engine::Transform* _player;
  engine::ReactiveProperty<float> _progress{0.0f};
  engine::Event<> _onLevelComplete;
  engine::Event<> _onStageComplete;
  engine::Event<> _onNextStageStart;
  engine::RoutineHandle _completion;
  bool _started = false;
  bool _complete = false;
  bool _destroyed = false;
};

}  // namespace game
