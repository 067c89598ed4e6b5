/*
 * Hits the units inside a trigger box repeatedly for a set time, then ends its own object. Trigger
 * enters and exits maintain a list of weakly held units with a contact count, and the attack
 * routine walks that list on each tick, giving each living unit its own damage copy. When the
 * ticks are over the routine closes the trigger and calls Stop, which destroys the object directly
 * or leaves that to an animation event.
 */
#include "game/skills/throw/PoisonField.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

AbstractUnit* UnitOf(engine::Collider& collider) { return collider.gameObject().GetComponent<AbstractUnit>(); }

}  // namespace

void PoisonField::Awake() {
  // The alive flag goes with the handler because the lambda captures this and must not run once
  // the field is gone.
  if (engine::Animator* animator = Anima())
    animator->RegisterEvent("DestroySelf", [this](const engine::AnimationEventArgs&) { DestroySelf(); }, GetAliveFlag());
}

PoisonField* PoisonField::Init(const PoisonSettings& fieldSettings, AbstractUnit* thrower) {
  transform().SetParent(nullptr, true);
  gameObject().SetActive(true);
  receiver = engine::Ref<AbstractUnit>(thrower);
  settings = fieldSettings;
  // Damage() copies this object and writes to the copy, so a null damage is replaced by a default
  // hit.
  if (!settings.damage) settings.damage = std::make_shared<DamageObject>();
  return this;
}

void PoisonField::StartAttackSequence() {
  // Two routines running together would double the hits, and the first to finish would end the
  // field under the second.
  if (IsRoutineRunning(attackroutine)) StopCoroutine(attackroutine);
  attackroutine = StartCoroutine(AttackRoutine(this));
}

engine::Routine PoisonField::AttackRoutine(PoisonField* field) {
  field->isAttacking = true;
  const int count = field->settings.attacksCount;
  // With a count of zero or less the loop is skipped too, so the division by count is not reached.
  if (count <= 0) co_await engine::Seconds(field->settings.duration);
  for (int tick = 0; tick < count; ++tick) {
    field->HitEveryUnit();
    // A duration of 2 with 4 attacks waits 0.5 s after each hit, the last included, so the cloud
    // stays for the full 2 s.
    co_await engine::Seconds(field->settings.duration / static_cast<float>(count));
  }
  co_await engine::NextFrame{};
  if (engine::BoxCollider* box = field->Trigger()) box->setEnabled(false);
  field->isAttacking = false;
  field->Stop();
}

void PoisonField::HitEveryUnit() {
  std::erase_if(units, [](const Inside& e) { return !e.unit; });
  // Last entered first; a hit may make the list change (a death), so walk a copy.
  std::vector<engine::Ref<AbstractUnit>> order;
  for (auto it = units.rbegin(); it != units.rend(); ++it) order.push_back(it->unit);
  // Each handle is resolved just before its hit, so a unit destroyed by an earlier hit of the same
  // tick is skipped.
  for (const auto& unit : order)
    if (AbstractUnit* u = unit.Get()) TryAttack(u);
}

void PoisonField::TryAttack(AbstractUnit* unit) {
  if (!unit) return;
  UnitStatsManager* stats = unit->StatsManager();
  if (stats && stats->IsDead()) {
    // This can change the list in the middle of a caller's work, so callers must not keep
    // iterators into units across TryAttack.
    std::erase_if(units, [unit](const Inside& e) { return e.unit.Get() == unit; });
    return;
  }
  unit->TakeHit(Damage());
}

DamageObjectPtr PoisonField::Damage() const {
  // Writing to a copy keeps the inflictor and reaction of one hit out of the stored settings.
  DamageObjectPtr hit = DamageObject::Copy(settings.damage);
  hit->inflictor = receiver;
  hit->overridedData.reaction = ReactionType::PoisonHit;
  hit->skillInvoker = SkillType::ThrowPoison;
  return hit;
}

void PoisonField::OnTriggerEnter(engine::Collider& other) {
  AbstractUnit* unit = UnitOf(other);
  if (!unit) return;
  auto it = std::find_if(units.begin(), units.end(), [unit](const Inside& e) { return e.unit.Get() == unit; });
  // A unit with three colliders is added with a count of 1 and then raised to 3; it takes three
  // exits to bring it to 0 and drop it.
  if (it != units.end()) {
    ++it->enters;
    return;
  }
  // Reached only for a unit's first collider, so entering hits once. The rhythm is not shifted:
  // with ticks every 0.5 s, a unit entering at 0.3 s is hit then and again at 0.5 s.
  if (isAttacking && settings.instantAttackWhenEnter) TryAttack(unit);
  units.push_back({engine::Ref<AbstractUnit>(unit), 1});
}

void PoisonField::OnTriggerExit(engine::Collider& other) {
  AbstractUnit* unit = UnitOf(other);
  auto it = std::find_if(units.begin(), units.end(), [unit](const Inside& e) { return e.unit.Get() == unit; });
  // A collider without a unit can match an entry whose unit is destroyed, since both give null, so
  // the unit test also protects the erase.
  if (!unit || it == units.end()) return;
  if (--it->enters <= 0) units.erase(it);
}

std::vector<AbstractUnit*> PoisonField::Units() const {
  std::vector<AbstractUnit*> out;
  for (const Inside& e : units)
    if (AbstractUnit* u = e.unit.Get()) out.push_back(u);
  return out;
}

void PoisonField::Stop() {
  engine::Animator* animator = Anima();
  if (!animator || stopTrigger.empty()) {
    DestroySelf();
    return;
  }
  animator->SetTrigger(stopTrigger);
}

void PoisonField::Play() {
  gameObject().SetActive(true);
  if (engine::BoxCollider* box = Trigger()) box->setEnabled(true);
  if (!isAttacking && !startTrigger.empty())
    if (engine::Animator* animator = Anima()) animator->SetTrigger(startTrigger);
}

void PoisonField::DestroySelf() {
  gameObject().SetActive(false);
  gameObject().engine().Destroy(&gameObject());
}

engine::BoxCollider* PoisonField::Trigger() {
  if (!trigger) trigger = gameObject().GetComponent<engine::BoxCollider>();
  return trigger;
}

engine::Animator* PoisonField::Anima() {
  // The flag remembers a failed search as well, so an animator added after the first call is not
  // found.
  if (!animaLooked) {
    animaLooked = true;
    anima = gameObject().GetComponent<engine::Animator>();
  }
  return anima;
}

}  // namespace game
