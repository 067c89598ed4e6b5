#pragma once
// Makes the stage object of a stage record by its kind (Battle -> BattleStage). A kind
// without a maker logs "Stage {0} not implemented inFactory" and gets a BattleStage.

#include <functional>
#include <map>
#include <memory>

#include "game/levels/AbstractLevelStage.h"

namespace game {

class IStagesFactory {
 public:
  virtual ~IStagesFactory() = default;
  virtual std::unique_ptr<ILevelStage> Generate(const Stage& stage) = 0;
  // Where the stages made from now on run their pending spawns (the level manager).
  virtual void SetHost(engine::RoutineHost* host) = 0;
};

class StagesFactory : public IStagesFactory {
 public:
  explicit StagesFactory(StageContext context);
  std::unique_ptr<ILevelStage> Generate(const Stage& stage) override;
  void SetHost(engine::RoutineHost* host) override { _context.host = host; }

 private:
  StageContext _context;
  std::map<StageType, std::function<std::unique_ptr<ILevelStage>(const StageContext&)>> StagesCreator;
};

}  // namespace game
