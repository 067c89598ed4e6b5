#pragma once
// The sender chains units are made with.
// Default: log "First receiver executed", debug, layer check, calculations, animator, focus
// multiplier, crit, vampirism, store last target. The hero's adds the attack-power award.
// GetDamageSender (the unit factory's): the hero's chain for a Player unit, else the
// default; then the hit delivery last.

#include <memory>

#include "game/combat/UnitDamageSender.h"

namespace game {

class AbstractUnit;

struct DamageSenderUtility {
  static std::unique_ptr<UnitDamageSender> GetDamageSender(AbstractUnit* unit);
  static std::unique_ptr<UnitDamageSender> GetPLayerDamageSender(AbstractUnit* unit);
  static std::unique_ptr<UnitDamageSender> GetEnemyDamageSender(AbstractUnit* unit);
  static std::unique_ptr<UnitDamageSender> GetDefaultDamageSender(AbstractUnit* unit);
};

}  // namespace game
