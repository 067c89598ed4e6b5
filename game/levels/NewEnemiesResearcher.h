/*
 * Links game progress to enemy unlocking: both public calls search the configured conditions, and
 * a match goes through the private AddNewEnemy, which changes the saved sequence and the pools
 * together.
 */
#pragma once
// The new-enemies researcher (INewEnemiesResearcher) over the saved sequence, the pools and
// the configured conditions.

#include "game/levels/IAvailableUnits.h"
#include "game/levels/INewEnemiesResearcher.h"
#include "game/levels/IStoredUnits.h"
#include "game/levels/NewEnemiesConditionsDatabase.h"

namespace game {

class NewEnemiesResearcher : public INewEnemiesResearcher {
 public:
  // Keeps plain pointers to both stores, so they must outlive this object; the conditions are its
  // own copy.
  NewEnemiesResearcher(IStoredUnits& storedUnits, IAvailableUnits& availableUnits,
                       NewEnemiesConditionsDatabase conditions)
      : _storedUnits(&storedUnits), _availableUnits(&availableUnits), _conditions(std::move(conditions)) {}

  void SkillExplored(SkillName skill, int level) override;
  void LevelComplete(int levelNumber) override;

 private:
  void AddNewEnemy(const PresetList& list);

  IStoredUnits* _storedUnits;
  IAvailableUnits* _availableUnits;
  NewEnemiesConditionsDatabase _conditions;
};

}  // namespace game
