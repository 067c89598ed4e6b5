/*
 * Keeps the event names as inline static strings, so the source files that include this header
 * share one object per name and no separate definition is needed.
 */
#pragma once
// Names of the animation events skills listen to.

#include <string>

namespace game {

// The text can differ from the constant's name: START_EVASION is "addEvasion" and CHECK_FOR_HIT is
// "check4Hit", so search content for the text.
struct AnimatorEventsConfig {
  static inline const std::string CHECK_FOR_HIT = "check4Hit";
  static inline const std::string CHECK_FOR_SPECIAL_HIT = "check4Special";
  static inline const std::string CHECK_FOR_HIT_START = "check4HitStart";
  static inline const std::string CHECK_FOR_HIT_END = "check4HitEnd";
  static inline const std::string WEB_SPAWN = "spawnWeb";
  static inline const std::string WEB_DESPAWN = "despawnWeb";
  static inline const std::string WEB_SHOOT = "webShoot";
  static inline const std::string THROW = "throw";
  static inline const std::string PICKUP = "pickUp";
  static inline const std::string START_EVASION = "addEvasion";
  static inline const std::string STOP_EVASION = "removeEvasion";
  static inline const std::string START_MOVE = "startMove";
  static inline const std::string START_JUMP = "startJump";
  static inline const std::string STOP_MOVE = "stopMove";
  static inline const std::string SHOOT = "shoot";
};

}  // namespace game
