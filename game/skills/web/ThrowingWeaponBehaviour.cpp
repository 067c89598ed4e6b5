/*
 * Tears the current weapon out of an enemy's hands, throws it at the nearest enemy or the landing
 * point, and lets it drop as a physics object. ThrowWeapon makes the body kinematic so that script
 * can steer it, and SetFree hands it back to physics; pushes and spins come after SetFree. _torn
 * records that the weapon was taken, and ThrowingObject uses it to give the weapon up once someone
 * equips it again. The holder is frozen by OnUse and gets his gravity back in SkillComplete.
 */
#include "game/skills/web/ThrowingWeaponBehaviour.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/ReactionQueries.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/core/HumanBodyBones.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/skills/web/AbstractWebThrowSkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

constexpr float kColliderSize = 0.3f;  // how far beyond the aimed chest the weapon is steered
constexpr float kReleasePush = 3.0f;   // the push away from the hero when the weapon falls free
constexpr float kInterruptPush = 1.0f; // the push of a weapon let go in the spin or the flight
constexpr float kSpin = 10.0f;         // each axis of the random spin lies in [-kSpin, kSpin]

// Gives a zero vector when there is no hero or he stands practically on the spot, so the push
// built from it vanishes instead of dividing by a length near zero.
engine::Vector3 Away(AbstractUnit* hero, const engine::Vector3& at) {
  if (!hero) return {};
  const engine::Vector3 d = at - hero->transform().position();
  return d.Magnitude() > 1e-5f ? d.Normalized() : engine::Vector3();
}

void StandUp(AbstractUnit* unit) {
  if (UnitState* state = unit ? unit->State() : nullptr) state->State(UNITSTATE::IDLE);
}

}  // namespace

ThrowingWeaponBehaviour::ThrowingWeaponBehaviour(AbstractUnit* hero, const WebThrowSkillModel& model,
                                                 WebThrowDrawer* drawer, AbstractUnit* holder, WeaponController* weapon)
    : AbstractThrowingObjectBehaviour(hero, model, drawer), _holder(holder), _weapon(weapon) {}

// Null also serves as the stop signal: Fly ends its steering on it, and RandomSpin and the
// interrupt push leave the weapon alone.
engine::Transform* ThrowingWeaponBehaviour::ThrowingObject() const {
  WeaponController* weapon = _weapon.Get();
  // Torn away and taken up again by someone: no longer this throw's.
  if (!weapon || (_torn && weapon->IsEquipped())) return nullptr;
  return &weapon->transform();
}

void ThrowingWeaponBehaviour::OnUse() {
  ForgetContacts();
  AbstractUnit* holder = _holder.Get();
  if (!holder) return;
  if (CombatManager* hub = CombatManager::Of(holder))
    if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  // HIT is set after the reactions are interrupted, so it replaces whatever state they leave
  // behind.
  if (UnitState* state = holder->State()) state->State(UNITSTATE::HIT);
  if (AbstractMovement* movement = holder->Movement()) {
    movement->Gravity(false);
    movement->StopMove();
    movement->StopForce();
  }
}

// Called from Pull and again from SkillInterrupt, which covers a throw broken off before the
// weapon was torn away. A weapon that is not equipped, or is no longer the holder's current one,
// is left untouched and _torn stays as it was.
void ThrowingWeaponBehaviour::ThrowWeapon() {
  AbstractUnit* holder = _holder.Get();
  WeaponController* weapon = _weapon.Get();
  if (!holder || !weapon || !weapon->IsEquipped()) return;
  auto* weapons = holder->gameObject().GetComponent<WeaponsManager>();
  // Only his current weapon leaves his hands (the one the throw was aimed at).
  if (!weapons || weapons->CurrentWeapon() != weapon) return;
  weapons->Drop(false, engine::Vector3());
  _torn = true;
  if (engine::Rigidbody* body = weapon->rigidBody.Get()) {
    // While kinematic, the body ignores forces and gravity, so the positions set in Fly are not
    // fought by the simulation.
    body->isKinematic = true;
    body->useGravity = false;
  }
  weapon->gameObject().setLayer(UnitUtility::SkillLayer());
  weapon->transform().SetParent(nullptr, true);
}

