/*
 * Looks up a maker by stage kind and hands it the shared context.
 */
#include "game/levels/StagesFactory.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace game {

StagesFactory::StagesFactory(StageContext context) : _context(std::move(context)) {
  StagesCreator[StageType::Battle] = [](const StageContext& c) { return std::make_unique<BattleStage>(c); };
}

std::unique_ptr<ILevelStage> StagesFactory::Generate(const Stage& stage) {
  auto it = StagesCreator.find(stage.type);
  // The context is passed at call time, so a host set later reaches only stages made after it.
  if (it != StagesCreator.end()) return it->second(_context);
  engine::Debug::LogError(engine::Format("Stage {0} not implemented inFactory", static_cast<int>(stage.type)));
  // The fallback keeps the result non-null.
  return std::make_unique<BattleStage>(_context);
}

}  // namespace game
