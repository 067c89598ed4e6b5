#pragma once
// A viewing aid on a unit: the last description the unit sent.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/combat/DamageObject.h"

namespace game {

class AbstractUnit;

class DamageViewUtility : public engine::Component {
 public:
  DamageViewUtility() {
    wantsUpdate = false;
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }
  DamageObjectPtr lastAttack;

  AbstractUnit* unit();
  void SetAttack(DamageObjectPtr attack) { lastAttack = std::move(attack); }

 private:
  engine::Ref<AbstractUnit> _unit;
};

}  // namespace game
