/*
 * Does all its turning in Enter, which leaves Play nothing to wait for.
 */
#include "game/skills/states/TurnToTarget.h"

#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"

namespace game {

void TurnToTarget::Enter(engine::Transform* const& target) {
  AbstractUnit* unit = Unit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  if (!target || !movement) return;
  // Equal x falls to Right: a unit and a target both at 3 fail the greater-than test.
  const DIRECTION d = target->position().x > unit->transform().position().x ? DIRECTION::Left : DIRECTION::Right;
  movement->Direction(d);
  movement->SetDirection(d);
}

engine::Routine TurnToTarget::Play() { co_return; }

}  // namespace game
