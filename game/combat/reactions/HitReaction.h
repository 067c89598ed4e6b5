#pragma once
// The flinch of an ordinary hit.
// - Start: its routines stop, the combo is interrupted and the unit stops; the hit animation
//   variant hitIndex plays and its length is the duration (a recoveryDuration above 0 replaces
//   it); state HIT. Unless the record disables it, a last hit from an Attack or Fatality skill
//   keeps the unit in front of its attacker for the duration, within the level's horizontal
//   borders. After the duration the reaction completes.
// - End: resetToIdle -> the combat hub's Ready; then a unit at 0 health or less requests its
//   death unless the last hit carries disableDeath.
// - Interruption: the combat hub's Ready.
// Without a last hit on the combat hub it keeps no distance and the death rule reads
// disableDeath as false; the missing hit is logged as an error once per run.

#include "game/combat/reactions/DistanceKeepingReaction.h"
#include "game/combat/reactions/HitReactionData.h"

namespace game {

class HitReaction : public DistanceKeepingReaction<HitReactionData> {
 public:
  explicit HitReaction(AbstractUnit* unit);

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  const DamageObject* LastHitOrLog();
  void KeepDistanceFrom(const DamageObject& lastHit, float duration);

  bool _missingHitLogged = false;
};

}  // namespace game
