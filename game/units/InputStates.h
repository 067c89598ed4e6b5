#pragma once
// Every named input action's state machine, and the hold delay they share.
//
// - GetActionState(action): the action's state machine, made (in None) and kept on first
//   use. Actions are never removed, and their addresses stay valid while the states live.
// - Press(action) / Release(action): that machine's Press(HoldDelay()) / Release().
// - Inputs(): the machines in the order they were first used (the order the frame step
//   walks); ActionNames(): a copy of their names in that order.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/units/InputActionState.h"

namespace game {

class InputStates {
 public:
  explicit InputStates(float holdDelay) : _holdDelay(holdDelay) {}

  InputActionState& GetActionState(const std::string& action);
  void Press(const std::string& action) { GetActionState(action).Press(_holdDelay); }
  void Release(const std::string& action) { GetActionState(action).Release(); }

  float HoldDelay() const { return _holdDelay; }
  const std::vector<std::unique_ptr<InputActionState>>& Inputs() const { return _inputStates; }
  std::vector<std::string> ActionNames() const;

 private:
  float _holdDelay;
  std::vector<std::unique_ptr<InputActionState>> _inputStates;
  std::map<std::string, InputActionState*> _byName;
};

}  // namespace game
