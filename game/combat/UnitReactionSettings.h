#pragma once
// The reactions' shared settings (configuration record "reactionSettings",
// content/config/reactionSettings.json): animation triggers, durations, the launch curve, the
// poison tint, and which skill families may cut which reactions short.

#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/Color.h"
#include "game/core/ReactionType.h"
#include "game/core/SkillType.h"
#include "game/units/AnimatedCurveData.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct ReactionSkillInterruptors {
  ReactionType reaction = ReactionType::Default;
  std::vector<int> interruptors;  // SkillType values

  static const engine::FieldTable<ReactionSkillInterruptors>& JsonFields();
};

struct UnitReactionSettings {
  AnimatorTriggerInfo enemyAirLaunch;
  AnimatorTriggerInfo enemyAirLaunchFalling;
  AnimatorTriggerInfo yankTrigger;
  AnimatorTriggerInfo stunnTrigger;
  float defaultStunnDuration = 0;
  float hitFallDefaultDuration = 1.2f;
  float defenceDuration = 0.15f;
  AnimatorTriggerInfo webDisableIdle;
  AnimatorTriggerInfo webDisableIdleExit;
  AnimatedCurveData airLaunchData;
  float airLaunchFallDuration = 0;
  float airLaunchFallHeight = 0;
  AnimatorTriggerInfo airLaunchFallAnimation;
  float poisonHitDuration = 0;
  engine::Color targetPoisonColor{0, 0, 0, 0};
  std::vector<ReactionSkillInterruptors> reactionInterruptors;
  // How long a knockdown waits to leave the floor, and a fall to reach it, before it moves on.
  float knockdownWaitLimit = 3;

  // False without an entry for the reaction; else whether the first entry lists `skill`.
  bool IsCanInterrupted(ReactionType reaction, SkillType skill) const;

  // Content form: triggers as {"parameterName", "parameterValue"}, enumerations by value.
  static const engine::FieldTable<UnitReactionSettings>& JsonFields();
};

}  // namespace game
