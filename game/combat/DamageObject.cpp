/*
 * Makes the per-hit copies of a hit description and supplies the tables that tie JSON keys to
 * fields of its parts. Copy passes null through and otherwise runs the copy constructor inside a
 * pooled allocation; that constructor also applies the fall-and-stand-up override. The three
 * tables are built on first use and live until the program ends, and the JSON reader walks them or
 * looks entries up by key.
 */
#include "game/combat/DamageObject.h"

#include "engine/core/BlockPool.h"
#include "game/units/AbstractUnit.h"

namespace game {

// The members are listed by hand, so a new field has to be added here as well; left out, it would
// silently take its default value in the copy.
DamageObject::DamageObject(const DamageObject& reference)
    : attackTrigger(reference.attackTrigger),
      data(reference.data),
      effects(reference.effects),
      collider(reference.collider),
      overridedData(reference.overridedData),
      reactions(reference.reactions),
      inflictor(reference.inflictor),
      skill(reference.skill),
      priority(reference.priority),
      isPartOfWholeHit(reference.isPartOfWholeHit),
      finalState(reference.finalState),
      skillInvoker(reference.skillInvoker) {
  // Runs after overridedData has been copied, so it replaces the reaction taken from the source:
  // with fallAndStandUp set, a Stun override becomes HitAndStandUp in the copy while the source
  // still says Stun.
  if (data.fallAndStandUp) overridedData.reaction = ReactionType::HitAndStandUp;
}

DamageObjectPtr DamageObject::Copy(const DamageObject* reference) {
  if (!reference) return nullptr;
  // Every hit makes a few of these: their blocks are recycled, a landed hit asks the heap for none.
  return std::allocate_shared<DamageObject>(engine::PoolAllocator<DamageObject>{}, *reference);
}

const engine::FieldTable<DamageData>& DamageData::JsonFields() {
  static const auto table = engine::FieldTable<DamageData>()
                                .Field("damage", &DamageData::damage)
                                .Field("focus", &DamageData::focus)
                                .Field("knockDown", &DamageData::knockDown)
                                .Field("fallAndStandUp", &DamageData::fallAndStandUp)
                                .Field("isGroundAttack", &DamageData::isGroundAttack)
                                .Field("defenceOverride", &DamageData::defenceOverride)
                                .Field("trueStrike", &DamageData::trueStrike)
                                .Field("canBeFinal", &DamageData::canBeFinal)
                                .Field("isAutoAttackNext", &DamageData::isAutoAttackNext);
  return table;
}

const engine::FieldTable<DamageCollider>& DamageCollider::JsonFields() {
  static const auto table = engine::FieldTable<DamageCollider>()
                                .Field("size", &DamageCollider::size)
                                .Field("distance", &DamageCollider::distance)
                                .Field("height", &DamageCollider::height);
  return table;
}

const engine::FieldTable<DamageEffects>& DamageEffects::JsonFields() {
  // ReadEffects looks these keys up by name, except targetBone, and skips a key it does not find.
  // A key renamed here must be renamed in its list too, or the value is ignored without an error.
  static const auto table = engine::FieldTable<DamageEffects>()
                                .Field("slowMotion", &DamageEffects::slowMotion)
                                .Field("shakeCamera", &DamageEffects::shakeCamera)
                                .Field("knockDownAnimationIndex", &DamageEffects::knockDownAnimationIndex)
                                .Field("standUpAnimationIndex", &DamageEffects::standUpAnimationIndex)
                                .Field("evasionIndex", &DamageEffects::evasionIndex)
                                .Field("defenceIndex", &DamageEffects::defenceIndex)
                                .Field("hitAnimationIndex", &DamageEffects::hitAnimationIndex)
                                .Field("deathAnimationIndex", &DamageEffects::deathAnimationIndex)
                                .Field("targetBone", &DamageEffects::targetBone)
                                .Field("showFX", &DamageEffects::showFX);
  return table;
}

}  // namespace game
