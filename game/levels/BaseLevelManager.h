#pragma once
// The level manager of a generated level. Least form: a level without stages.
// - StartLevel places the level's enemies (unit presets) through the unit factory, 4 m apart
//   ahead of the hero (toward -x, the hero's facing), and the level completes on the frame
//   after the last of them died (progress = the share of enemies dead).
// - A level without enemies (or without a unit factory, which is logged) completes on the
//   frame after StartLevel, never inside it.
// - DestroyLevel removes the enemies still there and stops the completion. A second
//   StartLevel does nothing.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/routine/RoutineHost.h"
#include "engine/scene/Transform.h"
#include "game/levels/ILevelManager.h"
#include "game/levels/Level.h"

namespace game {

class AbstractUnit;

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
  void SpawnEnemies();
  void EnemyDied(AbstractUnit* unit);

  Level _level;
  engine::Vector3 _initialPlace;
  engine::Transform* _player;
  engine::ReactiveProperty<float> _progress{0.0f};
  engine::Event<> _onLevelComplete;
  engine::Event<> _onStageComplete;
  engine::Event<> _onNextStageStart;
  engine::RoutineHandle _completion;
  std::vector<engine::Ref<AbstractUnit>> _enemies;
  int _dead = 0;
  engine::EventToken _deathToken;
  bool _started = false;
  bool _complete = false;
  bool _destroyed = false;
};

}  // namespace game