engine::Routine ThrowingWeaponBehaviour::Pull() {
  // The tearing comes before the checks below, so the weapon leaves his hands even when no flinch
  // can be played.
  ThrowWeapon();
  AbstractUnit* holder = _holder.Get();
  CombatManager* hub = holder ? CombatManager::Of(holder) : nullptr;
  if (!hub || !Data().fallDamage) co_return;
  // The holder flinches as the weapon is torn away: a hit without damage or effect.
  DamageObjectPtr flinch = DamageObject::Copy(Data().fallDamage.get());
  // The copy of fallDamage brings its other fields along; replacing data with a default DamageData
  // is what takes the damage out.
  flinch->data = DamageData();
  flinch->inflictor = Hero();
  flinch->skillInvoker = SkillType::WebThrow;
  flinch->priority = Data().breakPriority;
  flinch->effects.showFX = false;
  // The pull trigger's parameter value picks the flinch clip.
  flinch->effects.hitAnimationIndex = Data().enemyPullTrigger.parameterValue;
  hub->TakeHit(flinch);
}

void ThrowingWeaponBehaviour::RotateObjectPreparations() {
  if (WeaponController* weapon = _weapon.Get()) weapon->gameObject().setLayer(UnitUtility::IgnoreRaycastLayer());
}

// Height is ignored, so a weapon passing over or under a unit still counts. With a capsule radius
// of 0.5, contact begins at a horizontal distance of 0.8, since 0.8 - 0.5 = 0.3.
bool ThrowingWeaponBehaviour::Touches(AbstractUnit* other) const {
  WeaponController* weapon = _weapon.Get();
  if (!weapon) return false;
  engine::Vector3 d = weapon->transform().position() - other->transform().position();
  d.y = 0;
  return d.Magnitude() - other->CapsuleScaledRadius() <= kColliderSize;
}

// Undoes ThrowWeapon's kinematic state and layer. Fly calls it at the end of the flight and
// SkillComplete calls it again; the second call sets the same values.
void ThrowingWeaponBehaviour::SetFree() {
  WeaponController* weapon = _weapon.Get();
  if (!weapon || weapon->IsEquipped()) return;  // a weapon in someone's hands stays there
  weapon->transform().SetParent(nullptr, true);
  if (engine::Rigidbody* body = weapon->rigidBody.Get()) {
    body->isKinematic = false;
    body->useGravity = true;
  }
  weapon->gameObject().setLayer(UnitUtility::DefaultLayer());
}

void ThrowingWeaponBehaviour::RandomSpin() {
  WeaponController* weapon = ThrowingObject() ? _weapon.Get() : nullptr;
  engine::Rigidbody* body = weapon ? weapon->rigidBody.Get() : nullptr;
  if (!body) return;
  engine::RandomSource& random = GameRandom();
  // Separate declarators are evaluated left to right, which fixes the order of the draws; as
  // arguments of one call their order would be unspecified, and a seeded run could differ between
  // compilers.
  const float x = random.Range(-kSpin, kSpin), y = random.Range(-kSpin, kSpin), z = random.Range(-kSpin, kSpin);
  body->AddTorque(engine::Vector3(x, y, z), engine::ForceMode::Impulse);
}

