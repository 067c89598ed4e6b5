/*
 * Drives a shooting attack from the events of one animation: the routine turns the unit, plays the
 * clip and completes, while the listener equips, fires, strikes and unequips as the events arrive.
 * IsAvailable picks the target that OnUse then relies on, so it has to run before a use. Shots and
 * strikes share attackIndex, each event using up one attack of the combo. End undoes what the use
 * changed, on completion and on interruption alike.
 */
#include "game/skills/weapons/EquipAndShootSkill.h"

#include "engine/core/ContentRoot.h"
#include "game/combat/CombatManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/SkillStateMachine.h"
#include "game/skills/states/CompleteSkill.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/skills/states/TurnToTarget.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

// A null unit counts as dead; a unit without a stats manager counts as alive.
bool Alive(AbstractUnit* unit) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return unit && (!stats || stats->IsAlive());
}

}  // namespace

std::shared_ptr<IActiveSkill> EquipAndShootSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<EquipAndShootSkill>(unit, *this);
}

// Reads the members in turn and stops at the first failure, returning null. The weapon is read as
// a name and then looked up, so the model ends up with a preset and not a name.
std::shared_ptr<ActiveSkillModel> EquipAndShootSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  using Registry = ActiveSkillModelRegistry;
  auto model = std::make_shared<EquipAndShootSkillModel>();
  std::string weaponName;
  if (!Registry::ReadBaseFields(node, *model, reader) ||
      !Registry::ReadMember(node, "SearchForwardOnly", model->SearchForwardOnly, reader) ||
      !Registry::ReadMember(node, "weaponForEquip", weaponName, reader) ||
      !Registry::ReadCombo(node, "shootCombo", model->shootCombo, reader) ||
      !Registry::ReadMember(node, "equipEvent", model->equipEvent, reader) ||
      !Registry::ReadMember(node, "unequipEvent", model->unequipEvent, reader) ||
      !Registry::ReadMember(node, "SpreadRadius", model->SpreadRadius, reader) ||
      !Registry::ReadMember(node, "SpreadDistance", model->SpreadDistance, reader) ||
      !Registry::ReadMember(node, "ProjectileName", model->ProjectileName, reader) ||
      !Registry::ReadMember(node, "ProjectileSpeed", model->ProjectileSpeed, reader) ||
      !Registry::ReadMember(node, "ProjectileRotateSpeed", model->ProjectileRotateSpeed, reader))
    return nullptr;
  // An empty name is accepted and leaves weaponForEquip unset; Equip then does nothing.
  if (!weaponName.empty()) {
    const WeaponPreset* preset = WeaponsDatabase::Shipped().Find(weaponName);
    if (!preset) {
      // The scope must still be open when Fail runs, so that the error carries the member's path.
      auto scope = reader.EnterMember("weaponForEquip");
      reader.Fail("the name of a weapon of " + WeaponsDatabase::DefaultContentPath(), engine::JsonReader::Member(node, "weaponForEquip"));
      return nullptr;
    }
    // Copies the preset, so the model does not depend on the database entry afterwards.
    model->weaponForEquip = *preset;
  }
  return model;
}

void EquipAndShootSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

EquipAndShootSkill::EquipAndShootSkill(AbstractUnit* unit, const EquipAndShootSkillModel& model)
    : AbstractActiveSkill(unit, model) {
  CombatManager* hub = Combat();
  unitFinder = std::make_unique<TargetFinder>(hub, model.usageRange, model.SearchForwardOnly, true, model.isRange, false);
}

// A missing combo counts as 0 attacks. Comparing an index with this count is therefore also the
// null check for shootCombo.
int EquipAndShootSkill::AttackCount() const {
  const ComboModelPtr& combo = Data().shootCombo;
  return combo ? static_cast<int>(combo->attacks.size()) : 0;
}

WeaponsManager* EquipAndShootSkill::Weapons() const {
  AbstractUnit* unit = Unit();
  return unit ? unit->gameObject().GetComponent<WeaponsManager>() : nullptr;
}

bool EquipAndShootSkill::IsAvailable() {
  if (!AbstractActiveSkill::IsAvailable()) return false;
  // While running, the finder is not asked again: a new search could swap the target in the middle
  // of the shots.
  if (Status() == SkillStatus::Running) return Alive(selectedTarget.Get());
  // The test has a side effect: it stores the target that OnUse, the aiming and the strikes read
  // later.
  selectedTarget = engine::Ref<AbstractUnit>(unitFinder->HasTarget() ? unitFinder->Target() : nullptr);
  return Alive(selectedTarget.Get());
}

void EquipAndShootSkill::OnUse() {
  attackIndex = 0;
  SetState(UNITSTATE::ATTACK);
  // Kept apart from selectedTarget, which a later availability test can replace. End must give
  // gravity back to the very unit that lost it here.
  usedTarget = selectedTarget;
  if (AbstractUnit* target = usedTarget.Get())
    if (AbstractMovement* movement = target->Movement()) movement->Gravity(false);
  // Subscribed before the routine starts, so the clip's events find a listener.
  RegisterAnimatorEvents();
  StartSkillSequence();
}

engine::Routine EquipAndShootSkill::SkillSequence() { return Sequence(this); }

