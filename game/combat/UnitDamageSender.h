#pragma once
// The attacker's sender chain: bookkeeping, damage calculation, life steal, attack power and
// the delivery of the hit to every target, one link after another.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IDamageSender.h"

namespace game {

class AbstractUnit;

class UnitDamageSender {
 public:
  // The first link logs "First receiver executed".
  explicit UnitDamageSender(AbstractUnit* unit);

  AbstractUnit* Unit() const { return _unit.Get(); }
  // The first link when there is none, else appended after the last link.
  void AddSender(std::shared_ptr<IDamageSender> nextReceiver);
  // Copies the description once; every link changes that copy and every target receives it.
  void SendDamage(const DamageObject& receivedDamage, const std::vector<AbstractUnit*>& handlers);
  std::vector<std::string> SenderNames() const;
  IDamageSender* First() const { return _receivers.get(); }

 private:
  engine::Ref<AbstractUnit> _unit;
  std::shared_ptr<IDamageSender> _receivers;
};

}  // namespace game
