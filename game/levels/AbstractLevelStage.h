#pragma once
// A stage of a running level: a strip of the level behind a block wall, played wave by wave.
//
// - Init(stage, position, nextStageSize): the stage starts at position.x and ends
//   stageWidth further toward -x, where its block wall "StageWall" (solid) stands; Range =
//   (position.x, the wall's inner face). The next-stage trigger "NextStageTrigger" stands
//   nextStageTriggerDistance x nextStageSize beyond the wall; the hero leaving it toward -x
//   (once) hides it and raises OnStartNext. Every wave's enemies are made, hidden, and the
//   stage's props are made where they stand: `at` of the width from the stage's start and
//   `zAxis` across the depth band, kept 0.75 m inside the walls and the band; its weapons are
//   laid loose on the floor, each x metres in from the start (kept one metre inside the
//   walls) and across the depth band by zAxis. Answers the wall's position (where the next
//   stage starts).
// - PrepareStage(): ready (the level's extent reaches this stage's wall).
// - StartStage(hero): started and ready; the attacker cap and the trees' globals
//   ("attackCooldown", "seriesCooldown", "countSeriesForCooldown") take the stage's values;
//   the first wave enters around the hero. A stage without waves completes on the next frame.
// - Only while started and not complete does the stage hear units' health and deaths:
//   a health change of an enemy raises OnSetProgress; when the current wave's health fraction
//   has fallen to its spawnNextConditionValue the next wave enters around the hero (past the
//   last wave, nothing). The stage completes once Progress >= 1 and the last of its enemies
//   has died: an enemy out of health whose death is still to come (a fall, the killing
//   skill, its death delay) keeps the stage open until its death, so the wall and the victory
//   come with the last death and every kill of the stage is counted before it ends.
//   A death lets the first waiting enemy of an earlier wave with interruptDelay enter now.
// - Progress = 1 - the mean of the waves' health fractions (1 without waves).
// - Completion happens once: marked complete first, then OnComplete, "stage complete" is
//   logged and the block wall opens (hidden), unless the stage was destroyed meanwhile.
// - Destroy(): stops listening, removes the walls, the props still standing, the waves'
//   enemies and pending spawns, and its placed weapons that still lie loose.
// An enemy enters at a distance drawn from enemySpawnDistance ahead of the hero
// (OffScreenRight, toward -x) or behind it (OffScreenLeft), across the depth band by
// zAxisSpawn, kept one metre inside the stage's walls.
//
// Counting for the run's summary: StageStarted, StageCompleted, WaveStarted, WaveCompleted.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHost.h"
#include "game/levels/ILevelStage.h"
#include "game/levels/TriggerWall.h"

namespace game {

class IGameBordersService;
class WeaponController;

// What every stage of a level shares: where pending spawns run, how enemies are made, the
// depth band, the enemy entry distances, the wall box and the trigger distance.
struct StageContext {
  engine::RoutineHost* host = nullptr;
  Wave::UnitMaker makeUnit;
  const IGameBordersService* borders = nullptr;
  engine::Vector2 enemySpawnDistance{5, 9};
  engine::Vector3 wallSize{1, 10, 20};
  float nextStageTriggerDistance = 0.25f;
};

class AbstractLevelStage : public ILevelStage {
 public:
  static inline engine::Event<> StageStarted;
  static inline engine::Event<> StageCompleted;
  static inline engine::Event<> WaveStarted;
  static inline engine::Event<> WaveCompleted;

  explicit AbstractLevelStage(StageContext context);
  ~AbstractLevelStage() override;

  engine::Vector3 Init(Stage& stage, engine::Vector3 position, float nextStageSize) override;
  void PrepareStage() override { _ready = true; }
  void StartStage(AbstractUnit* player) override;
  void Destroy() override;
  bool IsStarted() const override { return _isStarted; }
  bool IsReady() const override { return _isStarted || _ready; }
  bool IsComplete() const override { return _isComplete; }
  float Progress() const override;
  engine::Vector2 Range() const override { return _range; }
  int CurrentWave() const override { return _currentWave; }

  TriggerWall* BlockWall() const { return _blockWall.Get(); }
  TriggerWall* ExitWall() const { return _exitWall.Get(); }
  const Stage* Record() const { return _stage; }
  // The props this stage made that still stand.
  std::vector<engine::GameObject*> Props() const;

 private:
  static engine::Routine CompleteNextFrame(AbstractLevelStage* self, std::shared_ptr<bool> alive);
  void PlaceProps();
  void HealthChanged(AbstractUnit* unit);
  void EnemyDeath(AbstractUnit* unit);
  void StartWave(std::size_t index, engine::Vector3 hero);
  void CountCompletedWaves();
  bool AllBeaten() const;
  void Complete();
  engine::Vector3 SpawnPosition(AbstractUnit& unit, const EnemyContainer& container, engine::Vector3 hero) const;
  void PlaceWeapons(const Stage& stage);

  StageContext _context;
  Stage* _stage = nullptr;
  int _currentWave = 0;
  engine::Vector2 _range;
  engine::Ref<AbstractUnit> _player;
  engine::Ref<TriggerWall> _blockWall;
  engine::Ref<TriggerWall> _exitWall;
  std::vector<engine::Ref<engine::GameObject>> _props;
  std::vector<engine::Ref<WeaponController>> _weapons;  // the stage's weapons as placed
  std::vector<bool> _waveCounted;
  engine::EventToken _healthToken = 0;
  engine::EventToken _deathToken = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _isStarted = false;
  bool _ready = false;
  bool _isComplete = false;
  bool _destroyed = false;
};

// The stage of StageType Battle.
class BattleStage : public AbstractLevelStage {
 public:
  using AbstractLevelStage::AbstractLevelStage;
};

}  // namespace game
