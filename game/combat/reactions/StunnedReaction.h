#pragma once
// A timed stun.
// - Start: the combo is interrupted and the unit stops; state HIT; the body becomes kinematic;
//   the reaction completes after recoveryDuration; the stun animation fires.
// - End and interruption alike: the body is no longer kinematic; exitToIdle -> the combat
//   hub's Ready.

#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/StunnReactionData.h"

namespace game {

class StunnedReaction : public UnitReaction<StunnReactionData> {
 public:
  explicit StunnedReaction(AbstractUnit* unit);
  ~StunnedReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override { Release(); }
  void OnInterrupt() override { Release(); }

 private:
  void Release();
};

}  // namespace game
