#pragma once
// The hero. Least form: death and revive as the game flow uses them. Death() empties the
// health and raises OnUnitDeath once per life; Revive() refills the health and allows the
// next death.

#include "game/units/AbstractUnit.h"

namespace game {

class PlayerController : public AbstractUnit {
 public:
  void Death() {
    if (_dead) return;
    _dead = true;
    if (HealthSystem* h = Health()) h->SetCurrentHp(0);
    ReceiveDeath();
  }
  void Revive() {
    _dead = false;
    if (HealthSystem* h = Health()) h->SetCurrentHp(h->MaxHp());
  }
  bool IsDead() const { return _dead; }

 private:
  bool _dead = false;
};

}  // namespace game
