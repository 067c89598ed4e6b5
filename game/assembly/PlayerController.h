#pragma once
// The hero's unit: its target, death and revive, and the attack power it shows and carries
// over to the next hero of the run.
//
// - Target: the transform of the active enemy closest to the hero, or none.
// - RequestDeath: nothing while the hero's HP is above 0; otherwise Death().
// - Death (once per life): logs "Request death : <name>" in red; not active, marked dead;
//   running skills and every reaction interrupted; routines stopped and the hero stopped;
//   the death voice; the death animation of the last hit; the skill layer and DEATH; the
//   enemies are told; then OnUnitDeath.
// - Revive (only when dead): active, full health while invulnerable, a 2 s flicker on a
//   persistent host (the game controller when there is one), then vulnerable again and the
//   enemies are told; the death animation off; back to IDLE.
// - storedAttackPower: the attack power at its last change; the next hero starts with it.
// - Input, heard while the hero is active in the scene (subscribed in OnEnable, removed in
//   OnDisable):
//   OnInputEvent: a "Jump" PRESS while IsActive, on the ground and not JUMPING runs a
//   JumpCommand; every other action and state (also while not IsActive) goes to the combat
//   hub's skill task manager when there is one.
//   OnDirectionInputEvent: the locomotion keeps it as the last stick input; then, only
//   while IsActive, with a state component and in one of the MovementStates, a MoveCommand
//   with the negated vector (stick right, +x, walks toward decreasing world x, the hero's
//   Right) and the movement preset's runByDefault. A zero vector stops the hero.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/reactive/Subscription.h"
#include "game/units/AbstractUnit.h"
#include "game/core/BUTTONSTATE.h"

namespace game {

class PlayerController : public AbstractUnit {
 public:
  static inline int storedAttackPower = 0;

  engine::Transform* Target() override;
  void StartUnit() override;
  void RequestDeath() override;
  void Death() override;
  void Revive() override;
  void ResetState() override {}

  void AttackPowerChanged(int value);
  bool IsDead();

  void OnInputEvent(const std::string& action, BUTTONSTATE state);
  void OnDirectionInputEvent(engine::Vector2 direction);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void MarkDead(bool dead);
  engine::Subscription _attackPowerWatch;
  bool _dead = false;  // without a stats manager
  engine::EventToken _inputToken = 0;
  engine::EventToken _directionToken = 0;
  std::vector<AbstractUnit*> _around;  // kept for the per-frame target search
};

}  // namespace game
