/*
 * Keeps refs to a unit's weapons in three lists (held, dropped, within reach) and moves weapons
 * between them. A ref can stop resolving when its object goes, so readers filter through Live and
 * take the last live entry as the current or last dropped weapon. Equipping makes an instance in
 * the hand, appends it and applies its preset to the animator. Dropping takes it off the list and
 * lets the weapon beneath it, or the unit's own styles, take over, which is why those styles must
 * be captured before the first weapon changes them.
 */
#include "game/combat/weapons/WeaponsManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {
// Gives the refs that still resolve, in list order, so back() is the newest live one. With A, B
// and C held and C destroyed elsewhere, the result is A, B and B counts as current.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
  std::vector<T*> out;
  for (const auto& r : refs)
    if (T* t = r.Get()) out.push_back(t);
  return out;
}
// Compares resolved pointers and never reads through the item, so it may be called with a weapon
// that has just been destroyed.
template <class T>
void Erase(std::vector<engine::Ref<T>>& refs, const T* item) {
  refs.erase(std::remove_if(refs.begin(), refs.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; }),
             refs.end());
}
}  // namespace

std::vector<WeaponController*> WeaponsManager::Held() const { return Live(equippedWeapons); }
std::vector<WeaponController*> WeaponsManager::WeaponsAround() const { return Live(weaponsAround); }

WeaponController* WeaponsManager::CurrentWeapon() const {
  const std::vector<WeaponController*> held = Held();
  return held.empty() ? nullptr : held.back();
}

WeaponController* WeaponsManager::LastDroppedWeapon() const {
  const std::vector<WeaponController*> dropped = Live(lastDroppedWeaponsController);
  return dropped.empty() ? nullptr : dropped.back();
}

bool WeaponsManager::IsLastWeaponAround() const {
  WeaponController* last = LastDroppedWeapon();
  const std::vector<WeaponController*> around = WeaponsAround();
  return last && std::find(around.begin(), around.end(), last) != around.end();
}

AbstractUnitAnimator* WeaponsManager::UnitAnimator() const {
  // The cast only lets this const method call Unit().
  AbstractUnit* unit = const_cast<WeaponsManager*>(this)->Unit();
  return unit ? unit->UnitAnimator() : nullptr;
}

engine::GameObject* WeaponsManager::InstanceEmptyTemplateInHand(engine::Transform* bone,
                                                               const std::string& templateName) {
  engine::Engine* engine = engine::Engine::Current();
  // An empty or unregistered name ends here as null, which callers treat as no weapon made.
  if (!engine || !bone || templateName.empty() || !engine::TemplateRegistry::Of(*engine).Has(templateName))
    return nullptr;
  // Under the bone with the template's own local pose.
  return engine::TemplateRegistry::Of(*engine).Instantiate(templateName, bone, false);
}

WeaponController* WeaponsManager::InstanceTemplateInHand(engine::Transform* bone, const std::string& templateName) {
  engine::GameObject* object = InstanceEmptyTemplateInHand(bone, templateName);
  return object ? object->GetComponent<WeaponController>() : nullptr;
}

void WeaponsManager::DestroyObject(engine::GameObject* object) {
  if (engine::Engine* engine = engine::Engine::Current(); engine && object) engine->Destroy(object);
}

WeaponController* WeaponsManager::CreateWeaponInstance(const WeaponPreset& preset) {
  AbstractUnitAnimator* animator = UnitAnimator();
  WeaponController* weapon = nullptr;
  if (animator)
    weapon = InstanceTemplateInHand(preset.InLeftHand() ? animator->WeaponLeftBone() : animator->WeaponRightBone(),
                                    preset.HandTemplate());
  if (weapon) {
    weapon->gameObject().setLayer(UnitUtils::WeaponLayer());
    weapon->effectsPools = animator ? animator->EffectsPools() : nullptr;
    // Appending is what makes the weapon current; the earlier one stays below it and comes back
    // when this one is dropped.
    equippedWeapons.emplace_back(weapon);
  }
  InitNewWeaponAnimationSettings(weapon, &preset, true);
  return weapon;
}

void WeaponsManager::RememberOwnStyles() {
  AbstractUnitAnimator* animator = UnitAnimator();
  // Only the first capture counts. A later one could read styles a weapon had set and lose the
  // unit's own.
  if (_ownStylesKnown || !animator) return;
  _ownStylesKnown = true;
  _ownIdle = animator->idle;
  _ownIdleSpecial = animator->idleSpecial;
  _ownMove = animator->move;
}

void WeaponsManager::InitNewWeaponAnimationSettings(WeaponController* weapon, const WeaponPreset* preset,
                                                    bool startTriggers) {
  AbstractUnitAnimator* animator = UnitAnimator();
  if (!weapon || !preset) {
    if (animator) animator->SetWeaponType(WeaponEquipType::Hands, startTriggers);
    return;
  }
  weapon->SetPreset(*preset);
  weapon->IsEquipped(true);
  AbstractUnit* unit = Unit();
  IUnitCombat* combat = unit ? unit->Combat() : nullptr;
  // Stands after SetPreset and IsEquipped, so a weapon taken up during a skill is still set up
  // fully; just the animator's type and styles are held back.
  if (!animator || (combat && combat->HasActiveSkills())) return;
  animator->SetWeaponType(preset->equipType, startTriggers);
  if (preset->UseWeaponSettings) {
    const WeaponUnitSettings& s = preset->settingsForUnit;
    animator->SetStyles(s.IdleDefault, s.IdleSpecial, s.MoveStyle);
  }
}

