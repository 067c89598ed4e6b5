/*
 * Takes a weapon from lying loose to being held and fired. Equipping and dropping switch the body
 * and both colliders together, and IsLoose reads that state back from the body, not from
 * isEquipped. A gun's shot adds spread to the muzzle direction and passes to the shared Shoot,
 * which prepares a projectile, starts it, and only then plays the effects and raises ShotFired.
 * Body, collider and laser references may be empty, so they are tested before use.
 */
#include "game/combat/weapons/WeaponController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/effects/EffectPoolableElement.h"
#include "game/effects/EffectsPoolsManger.h"
#include "game/combat/weapons/GunUtility.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponLaser.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/foundation/utility/StyledText.h"
#include "game/units/UnitUtility.h"

namespace game {

void WeaponController::Awake() {
  // A reference that was already set is kept; the lookup only fills gaps.
  if (!detectTrigger) detectTrigger = gameObject().GetComponent<engine::SphereCollider>();
  if (!collider) collider = gameObject().GetComponent<engine::BoxCollider>();
  if (!rigidBody) rigidBody = gameObject().GetComponent<engine::Rigidbody>();
  if (!Laser) Laser = gameObject().GetComponentInChildren<WeaponLaser>(true);
}

void WeaponController::SetPreset(const WeaponPreset& value) {
  preset = value;
  if (WeaponLaser* laser = Laser.Get()) laser->SetMaxDistance(preset.laserMaxDistance);
}

void WeaponController::IsEquipped(bool value) {
  // There is no check for an unchanged value, so a false detaches the weapon even when it was
  // already loose.
  if (!value) transform().SetParent(nullptr, true);
  isEquipped = value;
  if (engine::Rigidbody* body = rigidBody.Get()) {
    body->isKinematic = value;
    body->useGravity = !value;
    // Drops the speed left from falling or being thrown, so it isn't still there when the body
    // turns dynamic again.
    if (value) body->velocity = engine::Vector3();
  }
  if (engine::BoxCollider* solid = collider.Get()) solid->setEnabled(!value);
  if (engine::SphereCollider* trigger = detectTrigger.Get()) trigger->setEnabled(!value);
}

bool WeaponController::EnableLaser() const {
  const WeaponLaser* laser = Laser.Get();
  return laser && laser->rendererOn;
}

void WeaponController::EnableLaser(bool value) {
  if (WeaponLaser* laser = Laser.Get()) laser->IsEnabled(value);
}

bool WeaponController::IsLoose(const WeaponController* weapon) {
  // A null weapon, or one without a rigid body, counts as not loose.
  const engine::Rigidbody* body = weapon ? weapon->rigidBody.Get() : nullptr;
  return body && !body->isKinematic;
}

WeaponController* WeaponController::PlaceLoose(const WeaponPreset& preset, const engine::Vector3& position) {
  engine::Engine* engine = engine::Engine::Current();
  const std::string& name = preset.HandTemplate();
  // The name is checked before anything is made, so an unknown template leaves the scene
  // untouched.
  if (!engine || name.empty() || !engine::TemplateRegistry::Of(*engine).Has(name)) return nullptr;
  engine::GameObject* object = engine::TemplateRegistry::Of(*engine).Instantiate(name, nullptr, false);
  auto* weapon = object ? object->GetComponent<WeaponController>() : nullptr;
  if (!weapon) {
    // The template made an object without a weapon on it; it is destroyed here so that a null
    // result leaves no stray behind.
    if (object) engine->Destroy(object);
    return nullptr;
  }
  object->transform().setPosition(position);
  object->setLayer(UnitUtils::DefaultLayer());
  weapon->SetPreset(preset);
  // Needed although isEquipped starts out false: this call is what puts the body and colliders
  // into the loose state, whatever the template had set.
  weapon->IsEquipped(false);
  return weapon;
}

ProjectileMovementPtr WeaponController::ForwardMovement(float speed, float turnSpeed, engine::Transform* follow,
                                                       AbstractUnit* only) {
  ProjectileMovementConfig config;
  config.speed = speed;
  config.turnToTargetSpeed = turnSpeed;
  config.target = only;
  std::shared_ptr<IProjectileTarget> target;
  // Without a follow transform the target pointer stays empty, which OnUpdate tests first, so the
  // flight never turns, whatever turnSpeed is.
  if (follow) target = std::make_shared<TransformProjectileTarget>(follow);
  return std::make_shared<ForwardProjectileMovement>(config, std::move(target));
}

Projectile* WeaponController::SpawnProjectile(const std::string& type, const DamageObjectPtr& damage,
                                              ProjectileMovementPtr movement) {
  Projectile* projectile = Projectile::Take(type);
  if (!projectile) return nullptr;
  projectile->Construct(effectsPools);
  // The fallback takes its speed from the config's default, 10, with no turning and no chosen
  // unit.
  if (!movement) movement = ForwardMovement(ProjectileMovementConfig().speed, 0, nullptr);
  // SetMovement replaces SelectedTarget with the movement's own target, so a caller wanting
  // another one must set it after this call.
  projectile->SetDamage(damage).SetMovement(std::move(movement));
  return projectile;
}

Projectile* WeaponController::Shoot(const std::string& type, const DamageObjectPtr& damage,
                                    ProjectileMovementPtr movement, const engine::Vector3& from,
                                    const engine::Quaternion& rotation) {
  Projectile* projectile = SpawnProjectile(type, damage, std::move(movement));
  // No projectile means no flash, no sound and no ShotFired, so listeners count only real shots.
  if (!projectile) return nullptr;
  projectile->StartMovement(from, rotation);
  ShootEffects();
  ShotFired.Raise(*this);
  return projectile;
}

void WeaponController::ShootEffects() {
  engine::GameObject* muzzle = MuzzleFlashPosition.Get();
  // Without a muzzle object the flash and the sound use the weapon's own position, and the flash
  // keeps the rotation it came with.
  const engine::Vector3 at = muzzle ? muzzle->transform().position() : transform().position();
  if (EffectsPoolsManger* pools = effectsPools; pools && !preset.MuzzleFlashName.empty())
    if (EffectPoolableElement* flash = pools->RetrieveEffect(preset.MuzzleFlashName)) {
      flash->transform().setPosition(at);
      if (muzzle) flash->transform().setRotation(muzzle->transform().rotation());
    }
  if (!preset.ShootSound.empty()) GlobalAudioPlayer::PlaySFXAtPosition(preset.ShootSound, at);
}

void WeaponController::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  // Listeners must accept a null object, since the collision may carry none; the log line then
  // ends in an empty name.
  CollisionInvoked.Raise(other);
  engine::Debug::Log(StyledText::SetColor(gameObject().name() + " collided with " + (other ? other->name() : ""),
                                          engine::Color::red()));
}

void GunWeapon::Aim(const engine::Vector3& target) {
  EnableLaser(true);
  const engine::Vector3 look = target - transform().position();
  // When the target is at the weapon's own position there is no direction to face, so the rotation
  // stays as it is.
  if (look.Normalized() != engine::Vector3()) transform().setRotation(engine::Quaternion::LookRotation(look));
}

Projectile* GunWeapon::Shoot(const std::string& type, const DamageObjectPtr& damage, ProjectileMovementPtr movement,
                             float spreadRadius, float distance) {
  engine::Transform& muzzle = ProjectilePosition ? ProjectilePosition->transform() : transform();
  const engine::Vector3 direction = GunUtility::GetSpread(muzzle.position(), muzzle.forward(), spreadRadius, distance);
  // Both Shoot overloads take five arguments; the position and rotation at the end select the
  // shared one rather than this spread version.
  return WeaponController::Shoot(type, damage, std::move(movement), muzzle.position(), engine::Quaternion::LookRotation(direction));
}

}  // namespace game
