/*
 * Gathers the string keys by which code asks the pools manager for shared effects, so that callers
 * use one spelling of each.
 */
#pragma once
// The keys of the pooled effects the game shares.

namespace game {

struct SpawnerConstants {
  // WorldCash::Collect requests this one where a coin is collected, and does without it when the
  // pool returns null.
  static constexpr const char* DollarCollectEffect = "collectCashEffect";
  static constexpr const char* VampirismEffect = "vampirismEffect";
  static constexpr const char* HealthEffect = "healthEffect";
  static constexpr const char* WebEndEffect = "webEndEffect";
  static constexpr const char* HitWebEffect = "hitWebEffect";
  static constexpr const char* DefendEffect = "defendEffect";
  static constexpr const char* HitEffect = "hitEffect";
  static constexpr const char* DustJumpEffect = "dustJumpEffect";
  static constexpr const char* DustLandEffect = "dustLandEffect";
};

}  // namespace game
