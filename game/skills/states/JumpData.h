#pragma once
// The jump of a jumping skill (content): the triggers of its wind-up, flight and strike, the
// curves of its flight, its height and its strike.
//
// - jumpAceleration eases the horizontal move; jumpCurve eases the height; the top height is
//   jumpHeight x jumpMaxHeightFunction(distance to the landing point at the take-off).
// - damageAnimationTimeScale: the strike's animation speed (read by the web strike only).
// Content form: the member names below; triggers as {"parameterName", "parameterValue"},
// curves as AnimationCurve, strikeDamage as a hit (a name of content/combat/hits.json or
// inline).

#include "engine/math/AnimationCurve.h"
#include "game/combat/DamageObject.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct JumpData {
  AnimatorTriggerInfo jumpPrepareTrigger;
  AnimatorTriggerInfo jumpTrigger;
  AnimatorTriggerInfo jumpDamageTrigger;
  float damageAnimationTimeScale = 0.9f;
  engine::AnimationCurve jumpAceleration;
  DamageObjectPtr strikeDamage = std::make_shared<DamageObject>();
  float jumpHeight = 0;
  engine::AnimationCurve jumpCurve;
  engine::AnimationCurve jumpMaxHeightFunction;
};

}  // namespace game
