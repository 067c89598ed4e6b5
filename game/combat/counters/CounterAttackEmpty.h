#pragma once
// A counter that only takes the hit: it logs "Counter attack skill" and ends at once.

#include "engine/math/Color.h"
#include "engine/core/Debug.h"
#include "game/combat/counters/AbstractCounterAttack.h"
#include "game/foundation/utility/StyledText.h"

namespace game {

class CounterAttackEmpty : public AbstractCounterAttack {
 public:
  using AbstractCounterAttack::AbstractCounterAttack;

 protected:
  void OnBlock(SkillType) override {
    engine::Debug::Log(StyledText::SetColor("Counter attack skill", engine::Color::green()));
    OnBlockComplete();
  }
};

}  // namespace game
