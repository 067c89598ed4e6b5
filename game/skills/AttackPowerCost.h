#pragma once
// The price of the hero's finishing moves in attack power (the focus resource that hits fill):
// AttackPowerSettings.attackPowerForUltimate of the game's configuration.
// - Affords(unit, amount): the unit's "attackPower" is registered and holds at least `amount`.
// - Spend(unit, amount): takes `amount` when that much is held (nothing otherwise); true when
//   it was taken.

namespace game {

class AbstractUnit;

struct AttackPowerCost {
  static int ForUltimate();
  static bool Affords(AbstractUnit* unit, int amount);
  static bool Spend(AbstractUnit* unit, int amount);
};

}  // namespace game
