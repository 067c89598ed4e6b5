/*
 * Deals out random enemy presets, using up the new ones before drawing on the researched ones. The
 * constructor snapshots both lists and fills three overlapping pools; GetNext then works on these
 * copies alone, so later unlocks need a new pool object.
 */
#include "game/levels/TrueRandomPool.h"

#include <algorithm>

#include "game/assembly/UnitPreset.h"

namespace game {

namespace {
bool OfKind(const UnitPreset& p, RandomEnemyType type) {
  switch (type) {
    case RandomEnemyType::RandomAll: return true;
    case RandomEnemyType::RandomMelee: return p.unitType == EnemyType::Melee;
    case RandomEnemyType::RandomRange: return p.unitType == EnemyType::Range;
  }
  return false;
}
constexpr RandomEnemyType kPoolOrder[] = {RandomEnemyType::RandomAll, RandomEnemyType::RandomMelee,
                                          RandomEnemyType::RandomRange};
}  // namespace

TrueRandomPool::TrueRandomPool(const IAvailableUnits& units, engine::RandomSource& random)
    : _researched(units.Units()), _newUnits(units.NewUnits()), _random(&random) {
  for (RandomEnemyType type : kPoolOrder) Refill(type);
}

void TrueRandomPool::Refill(RandomEnemyType type) {
  PresetList& pool = RandomPools[type];
  pool.clear();
  for (const auto& p : _researched)
    if (OfKind(*p, type)) pool.push_back(p);
}

std::shared_ptr<const UnitPreset> TrueRandomPool::GetNext(RandomEnemyType type) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < _newUnits.size(); ++i)
    if (OfKind(*_newUnits[i], type)) candidates.push_back(i);
  if (!candidates.empty()) {
    // The candidates are indexes into _newUnits, so the erase below removes the very entry picked.
    const std::size_t pick = candidates[static_cast<std::size_t>(_random->Range(0, static_cast<int>(candidates.size())))];
    auto preset = _newUnits[pick];
    _newUnits.erase(_newUnits.begin() + static_cast<std::ptrdiff_t>(pick));
    return preset;
  }
  PresetList& pool = RandomPools[type];
  if (pool.empty()) Refill(type);
  // Still empty after a refill means that no researched preset is of this kind.
  if (pool.empty()) return nullptr;
  // Must be a copy, since the loop below erases the entry from this same pool.
  auto preset = pool[static_cast<std::size_t>(_random->Range(0, static_cast<int>(pool.size())))];
  // With melee A and ranged B researched, drawing A for RandomMelee leaves RandomAll with B only,
  // while RandomMelee runs dry and is refilled with A.
  for (RandomEnemyType t : kPoolOrder) {
    PresetList& p = RandomPools[t];
    auto it = std::find(p.begin(), p.end(), preset);
    if (it != p.end()) p.erase(it);
    if (p.empty()) Refill(t);
  }
  return preset;
}

}  // namespace game
