/*
 * Decides whether a skill may cut a reaction short, and ties the settings records to their content
 * keys. Each JsonFields pairs a key string with a member, and UnitReactionSettings refers to
 * ReactionSkillInterruptors through its reactionInterruptors list, the same list that
 * IsCanInterrupted searches.
 */
#include "game/combat/UnitReactionSettings.h"

#include <algorithm>

namespace game {

// The skill is compared as one whole value, not flag by flag: with interruptors {1, 2}, a skill of
// value 3 is not found and the answer is false.
bool UnitReactionSettings::IsCanInterrupted(ReactionType reaction, SkillType skill) const {
  for (const ReactionSkillInterruptors& entry : reactionInterruptors) {
    if (entry.reaction != reaction) continue;
    const int value = static_cast<int>(skill);
    // The search ends at the first entry for the reaction. With two entries for it, {1} and then
    // {2}, a skill of value 2 gets false.
    return std::find(entry.interruptors.begin(), entry.interruptors.end(), value) != entry.interruptors.end();
  }
  return false;
}

const engine::FieldTable<ReactionSkillInterruptors>& ReactionSkillInterruptors::JsonFields() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid and
  // later calls cost nothing.
  static const auto table = engine::FieldTable<ReactionSkillInterruptors>()
                                .Field("reaction", &ReactionSkillInterruptors::reaction)
                                .Field("interruptors", &ReactionSkillInterruptors::interruptors);
  return table;
}

const engine::FieldTable<UnitReactionSettings>& UnitReactionSettings::JsonFields() {
  // The strings are the names content uses, so a member can be renamed freely while a changed key
  // no longer matches existing content. A new setting needs its own line here to be bound to a
  // key.
  static const auto table = engine::FieldTable<UnitReactionSettings>()
                                .Field("enemyAirLaunch", &UnitReactionSettings::enemyAirLaunch)
                                .Field("enemyAirLaunchFalling", &UnitReactionSettings::enemyAirLaunchFalling)
                                .Field("yankTrigger", &UnitReactionSettings::yankTrigger)
                                .Field("stunnTrigger", &UnitReactionSettings::stunnTrigger)
                                .Field("defaultStunnDuration", &UnitReactionSettings::defaultStunnDuration)
                                .Field("hitFallDefaultDuration", &UnitReactionSettings::hitFallDefaultDuration)
                                .Field("defenceDuration", &UnitReactionSettings::defenceDuration)
                                .Field("webDisableIdle", &UnitReactionSettings::webDisableIdle)
                                .Field("webDisableIdleExit", &UnitReactionSettings::webDisableIdleExit)
                                .Field("airLaunchData", &UnitReactionSettings::airLaunchData)
                                .Field("airLaunchFallDuration", &UnitReactionSettings::airLaunchFallDuration)
                                .Field("airLaunchFallHeight", &UnitReactionSettings::airLaunchFallHeight)
                                .Field("airLaunchFallAnimation", &UnitReactionSettings::airLaunchFallAnimation)
                                .Field("poisonHitDuration", &UnitReactionSettings::poisonHitDuration)
                                .Field("targetPoisonColor", &UnitReactionSettings::targetPoisonColor)
                                .Field("reactionInterruptors", &UnitReactionSettings::reactionInterruptors)
                                .Field("knockdownWaitLimit", &UnitReactionSettings::knockdownWaitLimit);
  return table;
}

}  // namespace game
