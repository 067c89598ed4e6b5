/*
 * Finds actions by name through a map of plain pointers into the vector that owns the machines and
 * keeps their first-use order.
 */
#include "game/units/InputStates.h"

namespace game {

InputActionState& InputStates::GetActionState(const std::string& action) {
  auto found = _byName.find(action);
  if (found != _byName.end()) return *found->second;
  _inputStates.push_back(std::make_unique<InputActionState>(action));
  // Points at the heap object, not the vector slot, so it stays valid when the vector grows.
  InputActionState* state = _inputStates.back().get();
  _byName.emplace(action, state);
  return *state;
}

std::vector<std::string> InputStates::ActionNames() const {
  std::vector<std::string> names;
  names.reserve(_inputStates.size());
  for (const auto& state : _inputStates) names.push_back(state->Action());
  return names;
}

}  // namespace game
