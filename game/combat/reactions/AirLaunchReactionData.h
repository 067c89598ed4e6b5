#pragma once
// The record of a launch into the air: the launch animation (its clip length is the rise
// time), the height curve (valueScaler is the height gained) and the fall variant the web
// air-yank skill reads.

#include <utility>

#include "game/combat/UnitReactionData.h"
#include "game/units/AnimatedCurveData.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct AirLaunchReactionData : UnitReactionData {
  AnimatorTriggerInfo hitInfo;
  AnimatedCurveData heightCurveData;
  int fallDownIndex = 11;

  AirLaunchReactionData() = default;
  AirLaunchReactionData(AnimatorTriggerInfo hitInfo, AnimatedCurveData heightCurveData)
      : hitInfo(std::move(hitInfo)), heightCurveData(std::move(heightCurveData)) {}

  ReactionType Reaction() const override { return ReactionType::AirLaunch; }
};

}  // namespace game
