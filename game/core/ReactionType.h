#pragma once
// The kinds of reaction a unit's body can play; Default lets the handler chain choose.

namespace game {

enum class ReactionType : int {
  Default = 0,
  Hit = 1,
  HitKnockdown = 2,
  HitAndStandUp = 3,
  StandUp = 4,
  Knockdown = 5,
  GroundHit = 6,
  Evade = 7,
  Defence = 8,
  AirLaunch = 9,
  FallDown = 10,
  Yank = 11,
  Stun = 12,
  WebDisable = 13,
  PoisonHit = 14,
  TweenFallDown = 15,
  TweedLand = 16,
  DropWeapon = 17,
  SetGravity = 18,
  Wait = 19,
};

// The value's name ("Hit"); the number for a value outside the list.
const char* ReactionTypeName(ReactionType type);
// The value named `name` (exact spelling); false when no value has that name.
bool ParseReactionType(const char* name, ReactionType& out);

}  // namespace game
