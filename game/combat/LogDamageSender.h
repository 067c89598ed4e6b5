#pragma once
// A sender link that appends its message and a line break to the chain's log.

#include "game/combat/AbstractDamageSender.h"

namespace game {

class LogDamageSender : public LinearDamageSender {
 public:
  LogDamageSender(AbstractUnit* unit, std::string message) : LinearDamageSender(unit), _message(std::move(message)) {}
  const std::string& Name() const override {
    static const std::string name = "LogDamageSender";
    return name;
  }

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override {
    if (arguments.logging) arguments.logs += _message + "\n";
  }

 private:
  std::string _message;
};

}  // namespace game
