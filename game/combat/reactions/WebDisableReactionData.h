#pragma once
// The record of a unit wrapped in web: the whole time it stays disabled, the stun played
// first (skipped without a name), the idle loop, the exit animation during which the web
// fades, and the avatar element that shows the web.

#include "game/combat/UnitReactionData.h"
#include "game/units/AnimatorTriggerInfo.h"
#include "game/units/AvatarMeshElement.h"

namespace game {

struct WebDisableReactionData : UnitReactionData {
  float disableDuration = 0;
  AnimatorTriggerInfo stunnInfo;
  AnimatorTriggerInfo idleInfo;
  AnimatorTriggerInfo idleExitInfo;
  AvatarMeshElement avatarMeshElement = AvatarMeshElement::None;

  ReactionType Reaction() const override { return ReactionType::WebDisable; }
};

}  // namespace game
