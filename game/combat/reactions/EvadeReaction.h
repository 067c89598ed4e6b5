#pragma once
// The dodge of a hit the unit evades (or answers with an evade counter).
// - Start: every routine of the unit stops (RecoveryState); then state EVADE, the evade
//   variant (the hit's evasionIndex, a random default below 0) plays with the unit's
//   evadeHitSFX one unit above it. The dodge lasts D: the victim's preset length of the
//   attacker's attackTrigger, or of its own "Evasion" variant when the hit has no trigger.
//   For D the unit keeps its distance in front of the attacker; then it completes.
// - End: IDLE, the combat hub's Ready. Interruption: IDLE.

#include "game/combat/reactions/DistanceKeepingReaction.h"
#include "game/combat/reactions/EvadeReactionData.h"

namespace game {

class EvadeReaction : public DistanceKeepingReaction<EvadeReactionData> {
 public:
  explicit EvadeReaction(AbstractUnit* unit) : DistanceKeepingReaction(unit, ReactionType::Evade) {}

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;
};

}  // namespace game
