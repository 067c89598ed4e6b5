#pragma once
// The pools one redraw of a level's enemies takes its random presets from.
// Made from the available units: the waiting new presets, and three pools of the researched
// ones (RandomAll: all; RandomMelee and RandomRange: those of that kind).
// GetNext(type):
//   1. a waiting new preset first: for RandomAll any of them, else one of the requested kind;
//      a uniform pick, which leaves the waiting list;
//   2. else a uniform pick from the type's pool (refilled when empty; none when still empty),
//      removed from all three pools, each pool that runs dry refilled at once.
// So one redraw meets every waiting new preset of a kind before any repeat, and a preset
// drawn comes back only after its pool ran dry.

#include <map>
#include <memory>

#include "engine/math/Random.h"
#include "game/levels/IAvailableUnits.h"
#include "game/levels/Wave.h"

namespace game {

class IRandomPool {
 public:
  virtual ~IRandomPool() = default;
  virtual std::shared_ptr<const UnitPreset> GetNext(RandomEnemyType type) = 0;
};

class TrueRandomPool : public IRandomPool {
 public:
  TrueRandomPool(const IAvailableUnits& units, engine::RandomSource& random);
  std::shared_ptr<const UnitPreset> GetNext(RandomEnemyType type) override;

 private:
  void Refill(RandomEnemyType type);

  PresetList _researched;
  PresetList _newUnits;
  std::map<RandomEnemyType, PresetList> RandomPools;
  engine::RandomSource* _random;
};

}  // namespace game
