#pragma once
// The level manager of a generated level: it lays the level out when it is made and plays
// its stages in order.
//
// - Layout (construction): the solid border "LevelLeftBorder" at the start place and
//   "LevelRightBorder" the sum of the stage widths further toward -x; each stage laid out
//   from where the previous one ended (next width: the next stage's, the last its own).
//   The borders' inner faces bound the level.
// - LevelRange: (the start border's inner face, the block wall of the furthest stage that is
//   started or prepared, else the far border): before the start the whole level, then up to
//   the wall the hero is fighting behind.
// - StartLevel(): once per manager. Counts an attempt (shared by all managers; 0 again after
//   a win), sends "LevelPlay" "Start" and starts the first stage. A level without stages
//   completes on the next frame.
// - A stage asking for the next one (its trigger) or the level's start starts the first stage
//   not started and raises OnNextStageStart. A completed stage prepares the next one and
//   raises OnStageComplete; after the last, the level completes: OnLevelComplete,
//   CompleteLevels + 1, "LevelPlay" "Complete". Completion happens once.
// - "LevelPlay" carries "Duration" (whole unscaled seconds since StartLevel) and "Attempt".
// - Progress = the sum of the started stages' progress / the number of stages (1 without
//   stages). CompletedStages = started - 1, never below 0.
// - DestroyLevel(): every stage destroyed (walls, enemies, pending spawns), the borders too.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/routine/RoutineHost.h"
#include "game/levels/ILevelManager.h"
#include "game/levels/ILevelStage.h"
#include "game/levels/Level.h"
#include "game/levels/TriggerWall.h"

namespace game {

class AbstractUnit;
class IStagesFactory;

// The level's extent between its border walls' inner faces.
struct LevelBorders {
  float _leftBorderPosition = 0;
  float _rightBorderPosition = 0;
};

class BaseLevelManager : public ILevelManager, public engine::RoutineHost {
 public:
  static inline int _attempt = 0;

  // `stagesFactory` is used while the manager is made.
  BaseLevelManager(Level level, IStagesFactory& stagesFactory, engine::Vector3 initialPlace, AbstractUnit* player,
                   engine::Vector3 wallSize);
  ~BaseLevelManager() override;

  engine::Event<>& OnLevelComplete() override { return _onLevelComplete; }
  engine::Event<>& OnStageComplete() override { return _onStageComplete; }
  engine::Event<>& OnNextStageStart() override { return _onNextStageStart; }
  const engine::ReadOnlyReactiveProperty<float>& Progress() const override { return _progress; }
  int TotalStages() const override { return static_cast<int>(_stages.size()); }
  int CompletedStages() const override;
  engine::Vector2 LevelRange() const override;
  void StartLevel() override;
  void DestroyLevel() override;
  void LevelFailed();

  const Level& CurrentLevel() const { return _lvl; }
  ILevelStage* CurrentStage() const;
  ILevelStage* StageAt(std::size_t i) const { return i < _stages.size() ? _stages[i].get() : nullptr; }
  bool HasUncompletedStage() const;
  bool IsStarted() const { return _started; }
  bool IsComplete() const { return _complete; }

 private:
  static engine::Routine CompleteNextFrame(BaseLevelManager* self);
  void Build(IStagesFactory& factory);
  void StartNextStage();
  void StageComplete(ILevelStage* stage);
  void LevelComplete();
  void UpdateProgress();
  void SendLevelPlay(const char* action) const;

  Level _lvl;
  engine::Vector3 _initialPlace;
  engine::Vector3 _wallSize;
  engine::Ref<AbstractUnit> _playerController;
  std::vector<std::unique_ptr<ILevelStage>> _stages;
  std::vector<engine::Ref<TriggerWall>> _walls;
  LevelBorders _borders;
  engine::ReactiveProperty<float> _progress{0.0f};
  engine::Event<> _onLevelComplete;
  engine::Event<> _onStageComplete;
  engine::Event<> _onNextStageStart;
  double _levelStartTime = 0;
  bool _started = false;
  bool _complete = false;
  bool _destroyed = false;
};

}  // namespace game
