#pragma once
// A step of a hit's reaction sequence that waits Duration seconds of game time on the unit,
// then completes. Interruption stops the wait (and so drops the rest of the sequence).
// Started by type alone it keeps no record and does nothing.

#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/WaitForSecondsReactionData.h"

namespace game {

class WaitForSecondsReaction : public UnitReaction<WaitForSecondsReactionData> {
 public:
  explicit WaitForSecondsReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::Wait) {}
  ~WaitForSecondsReaction() override { StopRoutine(); }

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override {}
  void OnInterrupt() override { StopRoutine(); }
};

}  // namespace game