engine::Routine EquipAndShootSkill::Sequence(EquipAndShootSkill* skill) {
  // The state machine lives in the coroutine's frame and so lasts through all the waits below.
  SkillStateMachine machine(skill->Unit());
  // Without a target the turn is skipped, but the animation still plays and the skill still
  // completes.
  if (AbstractUnit* target = skill->selectedTarget.Get()) {
    engine::Transform* at = &target->transform();
    auto turn = machine.Enter<game::TurnToTarget>(at);
    if (turn) co_await turn->Play();
  }
  const ComboModelPtr& combo = skill->Data().shootCombo;
  auto play = machine.Enter<PlayAnimation>(combo ? combo->SingleAnimation : AnimatorTriggerInfo());
  if (play) co_await play->Play();
  machine.Enter<CompleteSkill>(static_cast<IActiveSkill*>(skill));
}

// The model's own event names are compared first, so an equipEvent or unequipEvent with the same
// text as a fixed event would take its place.
void EquipAndShootSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == Data().equipEvent)
    Equip();
  else if (eventName == Data().unequipEvent)
    Unequip();
  else if (eventName == AnimatorEventsConfig::SHOOT)
    Shoot();
  else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT)
    Strike();
}

void EquipAndShootSkill::Equip() {
  WeaponsManager* weapons = Weapons();
  if (!weapons || !Data().weaponForEquip) return;
  WeaponController* held = weapons->CurrentWeapon();
  // Returning here leaves the weapon field empty, which marks the held weapon as not the skill's
  // own: Unequip will not drop it.
  if (held && held->Preset().name == Data().weaponForEquip->name) return;
  weapons->EquipWeapon(&*Data().weaponForEquip);
  weapon = engine::Ref<WeaponController>(weapons->CurrentWeapon());
}

void EquipAndShootSkill::Unequip() {
  WeaponsManager* weapons = Weapons();
  WeaponController* own = weapon.Get();
  // Cleared before the drop, so the call from End after an unequip event finds nothing left to
  // remove. The comparison below spares a different weapon that the unit has taken up since.
  weapon = {};
  if (weapons && own && weapons->CurrentWeapon() == own) weapons->Drop(true, engine::Vector3::zero());
}

engine::Transform* EquipAndShootSkill::AimTransform(int index) const {
  AbstractUnit* target = selectedTarget.Get();
  if (!target) return nullptr;
  // This return also guards the array access below. A missing animator, attack or bone falls back
  // to the target's own transform.
  if (index >= AttackCount()) return &target->transform();
  const DamageObjectPtr& attack = Data().shootCombo->attacks[static_cast<std::size_t>(index)];
  AbstractUnitAnimator* animator = target->UnitAnimator();
  engine::Transform* bone = animator && attack ? animator->GetBone(attack->effects.targetBone) : nullptr;
  return bone ? bone : &target->transform();
}

// The index must be below AttackCount(), since the combo is dereferenced unchecked; Shoot and
// Strike both test it first. With 3 attacks, bullets 0 and 1 get disableDeath and bullet 2 gets
// isLast. An empty attack slot yields a default damage object.
DamageObjectPtr EquipAndShootSkill::BulletDamage(int index) {
  const DamageObjectPtr& attack = Data().shootCombo->attacks[static_cast<std::size_t>(index)];
  DamageObjectPtr bullet = ConstructDamage(attack ? *attack : DamageObject());
  const bool last = index == AttackCount() - 1;
  bullet->overridedData.isLast = last;
  bullet->overridedData.disableDeath = !last;
  if (bullet->data.fallAndStandUp) bullet->overridedData.reaction = ReactionType::HitAndStandUp;
  bullet->overridedData.disableControlDistance = true;
  return bullet;
}

void EquipAndShootSkill::Shoot() {
  auto* gun = weapon.Get();
  engine::Transform* aim = AimTransform(attackIndex);
  if (!gun) {
    // The index moves on even without a weapon, so later events still match their own attacks.
    ++attackIndex;
    return;
  }
  if (aim) gun->Aim(aim->position());
  // With 3 attacks, a fourth shoot event arrives at index 3: it aims, fires nothing and moves the
  // index to 4.
  if (attackIndex < AttackCount())
    gun->Shoot(Data().ProjectileName, BulletDamage(attackIndex),
               WeaponController::ForwardMovement(Data().ProjectileSpeed, Data().ProjectileRotateSpeed, aim,
                                                 selectedTarget.Get()),
               Data().SpreadRadius, Data().SpreadDistance);
  ++attackIndex;
  gun->StopAim();
}

void EquipAndShootSkill::Strike() {
  AbstractUnit* target = selectedTarget.Get();
  CombatManager* hub = Combat();
  if (attackIndex >= AttackCount()) return;
  DamageObjectPtr bullet = BulletDamage(attackIndex);
  // Advanced before the target is checked, so a strike with no target still uses up its attack.
  // Two shots followed by a strike use attacks 0, 1 and 2.
  ++attackIndex;
  if (target && hub && hub->DamageSender()) hub->DamageSender()->SendDamage(*bullet, {target});
}

// Can run after an unequip event or without any weapon, because Unequip tolerates both. Clearing
// usedTarget keeps a repeated call from touching that unit's gravity again.
void EquipAndShootSkill::End() {
  if (AbstractUnit* target = usedTarget.Get())
    if (AbstractMovement* movement = target->Movement()) movement->Gravity(true);
  usedTarget = {};
  Unequip();
  UnregisterAnimatorEvents();
}

// Only completion sets IDLE here; an interruption runs End alone and leaves the unit's state as it
// is.
void EquipAndShootSkill::OnSkillComplete() {
  End();
  SetState(UNITSTATE::IDLE);
}

}  // namespace game
