/*
 * Runs the throw for both skills: puts a container in the hand, plays the animation and releases
 * the container when the throw event arrives. The routine and the event listener share _container,
 * which MakeContainer fills when empty and the listener clears on release.
 */
#include "game/skills/throw/ThrowPoisonSkill.h"

#include "engine/scene/GameObject.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

template <class TModel, class TContainer>
void AbstractThrowSkill<TModel, TContainer>::MakeContainer() {
  // A container already held is kept, so the calls from the routine and from the event do not make
  // two.
  if (_container) return;
  AbstractUnit* unit = this->Unit();
  AbstractUnitAnimator* animator = this->UnitAnimator();
  auto* weapons = unit ? unit->gameObject().template GetComponent<WeaponsManager>() : nullptr;
  if (!weapons || !animator) return;
  engine::GameObject* made = weapons->InstanceEmptyTemplateInHand(animator->WeaponRightBone(), this->Data().throwObject);
  TContainer* container = made ? made->template GetComponent<TContainer>() : nullptr;
  if (!container) {
    // The template has no container component of the wanted type, so the new object is removed
    // instead of staying in the hand.
    if (made) weapons->DestroyObject(made);
    return;
  }
  container->Init(this->Data(), unit);
  _container = engine::Ref<TContainer>(container);
}

template <class TModel, class TContainer>
engine::Routine AbstractThrowSkill<TModel, TContainer>::ThrowRoutine(AbstractThrowSkill* skill) {
  skill->MakeContainer();
  // Completion unsubscribes the animation events, so it has to wait until the animation, and the
  // throw event in it, has played.
  co_await skill->StartTrigger(skill->Data().throwTrigger);
  skill->SkillComplete();
}

template <class TModel, class TContainer>
void AbstractThrowSkill<TModel, TContainer>::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::THROW) return;
  MakeContainer();
  TContainer* container = _container.Get();
  AbstractUnit* unit = this->Unit();
  if (!container || !unit) return;
  engine::Vector3 point;
  if (engine::Transform* target = unit->Target()) {
    point = target->position();
  } else {
    AbstractMovement* movement = unit->Movement();
    // A unit without movement counts as facing left. With throwDistance 5, a facing value of -1
    // moves the point from x = 2 to x = -3.
    const float facing = DirectionValue(movement ? movement->Direction() : DIRECTION::Left);
    point = unit->transform().position() + engine::Vector3(this->Data().throwDistance * facing, 0, 0);
  }
  // Cleared before the throw, so the next use makes a new container instead of reaching for the
  // one in flight.
  _container = {};
  container->Throw(point);
}

// The member templates are defined only in this source file, so a new pair of model and container
// needs its own line here to link.
template class AbstractThrowSkill<ThrowPoisonSkillModel, PoisonContainer>;
template class AbstractThrowSkill<ThrowGrenadeSkillModel, GrenadeContainer>;

}  // namespace game
