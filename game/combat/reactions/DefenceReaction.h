#pragma once
// The block of a hit the unit stops (or answers with a block counter).
// - Start: every routine of the unit stops (RecoveryState); then the body turns kinematic,
//   state DEFEND, the defend switch goes on with the hit's defenceIndex (a random default
//   below 0), the unit's defenceHitSFX plays one unit above it, and the unit loses
//   trunc(the hit's damage x its static "defDamageDecrease") health. For minimalDuration the
//   unit keeps its distance in front of the attacker; then it completes.
// - End: not kinematic, the defend switch off, the combat hub's Ready.
// - Interruption: not kinematic.
// A block may bring the unit to 0 health; it asks for no death (the next hit decides).

#include "game/combat/reactions/DistanceKeepingReaction.h"
#include "game/combat/reactions/DefenceReactionData.h"

namespace game {

class DefenceReaction : public DistanceKeepingReaction<DefenceReactionData> {
 public:
  explicit DefenceReaction(AbstractUnit* unit) : DistanceKeepingReaction(unit, ReactionType::Defence) {}

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;
};

}  // namespace game
