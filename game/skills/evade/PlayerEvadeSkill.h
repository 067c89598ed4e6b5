#pragma once
// The hero's dodge: with the stick pushed (x, y) it dodges toward the stick's direction and
// slides along (-x, 0, -y); without input it dodges the default direction when facing Right
// (-1) and the opposite one when facing Left, so the default dodge keeps its side relative
// to the facing, sliding along the base direction.

#include "engine/core/Object.h"
#include "game/skills/evade/AbstractEvadeSkill.h"
#include "game/units/PlayerMovement.h"

namespace game {

class PlayerEvadeSkill : public AbstractEvadeSkill {
 public:
  PlayerEvadeSkill(AbstractUnit* unit, const EvadeSkillModel& model, PlayerMovement* movement)
      : AbstractEvadeSkill(unit, model), playerMoveController(movement) {}

 protected:
  engine::Vector3 MoveDirection() const override;
  DIRECTION EvadeDirection() override;

 private:
  engine::Ref<PlayerMovement> playerMoveController;
};

// The enemy's dodge: the default direction, or with peekRandomDirection a random one of Left
// and Right among those with a clip at the current facing (drawn from the seeded source).
class EnemyEvadeSkill : public AbstractEvadeSkill {
 public:
  using AbstractEvadeSkill::AbstractEvadeSkill;

 protected:
  DIRECTION EvadeDirection() override;
  bool HasAnyAnimation() override;
};

}  // namespace game
