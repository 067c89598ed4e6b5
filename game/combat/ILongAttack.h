#pragma once
// A unit's hit box for attacks that travel (a dash, a charge, a swing on a web): while
// switched on, it sends the hit in progress to every unit it runs into.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/combat/DamageObject.h"

namespace game {

class AbstractUnit;

class ILongAttack {
 public:
  using DamageSendingHandler = std::function<void(const std::vector<AbstractUnit*>&)>;

  virtual ~ILongAttack() = default;
  // Listeners of the units just hit; the token removes the listener again.
  virtual engine::EventToken AddDamageSending(DamageSendingHandler handler) = 0;
  virtual void RemoveDamageSending(engine::EventToken token) = 0;
  virtual void StartCheckHit(const DamageObjectPtr& damage) = 0;
  virtual void StopCheckHit() = 0;
  virtual void Attack(AbstractUnit* unit) = 0;
};

}  // namespace game
