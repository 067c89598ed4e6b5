#pragma once
// One wave of a stage: the enemies that enter together, and when the next wave may start.
//
// Configured part (content): `enemyPresets`, one EnemyContainer per enemy (at least one), and
// `spawnNextConditionValue`: the next wave starts once this wave's remaining health fraction
// has fallen to it (0: only when every enemy of the wave is dead).
//
// Run-time part (a copy owned by the running level):
// - Init(maker): makes one enemy per container (the container's preset, at the origin),
//   inactive until it enters. Its maximum health is kept, so a destroyed enemy still counts
//   toward WaveMaxHp and counts as 0 toward WaveCurrentHp (the fractions never jump).
// - WaveMaxHp = sum of the kept maxima; WaveCurrentHp = sum of the live enemies' health
//   (WaveMaxHp while the wave has no enemies); WaveHpState = current / max (1 before Init, 0
//   when none of its enemies could be made: they count as beaten); IsWaveComplete: nothing left; IsNeedStartNextWave: WaveHpState <=
//   spawnNextConditionValue. HasDyingEnemy: one of its enemies is out of health but its death
//   has not come yet (it waits on a fall, the killing skill or its death delay).
// - StartWave(hero, host, place): logs "SpawnEnemy"; for every enemy i a spawn action that
//   places it at place(i) and activates it (nothing when it is dead or already in); a
//   container with spawnDelay > 0 runs it after that many seconds of game time on `host`, the
//   others at once. Delayed enemies are placed from the hero position the wave started at.
// - EnemyDead(): the first enemy still waiting (alive and inactive): its container has
//   `interruptDelay` -> it enters now (its pending routine later finds it in) and true;
//   otherwise false. No waiting enemy -> false.
// - Clear(): stops the pending spawns, destroys the wave's enemies and forgets them, so the
//   same wave can be made again.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHost.h"

namespace game {

class AbstractUnit;
struct UnitPreset;

enum class EnemySpawnType : int { OffScreenRight = 0, OffScreenLeft = 1 };
enum class RandomEnemyType : int { RandomAll = 0, RandomRange = 1, RandomMelee = 2 };

// One enemy of a wave; an empty preset is drawn when the level is generated.
struct EnemyContainer {
  EnemySpawnType spawnType = EnemySpawnType::OffScreenRight;
  float zAxisSpawn = 0.5f;
  float spawnDelay = 0;
  bool interruptDelay = false;
  RandomEnemyType RandomType = RandomEnemyType::RandomAll;
  std::shared_ptr<const UnitPreset> preset;
};

struct Wave {
  using UnitMaker = std::function<AbstractUnit*(const UnitPreset&)>;
  using Placer = std::function<engine::Vector3(AbstractUnit&, const EnemyContainer&, engine::Vector3 hero)>;

  // An enemy of some wave entered the stage.
  static inline engine::Event<AbstractUnit*> EnemyEntered;

  std::vector<EnemyContainer> enemyPresets;
  float spawnNextConditionValue = 0;

  int EnemyCount() const { return static_cast<int>(enemyPresets.size()); }

  // A copy of the configured part only.
  Wave ConfiguredCopy() const;

  void Init(const UnitMaker& maker);
  void StartWave(engine::Vector3 hero, engine::RoutineHost& host, const Placer& place);
  bool EnemyDead();
  void SetActiveEnemys(bool active);
  void Clear(engine::RoutineHost* host);

  float WaveMaxHp() const;
  float WaveCurrentHp() const;
  float WaveHpState() const;
  bool IsWaveComplete() const { return WaveCurrentHp() <= 0; }
  bool HasDyingEnemy() const;
  bool IsNeedStartNextWave() const { return spawnNextConditionValue >= WaveHpState(); }
  bool Started() const { return _started; }
  bool Owns(const AbstractUnit* unit) const;
  const std::vector<engine::Ref<AbstractUnit>>& Enemies() const { return enemies; }

 private:
  void Spawn(std::size_t index);

  std::vector<engine::Ref<AbstractUnit>> enemies;
  std::vector<float> _maxHp;  // kept per enemy, also once it is gone
  std::vector<std::function<void()>> enemySpawnActions;
  std::vector<engine::RoutineHandle> spawnRoutines;
  bool _started = false;
};

}  // namespace game
