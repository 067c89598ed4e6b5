#pragma once
// A step of a hit's reaction sequence that knocks the unit's weapon away.
// - Start: state HIT; the current weapon drops (only when one is held and the unit's stats
//   allow dropping, CanDropWeapon); with DropAll, again while that still holds; complete.
// - End: CompleteState IDLE -> the combat hub's Ready; any other state is set as it is.
// - Interruption: the combat hub's Ready.
// Started by type alone it keeps no record and does nothing.

#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/DropWeaponReactionData.h"

namespace game {

class DropWeaponReaction : public UnitReaction<DropWeaponReactionData> {
 public:
  explicit DropWeaponReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::DropWeapon) {}

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  // Drops the current weapon when one is held and may be dropped; whether it did.
  bool DropCurrent(const DropWeaponReactionData& data);
};

}  // namespace game
