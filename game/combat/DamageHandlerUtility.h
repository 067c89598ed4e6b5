#pragma once
// The handler chain every unit is made with (hero and enemies alike; unit-type differences
// live inside the steps).

#include <memory>

#include "game/combat/UnitDamageHandler.h"

namespace game {

class AbstractUnit;

struct DamageHandlerUtility {
  static std::unique_ptr<UnitDamageHandler> GetDamageHandler(AbstractUnit* unit);
  static std::unique_ptr<UnitDamageHandler> GetPlayerDamageHandler(AbstractUnit* unit);
  static std::unique_ptr<UnitDamageHandler> GetEnemyDamageHandler(AbstractUnit* unit);
  static std::unique_ptr<UnitDamageHandler> GetDefaultDamageHandlers(AbstractUnit* unit);
};

}  // namespace game