engine::Routine ThrowingWeaponBehaviour::Fly(ThrowingWeaponBehaviour* self) {
  const WebThrowSkillModel& m = self->Data();
  engine::Ref<WeaponController> weapon = self->_weapon;
  if (!weapon) co_return;
  // Aimed at the nearest enemy in the window, his former holder among them; else at the
  // landing point.
  engine::Ref<AbstractUnit> aimed = AbstractWebThrowSkill::FindTargetToHit(self->Hero(), m, nullptr);
  float throwTime = 0;
  co_await TurnIntoThrow(self, &throwTime);
  // The weapon may have been destroyed during the turn, so the handle is tested again before it is
  // used.
  if (!weapon) co_return;
  self->OnThrowAction.Raise(RotateEndAction);
  if (AbstractUnitAnimator* animator = self->HeroAnimator()) animator->SetTrigger(m.throwTrigger);
  self->RemoveWebAction.Raise();
  weapon->gameObject().setLayer(UnitUtility::DefaultLayer());
  if (AbstractUnit* target = aimed.Get()) engine::Debug::Log("<color=#0000FF>" + target->gameObject().name() + "</color>");
  const engine::Vector3 from = weapon->transform().position();
  engine::Vector3 goal = self->LandPoint();
  // Without a target the weapon flies level at its starting height.
  goal.y = from.y;
  for (float t = 0; t <= throwTime; t += engine::Time::deltaTime()) {
    // Checked every frame, because a unit may pick the weapon up or the hero may vanish in
    // mid-flight; the routine then ends without the push, the spin or the settling time.
    WeaponController* flying = self->ThrowingObject() ? weapon.Get() : nullptr;
    AbstractUnit* hero = self->Hero();
    if (!flying || !hero) co_return;
    // The goal is worked out anew each frame, so the weapon follows a moving target; if the target
    // is destroyed, the last goal stays in force.
    if (AbstractUnit* target = aimed.Get()) {
      AbstractUnitAnimator* animator = target->UnitAnimator();
      engine::Transform* chest = animator ? animator->GetBone(HumanBodyBones::Chest) : nullptr;
      const engine::Vector3 at = chest ? chest->position() : target->transform().position();
      // The hero's position is raised or lowered to chest height so that the offset beyond the
      // chest is purely horizontal. With the hero at x = 0 and the chest at x = 5, height 1.4, the
      // goal is x = 5.3 at height 1.4.
      const engine::Vector3 seen(hero->transform().position().x, at.y, hero->transform().position().z);
      const engine::Vector3 beyond = at - seen;
      goal = at + (beyond.Magnitude() > 1e-5f ? beyond.Normalized() : engine::Vector3()) * kColliderSize;
    }
    const float s = std::min(t / throwTime, 1.0f);
    engine::Vector3 p = engine::Vector3::Lerp(from, goal, s);
    flying->transform().setPosition(p);
    self->SplashOnContact();
    co_await engine::NextFrame{};
  }
  if (WeaponController* flying = self->ThrowingObject() ? weapon.Get() : nullptr) {
    // Has to come before the force and the torque, which have no effect on a kinematic body.
    self->SetFree();
    if (engine::Rigidbody* body = flying->rigidBody.Get())
      body->AddForce(Away(self->Hero(), flying->transform().position()) * kReleasePush, engine::ForceMode::Impulse);
    self->RandomSpin();
  }
  // The routine stays alive for another tenth of the throw time, for example 0.08 s after a throw
  // of 0.8 s, while the weapon falls freely.
  const float settle = throwTime * 0.1f;
  for (float t = 0; t < settle; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
}

// SetFree passes over a weapon that is in someone's hands, so completing the skill does not disarm
// whoever has taken it up.
void ThrowingWeaponBehaviour::SkillComplete() {
  ForgetContacts();
  SetFree();
  if (AbstractUnit* holder = _holder.Get())
    if (AbstractMovement* movement = holder->Movement()) movement->Gravity(true);
}

void ThrowingWeaponBehaviour::SkillInterrupt(WebThrowStage stage) {
  ThrowWeapon();  // a weapon still in his hands is torn loose all the same
  // Frees the body first, so that the spin or push further down can move it.
  SkillComplete();
  AbstractUnit* holder = _holder.Get();
  WeaponController* weapon = _weapon.Get();
  if (stage == WebThrowStage::Pull) {
    // The running reaction is ended before he is stood up, so IDLE is the last state set here.
    if (holder && IsReactionRunning(holder, ReactionType::WebDisable))
      if (IUnitReaction* web = CombatManager::Of(holder)->ReactionManager()->GetReaction(ReactionType::WebDisable))
        web->Interrupt();
    StandUp(holder);
    RandomSpin();
    return;
  }
  // A holder who has already left HIT is not touched, which keeps this from cutting short whatever
  // he is doing now.
  if (holder && holder->State() && holder->State()->State() == UNITSTATE::HIT) {
    if (CombatManager* hub = CombatManager::Of(holder))
      if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
    StandUp(holder);
  }
  // The ThrowingObject test leaves out a weapon that was torn away and has since been equipped
  // again, so it is not pushed in its new owner's hands.
  if (weapon && ThrowingObject())
    if (engine::Rigidbody* body = weapon->rigidBody.Get())
      body->AddForce(Away(Hero(), weapon->transform().position()) * kInterruptPush, engine::ForceMode::Impulse);
}

}  // namespace game
