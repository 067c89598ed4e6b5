#pragma once
// A unit's weapons: made in its hands from presets, picked up from the ground, dropped.
//
// - EquipWeapon(preset): nothing without the unit's animator. The weapon is made in a hand by
//   the preset's equipType, testing TwoHanded (the two-handed template, right hand), then Left
//   (left template, left hand), then Right (right template, right hand); a missing template
//   makes none. A new weapon goes on the layer "WeaponBody", becomes the current one (the
//   previous stays held) and ReplaceWeapon(new, previous) is raised. The animation settings
//   apply with the weapon trigger, also when none was made.
// - Animation settings: no weapon or preset -> the animator holds Hands. Else the weapon gets
//   its preset and is equipped; while a skill of the unit runs the animator is left alone;
//   otherwise its weapon type becomes the preset's equipType (and the set-weapon trigger when
//   asked) and, with UseWeaponSettings, its styles become the preset's.
// - EquipWeapon(weapon lying around): its preset is equipped as above; when that made a weapon
//   in the hand, it leaves the dropped list, the loose object is destroyed and PickedUp is
//   raised (else it stays lying, as it was).
// - DropCurrentWeapon(destroy, force): none held -> null. Else it leaves the held list, the
//   animator holds Hands (with the trigger), the settings of the weapon now current (without
//   the trigger) or the unit's own styles apply, Dropped(weapon) is raised; destroy -> the
//   object is destroyed and null is returned; else it goes loose on "Default" with the
//   impulse `force`, joins the dropped list and is returned (LeftLoose is raised).
// - Within reach: a loose weapon whose collider enters the unit's triggers or body joins
//   WeaponsAround (once); leaving removes it; destroyed entries are dropped after each change
//   and each pick-up.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponPreset.h"
#include "game/units/IWeaponsManager.h"
#include "game/units/UnitComponent.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class AbstractUnitAnimator;

class WeaponsManager : public UnitComponent, public IWeaponsManager {
 public:
  WeaponsManager() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Event<WeaponController*, WeaponController*> ReplaceWeapon;
  engine::Event<WeaponController*> Dropped;
  engine::Event<> Shoot;
  // Of every unit, for the run's counters: a weapon lying around was picked up; a held one
  // was dropped and lies loose (one destroyed on the drop is not counted).
  static inline engine::Event<const WeaponsManager&> PickedUp;
  static inline engine::Event<const WeaponsManager&> LeftLoose;

  bool IsEquipped() const override { return !Held().empty(); }
  void DropCurrentWeapon(bool destroy, const engine::Vector3& force) override { Drop(destroy, force); }
  WeaponController* Drop(bool destroy, const engine::Vector3& force);
  WeaponController* CurrentWeapon() const;
  WeaponController* LastDroppedWeapon() const;
  std::vector<WeaponController*> WeaponsAround() const;
  std::vector<WeaponController*> Held() const;
  bool IsLastWeaponAround() const;
  void EquipWeapon(const WeaponPreset* preset);
  // The unit's own idle, special idle and move styles, which it takes back when it holds no
  // weapon (the unit factory sets them from the preset after arming the unit).
  void OwnStyles(int idle, int idleSpecial, int move);
  void EquipWeapon(WeaponController* weapon);

  AbstractUnitAnimator* UnitAnimator() const;
  WeaponController* InstanceTemplateInHand(engine::Transform* bone, const std::string& templateName);
  engine::GameObject* InstanceEmptyTemplateInHand(engine::Transform* bone, const std::string& templateName);
  void DestroyObject(engine::GameObject* object);

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  WeaponController* CreateWeaponInstance(const WeaponPreset& preset);
  void InitNewWeaponAnimationSettings(WeaponController* weapon, const WeaponPreset* preset, bool startTriggers);
  void InitCurrentWeaponSettings();
  void PruneAround();
  void RememberOwnStyles();

  std::vector<engine::Ref<WeaponController>> lastDroppedWeaponsController;
  std::vector<engine::Ref<WeaponController>> equippedWeapons;
  std::vector<engine::Ref<WeaponController>> weaponsAround;
  // The unit's own animation styles, taken back when it holds no weapon.
  bool _ownStylesKnown = false;
  int _ownIdle = 0, _ownIdleSpecial = 0, _ownMove = 0;
};

}  // namespace game
