/*
 * Turns physics contacts into single hits during a time window. StartCheckHit stores the hit and
 * enables the trigger box, OnTriggerEnter then records each new unit and calls Attack, and
 * StopCheckHit ends the window. The stored hit, the box's enabled flag and the contact list
 * together form the state that the trigger callbacks read.
 */
#include "game/combat/AbstractLongAttack.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CombatManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/units/AbstractUnit.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitStatsManager.h"

namespace game {

engine::BoxCollider* AbstractLongAttack::Box() {
  if (!collider) {
    collider = gameObject().GetComponent<engine::BoxCollider>();
    if (!collider) collider = gameObject().AddComponent<engine::BoxCollider>();
  }
  return collider.Get();
}

void AbstractLongAttack::Awake() {
  if (gameObject().GetComponent<AbstractUnit>())
    engine::Debug::LogWarning("AbstractLongAttack on " + gameObject().name() +
                              ": belongs on a child object; on the unit's own object it also hears the unit's body");
  engine::BoxCollider* box = Box();
  box->isTrigger = true;
  box->setEnabled(false);
}

// Reads the kept reference instead of calling Box(), so asking never adds a collider to the
// object.
bool AbstractLongAttack::IsChecking() const {
  engine::BoxCollider* box = collider.Get();
  return box && box->enabled() && lastDamage;
}

// A hit collider of size 2, height 1 and distance 3 with a z range of 1.5 gives a box of size (2,
// 2, 1.5) centred at (3, 1, 0). Without an owner or its stats the z size is 0.
void AbstractLongAttack::StartCheckHit(const DamageObjectPtr& damage) {
  if (!damage) return;
  lastDamage = damage;
  engine::BoxCollider* box = Box();
  float zRange = 0;
  if (AbstractUnit* owner = Unit())
    if (UnitStatsManager* stats = owner->StatsManager())
      zRange = stats->StaticStats.GetStat(StaticStatsUtility::HIT_Z_RANGE);
  const DamageCollider& shape = damage->collider;
  box->size = engine::Vector3(shape.size, shape.size, zRange);
  box->center = engine::Vector3(0, 1, 0) * shape.height + engine::Vector3(1, 0, 0) * shape.distance;
  box->isTrigger = true;
  box->setEnabled(true);
}

// Emptying the contact list lets the next attack strike units that this one has already struck.
void AbstractLongAttack::StopCheckHit() {
  if (engine::BoxCollider* box = collider.Get()) box->setEnabled(false);
  lastDamage.reset();
  _inside.clear();
}

void AbstractLongAttack::Attack(AbstractUnit* unit) {
  AbstractUnit* owner = Unit();
  if (!unit || !lastDamage || unit == owner) return;
  auto* hub = CombatManager::Of(owner);
  UnitDamageSender* sender = hub ? hub->DamageSender() : nullptr;
  if (!sender) {
    engine::Debug::LogWarning("AbstractLongAttack on " + gameObject().name() + ": the owner has no damage sender; " +
                              unit->gameObject().name() + " is not hit");
    return;
  }
  // Each target gets its own copy, so whatever the chain changes on it does not reach the next
  // unit that enters.
  DamageObjectPtr copy = DamageObject::Copy(lastDamage);
  copy->inflictor = owner;
  const std::vector<AbstractUnit*> targets{unit};
  sender->SendDamage(*copy, targets);
  DamageSending.Raise(targets);
}

AbstractLongAttack::Contact* AbstractLongAttack::FindContact(AbstractUnit* unit) {
  for (Contact& contact : _inside)
    if (contact.unit.Get() == unit) return &contact;
  return nullptr;
}

void AbstractLongAttack::OnTriggerEnter(engine::Collider& other) {
  if (!IsChecking()) return;
  AbstractUnit* unit = other.gameObject().GetComponent<AbstractUnit>();
  if (!unit || unit == Unit()) return;
  // Entries whose unit no longer exists are dropped first, since no exit will be matched to them.
  std::erase_if(_inside, [](const Contact& c) { return !c.unit; });
  if (Contact* contact = FindContact(unit)) {
    ++contact->colliders;
    return;
  }
  // Recorded before the attack, so a listener that calls StopCheckHit during it clears this entry
  // too.
  _inside.push_back(Contact{unit, 1});
  Attack(unit);
}

// A unit touching with two colliders counts 2, then 1, then 0, and only at 0 is it forgotten and
// open to a new hit. Exits of units not in the list change nothing.
void AbstractLongAttack::OnTriggerExit(engine::Collider& other) {
  AbstractUnit* unit = other.gameObject().GetComponent<AbstractUnit>();
  if (!unit) return;
  Contact* contact = FindContact(unit);
  if (contact && --contact->colliders <= 0)
    std::erase_if(_inside, [unit](const Contact& c) { return c.unit.Get() == unit; });
}

}  // namespace game
