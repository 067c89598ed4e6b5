/*
 * Lets a unit drop the weapon it holds or pick up one lying near, as a single skill. Choose
 * decides which from the weapons manager, Run waits a frame and either interrupts or starts
 * ActionRoutine, and Act plays the animation and completes. With an animation the actual drop or
 * pick-up comes from its events; without one the chosen action is called directly. ActionRoutine
 * and PickUpWeapon are virtual, which is how the enemy variant adds its walk and its own choice of
 * weapon.
 */
#include "game/skills/weapons/WeaponInteractionSkill.h"

#include "engine/core/Debug.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/weapons/BotWeaponInteractionSkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

// Enemies get the walking variant from the same model; other units, and a null unit, get the plain
// one.
std::shared_ptr<IActiveSkill> WeaponInteractionSkillModel::CreateSkill(AbstractUnit* unit) const {
  if (unit && unit->unitType == UnitType::Enemy) return std::make_shared<BotWeaponInteractionSkill>(unit, *this);
  return std::make_shared<WeaponInteractionSkill>(unit, *this);
}

// The first member that fails to read ends the chain and gives null, so a half-read model is never
// returned.
std::shared_ptr<ActiveSkillModel> WeaponInteractionSkillModel::Read(const engine::Json& node,
                                                                    engine::JsonReader& reader) {
  using Registry = ActiveSkillModelRegistry;
  auto model = std::make_shared<WeaponInteractionSkillModel>();
  if (!Registry::ReadBaseFields(node, *model, reader) ||
      !Registry::ReadMember(node, "PickUpStrangeWeapon", model->PickUpStrangeWeapon, reader) ||
      !Registry::ReadTrigger(node, "PickUpAnimation", model->PickUpAnimation, reader) ||
      !Registry::ReadTrigger(node, "DropAnimation", model->DropAnimation, reader) ||
      !Registry::ReadMember(node, "DropForce", model->DropForce, reader) ||
      !Registry::ReadMember(node, "DropVerticalForce", model->DropVerticalForce, reader) ||
      !Registry::ReadMember(node, "walkTimeout", model->walkTimeout, reader))
    return nullptr;
  return model;
}

void WeaponInteractionSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

WeaponsManager* WeaponInteractionSkill::Weapons() const {
  AbstractUnit* unit = Unit();
  return unit ? unit->gameObject().GetComponent<WeaponsManager>() : nullptr;
}

// A unit with a weapon in hand passes at once, since it can drop it. With empty hands a weapon
// nearby counts if the model allows strange weapons or if it is the unit's last one; failing that,
// the last dropped weapon must lie loose.
bool WeaponInteractionSkill::IsAvailable() {
  if (!AbstractActiveSkill::IsAvailable()) return false;
  WeaponsManager* weapons = Weapons();
  if (!weapons) return false;
  if (weapons->IsEquipped()) return true;
  if (!weapons->WeaponsAround().empty() && (Data().PickUpStrangeWeapon || weapons->IsLastWeaponAround())) return true;
  return WeaponController::IsLoose(weapons->LastDroppedWeapon());
}

void WeaponInteractionSkill::OnUse() {
  RegisterAnimatorEvents();
  SetState(UNITSTATE::ATTACK);
  StartSkillSequence();
}

engine::Routine WeaponInteractionSkill::SkillSequence() { return Choose(this); }

// Holding a weapon takes priority: the unit drops it even when others lie around. If neither case
// applies, the action stays empty and Run interrupts.
engine::Routine WeaponInteractionSkill::Choose(WeaponInteractionSkill* skill) {
  WeaponsManager* weapons = skill->Weapons();
  AnimatorTriggerInfo animation;
  std::function<void()> action;
  if (weapons && weapons->IsEquipped()) {
    animation = skill->Data().DropAnimation;
    action = [skill] { skill->DropWeapon(); };
  } else if (weapons && !weapons->WeaponsAround().empty()) {
    animation = skill->Data().PickUpAnimation;
    action = [skill] { skill->PickUpWeapon(); };
  }
  co_await Run(skill, std::move(animation), std::move(action));
}

// The animation and action are taken by value, so they live in this coroutine's frame through the
// wait instead of referring to the caller's variables.
engine::Routine WeaponInteractionSkill::Run(WeaponInteractionSkill* skill, AnimatorTriggerInfo animation,
                                            std::function<void()> action) {
  co_await engine::NextFrame{};
  if (!action) {
    skill->Interrupt();
    co_return;
  }
  // Goes through the virtual method, so the enemy variant can walk first.
  co_await skill->ActionRoutine(animation, action);
}

engine::Routine WeaponInteractionSkill::ActionRoutine(AnimatorTriggerInfo animation, std::function<void()> action) {
  return Act(this, std::move(animation), std::move(action));
}

engine::Routine WeaponInteractionSkill::Act(WeaponInteractionSkill* skill, AnimatorTriggerInfo animation,
                                            std::function<void()> action) {
  // With a trigger name the action is not called here: the clip's throw or pick-up event does the
  // work through AnimatorEventsListener. Calling it as well would drop or equip twice.
  if (animation.parameterName.empty()) {
    if (action) action();
    co_await engine::NextFrame{};
  } else {
    co_await skill->StartTrigger(animation);
  }
  co_await engine::EndOfFrame{};
  skill->SkillComplete();
}

// Reacts to the event alone, not to the action Choose selected, so the clip must raise the event
// that fits its purpose.
void WeaponInteractionSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == AnimatorEventsConfig::THROW)
    DropWeapon();
  else if (eventName == AnimatorEventsConfig::PICKUP)
    PickUpWeapon();
}

void WeaponInteractionSkill::DropWeapon() {
  engine::Debug::Log("drop weapon");
  WeaponsManager* weapons = Weapons();
  AbstractUnit* unit = Unit();
  if (!weapons || !unit) return;
  AbstractMovement* movement = unit->Movement();
  // A unit without a movement component throws as if it faced left.
  const float facing = DirectionValue(movement ? movement->Direction() : DIRECTION::Left);
  // DropForce scales both parts, so DropVerticalForce is a share of it and not a force of its own.
  // With a facing of 1, a DropVerticalForce of 0.5 and a DropForce of 4, the throw is (4, 2, 0).
  weapons->Drop(false, engine::Vector3(facing, Data().DropVerticalForce, 0) * Data().DropForce);
}

void WeaponInteractionSkill::PickUpWeapon() {
  engine::Debug::Log("pickUp weapon");
  WeaponsManager* weapons = Weapons();
  if (!weapons) return;
  // Takes the first entry that is not null, in the manager's order, not the nearest. Returning
  // right after equipping also avoids walking on through a list that equipping may change.
  for (WeaponController* lying : weapons->WeaponsAround()) {
    if (!lying) continue;
    weapons->EquipWeapon(lying);
    return;
  }
}

// Drops the event subscription before going idle, so no later throw or pick-up event reaches a
// finished skill.
void WeaponInteractionSkill::End() {
  UnregisterAnimatorEvents();
  SetState(UNITSTATE::IDLE);
}

}  // namespace game
