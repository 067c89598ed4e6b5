#pragma once
// A request a unit can be given ("move", "jump"), run through its UnitCommandInvoker.

#include <string>

namespace game {

class AbstractUnit;

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual std::string Name() const = 0;
  virtual void Execute(AbstractUnit* unit) = 0;
};

}  // namespace game
