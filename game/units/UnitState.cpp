/*
 * Keeps a unit's current state and, on each change, sets which axes of its rigid body are frozen,
 * through a listener on the component's own event.
 */
#include "game/units/UnitState.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

namespace {
bool Contains(const std::vector<UNITSTATE>& list, UNITSTATE s) { return std::find(list.begin(), list.end(), s) != list.end(); }
}  // namespace

UnitState::UnitState() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
  setState.Add(this, &UnitState::SetBlockState);
}

// The new state is stored before the event goes out, so listeners that call State() already see
// it.
void UnitState::State(UNITSTATE state) {
  if (state == _currentState) return;
  _currentState = state;
  setState.Raise(state);
}

engine::Rigidbody* UnitState::RB() {
  if (!_rb) _rb = gameObject().GetComponent<engine::Rigidbody>();
  return _rb.Get();
}

void UnitState::SetBlockState(UNITSTATE state) {
  engine::Rigidbody* body = RB();
  if (!body) return;
  using C = engine::RigidbodyConstraints;
  const C rotation = C::FreezeRotationX | C::FreezeRotationZ;
  // No branch freezes position y, so a unit can still rise and fall while its state blocks the
  // ground axes.
  if (Contains(BlockAllStates, state))
    body->constraints = C::FreezePositionX | C::FreezePositionZ | rotation;
  else if (Contains(BlockZStates, state))
    body->constraints = C::FreezePositionZ | rotation;
  else
    body->constraints = rotation;
}

}  // namespace game
