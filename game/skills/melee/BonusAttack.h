#pragma once
// The shock-wave bonus of the power strike and the air launcher: it is on while the unit's
// changeable stat "airLaunchBonusAttack" is at least 100 (the one bonus-attack stat of the
// game). Send gives the hit to every enemy around within `radius` of the unit (between the
// capsules, behind the unit too) that `admits` lets through, in EnemyAround order, through
// the unit's damage sender, and shows the effect at the unit's feet.

#include <functional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"

namespace game {

class AbstractUnit;

struct BonusAttack {
  static constexpr float EnableAt = 100;

  static bool IsOn(AbstractUnit* unit);
  // The bonus members of a model's content form: "bonusAttackRadius", "bonusAttack" (a hit
  // name or an inline hit) and "bonusEffectUnderFeet"; absent members keep their values.
  static bool ReadFields(const engine::Json& node, engine::JsonReader& reader, float& radius, DamageObjectPtr& hit,
                         std::string& effectUnderFeet);
  // The enemies reached (empty when none or the unit is gone).
  static std::vector<AbstractUnit*> Send(AbstractUnit* unit, const DamageObjectPtr& hit, float radius,
                                         const std::string& effectUnderFeet,
                                         const std::function<bool(AbstractUnit*)>& admits);
};

}  // namespace game