void WeaponsManager::InitCurrentWeaponSettings() {
  if (WeaponController* current = CurrentWeapon()) {
    InitNewWeaponAnimationSettings(current, &current->Preset(), false);
    return;
  }
  AbstractUnitAnimator* animator = UnitAnimator();
  // When the own styles were never captured or given, the animator keeps what it has instead of
  // being set to zeros.
  if (animator && _ownStylesKnown) animator->SetStyles(_ownIdle, _ownIdleSpecial, _ownMove);
}

void WeaponsManager::OwnStyles(int idle, int idleSpecial, int move) {
  // Setting the flag also stops RememberOwnStyles from overwriting these values at the next equip.
  // The animator itself is not touched here.
  _ownStylesKnown = true;
  _ownIdle = idle;
  _ownIdleSpecial = idleSpecial;
  _ownMove = move;
}

void WeaponsManager::EquipWeapon(const WeaponPreset* preset) {
  if (!preset || !UnitAnimator()) return;
  // Has to run before CreateWeaponInstance, which may put the preset's styles on the animator.
  if (!CurrentWeapon()) RememberOwnStyles();
  // Read before the new weapon is appended, since CurrentWeapon would then answer the new one. It
  // is null for the first weapon.
  WeaponController* previous = CurrentWeapon();
  if (WeaponController* made = CreateWeaponInstance(*preset)) ReplaceWeapon.Raise(made, previous);
}

void WeaponsManager::EquipWeapon(WeaponController* weapon) {
  if (!weapon) return;
  const WeaponPreset preset = weapon->Preset();  // the loose object goes away below
  WeaponController* before = CurrentWeapon();
  EquipWeapon(&preset);
  // Nothing made in the hand (no animator, a preset naming no template): the weapon stays
  // lying where it was, not lost.
  if (CurrentWeapon() == before) return;
  Erase(lastDroppedWeaponsController, weapon);
  PickedUp.Raise(*this);
  DestroyObject(&weapon->gameObject());
  // If the destroyed object's ref no longer resolves, Erase finds no match and PruneAround removes
  // the entry; if it still resolves, Erase does.
  Erase(weaponsAround, weapon);
  PruneAround();
}

WeaponController* WeaponsManager::Drop(bool destroy, const engine::Vector3& force) {
  WeaponController* weapon = CurrentWeapon();
  if (!weapon) return nullptr;
  // Comes first so that InitCurrentWeaponSettings sees the weapon beneath as current. Holding a
  // pistol and then a bat, dropping the bat sets Hands with the trigger, then the pistol's type
  // without it; while a skill runs the animator stays on Hands.
  Erase(equippedWeapons, weapon);
  if (AbstractUnitAnimator* animator = UnitAnimator()) animator->SetWeaponType(WeaponEquipType::Hands, true);
  InitCurrentWeaponSettings();
  // Raised while the object still exists and before it is unequipped, also when it is about to be
  // destroyed. CurrentWeapon already answers the next weapon by then.
  Dropped.Raise(weapon);
  if (destroy) {
    DestroyObject(&weapon->gameObject());
    return nullptr;
  }
  weapon->gameObject().setLayer(UnitUtils::DefaultLayer());
  weapon->IsEquipped(false);
  if (engine::Rigidbody* body = weapon->rigidBody.Get()) body->AddForce(force, engine::ForceMode::Impulse);
  lastDroppedWeaponsController.emplace_back(weapon);
  LeftLoose.Raise(*this);
  return weapon;
}

// Puts the held weapon's settings, or the known own styles, back on the animator whenever the
// component is enabled.
void WeaponsManager::OnEnable() { InitCurrentWeaponSettings(); }

void WeaponsManager::OnTriggerEnter(engine::Collider& other) {
  WeaponController* weapon = other.gameObject().GetComponent<WeaponController>();
  // Weapons in a hand, this unit's or another's, are not up for pick-up.
  if (!weapon || weapon->IsEquipped()) return;
  const std::vector<WeaponController*> around = WeaponsAround();
  // One weapon can enter through several colliders, so it is added only when not yet listed.
  if (std::find(around.begin(), around.end(), weapon) == around.end()) weaponsAround.emplace_back(weapon);
  PruneAround();
}

void WeaponsManager::OnTriggerExit(engine::Collider& other) {
  if (WeaponController* weapon = other.gameObject().GetComponent<WeaponController>()) Erase(weaponsAround, weapon);
  PruneAround();
}

// Live already hides dead refs from readers; this keeps them from piling up in the list.
void WeaponsManager::PruneAround() {
  weaponsAround.erase(std::remove_if(weaponsAround.begin(), weaponsAround.end(),
                                     [](const engine::Ref<WeaponController>& r) { return !r.Get(); }),
                      weaponsAround.end());
}

}  // namespace game
