#pragma once
// The state passed along one send of the sender chain and along one victim's handler chain.
// The log text is built only while the engine log has somewhere to write it (Logging()).

#include <string>
#include <vector>

#include "game/combat/DamageObject.h"

namespace game {

class AbstractUnit;

struct DamageSenderArguments {
  DamageObjectPtr receivedDamage;
  std::string logs;
  // The targets (the caller's list, not copied); null means "no list" (an invalid send).
  const std::vector<AbstractUnit*>* handlers = nullptr;
  bool logging = false;

  DamageSenderArguments(std::string initialMessage, DamageObjectPtr damage, const std::vector<AbstractUnit*>* units)
      : receivedDamage(std::move(damage)), logs(std::move(initialMessage)), handlers(units) {}
  void Append(const std::string& text) {
    if (logging) logs += text;
  }
};

struct DamageHandledArguments {
  bool interruptAttack = false;
  std::string logs;
  bool logging = false;
  void Append(const std::string& text) {
    if (logging) logs += text;
  }
};

// Whether the engine log would write a chain's text now (some sink listens).
bool DamageLogging();

}  // namespace game
