#pragma once
// A step of a hit's reaction sequence that switches the unit's gravity: it completes at once
// and its end sets gravity to the record's value. Interruption: gravity on.
// Started by type alone it keeps no record and does nothing.

#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/SetGravityReactionData.h"

namespace game {

class SetGravityReaction : public UnitReaction<SetGravityReactionData> {
 public:
  explicit SetGravityReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::SetGravity) {}

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override { Complete(); }
  void OnComplete() override;
  void OnInterrupt() override { SetGravity(true); }

 private:
  void SetGravity(bool value);
};

}  // namespace game
