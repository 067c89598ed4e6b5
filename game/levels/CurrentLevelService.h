#pragma once
// The current level over the level generator and the global store; rules in
// ICurrentLevelService.h.

#include <optional>

#include "game/levels/ICurrentLevelService.h"
#include "game/levels/ILevelsGenerator.h"

namespace game {

class IntResourcesService;

class CurrentLevelService : public ICurrentLevelService {
 public:
  CurrentLevelService(ILevelsGenerator& generator, IntResourcesService& resources)
      : _generator(&generator), _resources(&resources) {}

  const Level& Current() override;
  void Reset() override { _current.reset(); }
  int LevelNumber() const override;
  void SetLevelNumber(int value) override;
  int Reward() const override;

 private:
  ILevelsGenerator* _generator;
  IntResourcesService* _resources;
  std::optional<Level> _current;
};

}  // namespace game
