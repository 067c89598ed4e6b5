/*
 * Connects a skill state to its unit's animator, passing each event to HandleTrigger and then to
 * the virtual hook until listening stops or the state is destroyed.
 */
#include "game/skills/states/BaseSkillState.h"

#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

BaseSkillState::BaseSkillState(AbstractUnit* unit) : _unit(unit) {}

BaseSkillState::~BaseSkillState() {
  *_alive = false;
  StopListening();
}

void BaseSkillState::Listen() {
  if (_token != 0) return;
  AbstractUnit* unit = Unit();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  // The token stays 0 without an animator, so a later call can still subscribe.
  if (!animator) return;
  _animator = animator;
  _token = animator->RegisterAnimatorEvent(
      [this](const std::string& name) {
        HandleTrigger.Raise(name);
        OnAnimationEvent(name);
      },
      _alive);
}

void BaseSkillState::StopListening() {
  if (_token == 0) return;
  // Goes to the animator that issued the token, even if the unit has another by now.
  if (AbstractUnitAnimator* animator = _animator.Get()) animator->UnregisterAnimatorEvent(_token);
  _token = 0;
  _animator.Reset();
}

float BaseSkillState::FireTrigger(const AnimatorTriggerInfo& trigger) {
  AbstractUnit* unit = Unit();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  return animator ? animator->SetTrigger(trigger) : 0.0f;
}

}  // namespace game
