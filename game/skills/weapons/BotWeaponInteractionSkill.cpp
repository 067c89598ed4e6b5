/*
 * Sends an enemy walking back to its dropped weapon before the inherited pick-up action plays.
 * Choose picks the action and hands it to the base's Run, which calls back into ActionRoutine
 * here, so the walk slips in ahead of Act. WalkToWeapon reports through a flag whether the action
 * may go on; otherwise the skill is interrupted.
 */
#include "game/skills/weapons/BotWeaponInteractionSkill.h"

#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/IEnemySkillUser.h"

namespace game {

bool BotWeaponInteractionSkill::IsAvailable() {
  if (!WeaponInteractionSkill::IsAvailable()) return false;
  WeaponsManager* weapons = Weapons();
  return weapons && WeaponController::IsLoose(weapons->LastDroppedWeapon());
}

engine::Routine BotWeaponInteractionSkill::SkillSequence() { return Choose(this); }

engine::Routine BotWeaponInteractionSkill::Choose(BotWeaponInteractionSkill* skill) {
  WeaponsManager* weapons = skill->Weapons();
  bool pickUp = weapons && weapons->LastDroppedWeapon();
  if (!pickUp && weapons)
    for (WeaponController* lying : weapons->WeaponsAround()) pickUp = pickUp || WeaponController::IsLoose(lying);
  AnimatorTriggerInfo animation;
  std::function<void()> action;
  if (pickUp) {
    animation = skill->Data().PickUpAnimation;
    action = [skill] { skill->PickUpWeapon(); };
  }
  // Without a pick-up the action stays empty, and Run answers an empty action by interrupting the
  // skill.
  co_await Run(skill, std::move(animation), std::move(action));
}

engine::Routine BotWeaponInteractionSkill::ActionRoutine(AnimatorTriggerInfo animation, std::function<void()> action) {
  return WalkAndAct(this, std::move(animation), std::move(action));
}

engine::Routine BotWeaponInteractionSkill::WalkAndAct(BotWeaponInteractionSkill* skill, AnimatorTriggerInfo animation,
                                                      std::function<void()> action) {
  skill->SetState(UNITSTATE::WALK);
  // Lives in this coroutine's frame, which waits for the walk, so the pointer handed over stays
  // valid. It stays false on every early return of the walk.
  bool arrived = false;
  co_await WalkToWeapon(skill, &arrived);
  // Stops the movement before the outcome is looked at, so a walk that was given up does not leave
  // the unit moving.
  if (AbstractUnit* unit = skill->Unit())
    if (AbstractMovement* movement = unit->Movement()) movement->StopMove();
  if (!arrived) {
    skill->Interrupt();
    co_return;
  }
  co_await Act(skill, std::move(animation), std::move(action));
  skill->SkillComplete();
}

engine::Routine BotWeaponInteractionSkill::WalkToWeapon(BotWeaponInteractionSkill* skill, bool* arrived) {
  WeaponsManager* weapons = skill->Weapons();
  // Held as a Ref because the walk spans many frames; the loop tests it again on each pass.
  engine::Ref<WeaponController> weapon(weapons ? weapons->LastDroppedWeapon() : nullptr);
  engine::Debug::Log(engine::Format("Attempt pickup {0}", weapon ? weapon->gameObject().name() : std::string("none")));
  auto* enemy = dynamic_cast<IEnemySkillUser*>(skill->Unit());
  const float started = engine::Time::time();
  // Starting at the largest float lets the loop begin and makes the first measured distance count
  // as progress.
  float distance = std::numeric_limits<float>::max();
  float best = distance;
  float bestTime = started;
  while (enemy && weapon && distance > kPickUpDistance) {
    AbstractUnit* unit = skill->Unit();
    if (!unit) co_return;
    const engine::Vector3 at = weapon->transform().position();
    distance = engine::Vector3::Distance(unit->transform().position(), at);
    const float now = engine::Time::time();
    // Only a gain of more than 1 cm restarts the no-closer clock: from a best of 2.00 m, 1.995 m
    // does not count and 1.98 m does.
    if (distance < best - 0.01f) {
      best = distance;
      bestTime = now;
    }
    // Out of reach (above the floor, beyond a wall): give up rather than walk for ever.
    if (now - started >= skill->Data().walkTimeout || now - bestTime >= kNoCloserSeconds) co_return;
    if (distance <= kPickUpDistance) break;
    // The goal lies at height 0 while the distance above includes height. A weapon 1 m higher than
    // the unit never comes within 0.8 m, so the time limits end that walk. The stop radius must
    // stay below the pick-up distance, or the unit could halt short of it.
    enemy->MoveToPoint(engine::Vector3(at.x, 0, at.z), -1, kStopRadius, false);
    enemy->LookAtTarget();
    co_await engine::NextFrame{};
  }
  skill->SetState(UNITSTATE::ATTACK);
  // A weapon gone on the way (picked up by another, destroyed) still plays the pick-up,
  // which then equips nothing.
  *arrived = true;
}

// Asks for the last dropped weapon again instead of keeping the one walked to, so a weapon gone in
// the meantime is not equipped.
void BotWeaponInteractionSkill::PickUpWeapon() {
  engine::Debug::Log("pickUp weapon");
  if (WeaponsManager* weapons = Weapons())
    if (WeaponController* last = weapons->LastDroppedWeapon()) weapons->EquipWeapon(last);
}

}  // namespace game
