#pragma once
// One link of the attacker's sender chain.

#include <memory>
#include <string>

#include "game/combat/DamageArguments.h"

namespace game {

class IDamageSender {
 public:
  virtual ~IDamageSender() = default;
  virtual void SendDamage(DamageSenderArguments& arguments) = 0;
  // Puts `nextHandler` (and the links behind it) directly after this link and re-attaches
  // the former successor after them; null cuts the chain here. Returns the last link.
  virtual IDamageSender* SetNextSender(std::shared_ptr<IDamageSender> nextHandler) = 0;
  virtual IDamageSender* Last() = 0;
  virtual IDamageSender* Next() const = 0;
  virtual const std::string& Name() const = 0;
};

}  // namespace game
