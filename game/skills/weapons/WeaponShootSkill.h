#pragma once
// The gun attack of an enemy holding a GunWeapon. Type Shoot (131072). One use runs the
// stages Aim → Shoot → (Reload) → complete; Aim hands over to CounterAttack when the target
// comes close, and CounterAttack goes back to Aim while the target lives.
// - Available: the base test, a current weapon whose exact class is GunWeapon, and a target.
// - Use: the target (transform and unit), the weapon's pose in the hand is saved, events are
//   subscribed; the routine sets ATTACK and runs the current stage while the skill runs. An
//   enemy outside the battle camera's view starts at MoveToCamera; any other unit at Aim.
// - MoveToCamera: the enemy walks (runs with RunToTarget) at its usual speed along x until it
//   stands inside the camera's area widened by its cameraAreaFollow (MoveToCameraState; no
//   camera: at once); then ATTACK and Aim.
// - Aim: a counter attack is drawn (uniform; an empty list keeps the last); target close
//   (capsule distance <= DistanceForCounterAttack with a counter attack that has an animation)
//   → CounterAttack. Otherwise shots will home (isMustHit), AimSound and AimAnimation play
//   and the aim runs AimDuration: look-at weight 1, the weapon leaves the hand with IkEnabled;
//   each frame after the first counts time, ends at once when the target comes close, and after
//   30% of it a dodging target (a running Evade or WebStrike skill, or "invulnerable" > 0)
//   clears isMustHit, waits ShootDelay and ends; otherwise the weapon aims at the target's
//   AimBone (5 m along the line to it at muzzle height when it stands within
//   DistanceForCounterAttack; raised to the muzzle's height when lower) and the unit turns to
//   it. At the end the laser goes off; the stage becomes Shoot.
// - Shoot: while shots < ShootLoops and the clip is not empty: a dodging target clears
//   isMustHit; BulletDamage's trigger plays to its end; ShootLoopDelay. Then the aim state is
//   reset; an empty clip (bulletsReceived >= bulletsInClip) refills and goes to Reload when a
//   reload animation is set; otherwise the skill completes.
// - "shoot" event: the bullet (the skill's copy of BulletDamage, priority ShootPriority, not
//   last) leaves the gun toward the aim at ProjectileSpeed; while isMustHit it turns toward
//   the aim bone at ProjectileRotateSpeed and must hit, otherwise it flies straight and hits
//   nobody; it may hit enemies only when the shooter is no enemy. No projectile: nothing
//   counted; else bulletsReceived + 1 (kept between uses).
// - Interruption also interrupts the walk into view.
// - Reload: the clip refills; the reload animation (or a frame); complete.
// - CounterAttack: turn to the target, the counter attack's animation, CounterAttackExitDelay;
//   its "check4Hit" faces the target and hits in front with the counter attack (last). Then
//   Aim while the target lives and has stepped out of reach; a target still within
//   DistanceForCounterAttack (or dead, or none) completes the use: one counter attack a use,
//   since the unit cannot be hit while it attacks.
// - Ends: faces the target, no homing, laser off, events dropped; the weapon goes back to the
//   hand at its saved pose, IK off, look-at weight 0. Completion leaves the unit IDLE.

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/SkillStateMachine.h"
#include "game/skills/weapons/WeaponShootSkillModel.h"

namespace game {

class GunWeapon;

enum class WeaponShootStage { MoveToCamera = 0, Aim = 1, Shoot = 2, Reload = 3, CounterAttack = 4 };

class WeaponShootSkill : public AbstractActiveSkill<WeaponShootSkillModel> {
 public:
  WeaponShootSkill(AbstractUnit* unit, const WeaponShootSkillModel& model);

  SkillType Type() const override { return SkillType::Shoot; }
  bool IsAvailable() override;
  bool TryContinue(BUTTONSTATE) override { return false; }
  WeaponShootStage Stage() const { return stage; }
  int BulletsReceived() const { return bulletsReceived; }
  bool IsMustHit() const { return isMustHit; }

 protected:
  void OnUse() override;
  void OnInterrupt() override;
  void OnSkillComplete() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(WeaponShootSkill* skill);
  static engine::Routine MoveToCameraStage(WeaponShootSkill* skill);
  static engine::Routine AimStage(WeaponShootSkill* skill);
  static engine::Routine AimProcess(WeaponShootSkill* skill, float duration);
  static engine::Routine ShootStage(WeaponShootSkill* skill);
  static engine::Routine ReloadStage(WeaponShootSkill* skill);
  static engine::Routine CounterAttackStage(WeaponShootSkill* skill);

  GunWeapon* Gun() const;
  engine::Transform* GetTargetTransform() const;
  void SelectCounterAttack();
  bool IsTargetCloseDistance();
  float DistanceToTarget() const;
  bool IsTargetEvade() const;
  bool TargetAlive() const;
  void Shoot();
  void SendDamage();
  void ResetAimState();
  void StopAiming();
  void SkillStopped();

  WeaponShootStage stage = WeaponShootStage::Aim;
  engine::Ref<GunWeapon> weapon;
  engine::Ref<engine::GameObject> target;
  engine::Ref<AbstractUnit> unitTarget;
  engine::Vector3 weaponLocalPosition;
  engine::Quaternion weaponLocalRotation;
  engine::Ref<engine::GameObject> weaponParent;
  bool isMustHit = false;
  DamageObjectPtr selectedCounterAttack;
  int bulletsReceived = 0;
  engine::Ref<engine::GameObject> aimTransform;
  SkillStateMachine skillStateMachine;
};

}  // namespace game
