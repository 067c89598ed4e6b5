#pragma once
// Values a skill sets on one hit at run time. All zero by default; the reaction record in
// `data` is shared by copies.

#include "game/core/ReactionType.h"
#include "game/combat/UnitReactionData.h"
#include "game/units/DIRECTION.h"

namespace game {

struct OverridedDamageData {
  ReactionType reaction = ReactionType::Default;
  // 0 (no direction) keeps the victim's facing.
  DIRECTION direction = static_cast<DIRECTION>(0);
  bool isLast = false;
  bool isCrit = false;
  UnitReactionDataPtr data;
  float duration = 0;
  bool disableReactions = false;
  bool disableControlDistance = false;
  bool disableDeath = false;
  bool disableAutoRotation = false;
  bool comboIsFull = false;
};

}  // namespace game
