#pragma once
// The hit box of a unit's travelling attacks: a trigger box that, while switched on, sends
// the hit in progress to every unit that enters it.
//
// - The box (`collider`) is the BoxCollider of this object, added when missing. When the
//   component wakes it becomes a trigger and is switched off; it is on only between
//   StartCheckHit and StopCheckHit, which skills call at their animation events or when
//   the attack ends.
// - StartCheckHit(damage): nothing without a hit (the box stays as it was). Otherwise the
//   hit is kept and the box sized in this component's own space (so the object's scale
//   and turn apply): size (s, s, the owner's static stat "hitZRange") with s the hit
//   collider's size, centre up x its height + right x its distance; then switched on.
// - StopCheckHit(): the box off, the hit forgotten.
// - Attack(unit): a copy of the kept hit (the owner as its attacker) goes to that one unit
//   through the owner's sender chain (UnitDamageSender::SendDamage), then DamageSending is
//   raised with the one-unit list. Nothing without a hit, for no unit or the owner itself,
//   or when the owner has no sender chain.
// - Contacts: a unit other than the owner is attacked when it enters the switched-on box,
//   once until it has left the box completely (a unit touching with several colliders is
//   hit once); leaving and entering again hits it again. Switching the box on over a unit
//   already inside counts as its entering.
// Put it on an object of its own under the unit (LongAttackController::AddTo does): on the
// unit's root it would also hear the contacts of the unit's body.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/DamageObject.h"
#include "game/combat/ILongAttack.h"
#include "game/units/UnitComponent.h"

namespace game {

class AbstractUnit;

class AbstractLongAttack : public UnitComponent, public ILongAttack {
 public:
  AbstractLongAttack() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Event<const std::vector<AbstractUnit*>&> DamageSending;
  engine::Ref<engine::BoxCollider> collider;
  DamageObjectPtr lastDamage;

  engine::EventToken AddDamageSending(DamageSendingHandler handler) override {
    return DamageSending.Add(std::move(handler));
  }
  void RemoveDamageSending(engine::EventToken token) override { DamageSending.Remove(token); }
  void StartCheckHit(const DamageObjectPtr& damage) override;
  void StopCheckHit() override;
  void Attack(AbstractUnit* unit) override;

  // The box is switched on with a hit to send.
  bool IsChecking() const;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  struct Contact {
    engine::Ref<AbstractUnit> unit;
    int colliders = 0;
  };
  engine::BoxCollider* Box();
  Contact* FindContact(AbstractUnit* unit);

  // Units inside the switched-on box, with how many of their colliders touch it.
  std::vector<Contact> _inside;
};

}  // namespace game
