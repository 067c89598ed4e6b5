#pragma once
// Throwing a container held in the right hand: ThrowPoisonSkill (a potion that leaves a poison
// field) and its twin ThrowGrenadeSkill. Type ThrowPoison (4096).
// - Use: the unit goes to ATTACK, the animation events are subscribed, the routine runs: a
//   container is made in the right hand when none is held (the model's throwObject), the
//   throw animation plays to its end and the skill completes.
// - "throw" event: a container is made when none is held; it flies to the unit's target, or
//   without one to throwDistance ahead of the unit (facing) at the unit's height; the skill
//   then forgets it.
// - Ends: the events are dropped; completion leaves the unit IDLE. A container still in the
//   hand (interrupted before "throw") stays there and the next use throws it.

#include "engine/core/Object.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/throw/AbstractThrowSkillModel.h"
#include "game/skills/throw/AbstractThrowableContainer.h"

namespace game {

template <class TModel, class TContainer>
class AbstractThrowSkill : public AbstractActiveSkill<TModel> {
 public:
  using AbstractActiveSkill<TModel>::AbstractActiveSkill;

  SkillType Type() const override { return SkillType::ThrowPoison; }
  bool TryContinue(BUTTONSTATE) override { return false; }
  // The container in the hand, none after the throw.
  TContainer* Container() const { return _container.Get(); }

 protected:
  void OnUse() override {
    this->SetState(UNITSTATE::ATTACK);
    this->RegisterAnimatorEvents();
    this->StartSkillSequence();
  }
  void OnInterrupt() override { this->UnregisterAnimatorEvents(); }
  void OnSkillComplete() override {
    this->UnregisterAnimatorEvents();
    this->SetState(UNITSTATE::IDLE);
  }
  engine::Routine SkillSequence() override { return ThrowRoutine(this); }
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  // Defined with the two skills' instances in one file (a routine's frame made in every file
  // that includes this would be a type defined many times over).
  static engine::Routine ThrowRoutine(AbstractThrowSkill* skill);
  void MakeContainer();

  engine::Ref<TContainer> _container;
};

class ThrowPoisonSkill : public AbstractThrowSkill<ThrowPoisonSkillModel, PoisonContainer> {
 public:
  using AbstractThrowSkill::AbstractThrowSkill;

 protected:
  std::string SkillClassName() const override { return "ThrowPoisonSkill"; }
};

class ThrowGrenadeSkill : public AbstractThrowSkill<ThrowGrenadeSkillModel, GrenadeContainer> {
 public:
  using AbstractThrowSkill::AbstractThrowSkill;

 protected:
  std::string SkillClassName() const override { return "ThrowGrenadeSkill"; }
};

}  // namespace game
