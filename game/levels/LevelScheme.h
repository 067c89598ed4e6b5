#pragma once
// A level's layout: its stages in order, each with its waves. Authored content, read only at
// run time; a generated Level holds copies.
// - Stage: the kind, its width along x, the behaviour-tree globals while it runs
//   ("attackCooldown", "seriesCooldown", "countSeriesForCooldown"), how many enemies may
//   attack at once, its waves, its props and the weapons lying in it. EnemyCount = the sum of its
//   waves'.
// - StageProp: a prop template (PropTemplates::Placeable) standing `at` the share of the
//   stage's width from where the stage starts (0 its start, 1 its wall) and `zAxis` across
//   the depth band (0 one side, 1 the other), both clamped into [0, 1].
// - LevelScheme: a key (its file name), whether it is a boss layout, whether it may be chosen
//   while newly unlocked enemies wait to be met, and the stages. EnemyCount = the sum of its
//   stages'.
// Container order, which the saved enemy sequence follows: stages in order, in each the
// waves in order, in each the containers in order (ForEachContainer).

#include <functional>
#include <string>
#include <vector>

#include "game/combat/weapons/WeaponPreset.h"
#include "game/levels/Wave.h"

namespace game {

enum class StageType : int { Battle = 0 };

struct StageProp {
  std::string prop;
  float at = 0.5f;
  float zAxis = 0.5f;
};

// A weapon lying in a stage from its start: `x` metres into the stage from its start (toward
// its wall), `zAxis` across the depth band (0 near edge .. 1 far edge), like an enemy's entry.
struct StageWeapon {
  WeaponPreset weapon;
  float x = 0;
  float zAxis = 0.5f;
};

struct Stage {
  StageType type = StageType::Battle;
  float stageWidth = 15;
  float globalAttackCooldown = 0;
  float globalSeriesOfAttackCooldown = 0;
  int maxSeries = 4;
  int maxAttackers = 4;
  std::vector<Wave> Waves;
  std::vector<StageProp> props;
  // Content "weapons": [{"weapon": "<name in content/weapons/weapons.json>", "x": 3,
  // "zAxis": 0.5}]; an entry naming no known weapon is logged and left out.
  std::vector<StageWeapon> weapons;

  int EnemyCount() const {
    int n = 0;
    for (const Wave& w : Waves) n += w.EnemyCount();
    return n;
  }
  // A copy of the configured part (the waves' run-time lists empty).
  Stage ConfiguredCopy() const {
    Stage copy = *this;
    copy.Waves.clear();
    for (const Wave& w : Waves) copy.Waves.push_back(w.ConfiguredCopy());
    return copy;
  }
};

struct LevelScheme {
  std::string key;
  bool IsBoss = false;
  bool CanBeSelectedForNewCharacters = false;
  std::vector<Stage> Stages;

  int EnemyCount() const {
    int n = 0;
    for (const Stage& s : Stages) n += s.EnemyCount();
    return n;
  }
};

// Every container of `stages` in container order.
inline void ForEachContainer(std::vector<Stage>& stages, const std::function<void(EnemyContainer&)>& visit) {
  for (Stage& s : stages)
    for (Wave& w : s.Waves)
      for (EnemyContainer& c : w.enemyPresets) visit(c);
}

}  // namespace game
