#pragma once
// One hit: how much health it takes, the attack power it earns, what it does to the victim,
// the effects it plays, the box that finds its targets and the reactions it forces or queues.
//
// Configured descriptions live in skill and enemy content and are never changed: every
// hand-over (skill -> hub hit check -> sender chain -> each victim) makes a new copy, passed
// as a DamageObjectPtr. The sender chain's one copy is shared by all targets of that send.
// A copy whose data has fallAndStandUp forces the HitAndStandUp reaction.

#include <memory>

#include "engine/core/Object.h"
#include "game/combat/DamageCollider.h"
#include "game/combat/DamageData.h"
#include "game/combat/DamageEffects.h"
#include "game/combat/OverridedDamageData.h"
#include "game/combat/ReactionsDataPack.h"
#include "game/core/SkillType.h"
#include "game/units/AnimatorTriggerInfo.h"
#include "game/units/UNITSTATE.h"

namespace game {

class AbstractUnit;
class IActiveSkill;
struct DamageObject;

using DamageObjectPtr = std::shared_ptr<DamageObject>;

struct DamageObject {
  AnimatorTriggerInfo attackTrigger;
  DamageData data;
  DamageEffects effects;
  DamageCollider collider;
  OverridedDamageData overridedData;
  ReactionsDataPack reactions;
  // The attacking unit: empty in a configured description, set when a hit is built.
  engine::Ref<AbstractUnit> inflictor;
  // The skill that built the hit. Weak: a unit's skills may be removed (a stage change, the
  // rebuild after a level-up) while hits that name them are still held; it then reads empty.
  std::weak_ptr<IActiveSkill> skill;
  int priority = 0;
  bool isPartOfWholeHit = false;
  UNITSTATE finalState = UNITSTATE::IDLE;
  SkillType skillInvoker = SkillType::EmptySkill;

  DamageObject() = default;
  // The hand-over copy (see the header comment).
  DamageObject(const DamageObject& reference);
  DamageObject& operator=(const DamageObject&) = delete;

  AbstractUnit* Inflictor() const { return inflictor.Get(); }
  // The skill that built the hit; null when it was never set or has been removed since.
  std::shared_ptr<IActiveSkill> Skill() const { return skill.lock(); }

  // A new copy of `reference` (null for null).
  static DamageObjectPtr Copy(const DamageObject* reference);
  static DamageObjectPtr Copy(const DamageObjectPtr& reference) { return Copy(reference.get()); }
};

}  // namespace game
