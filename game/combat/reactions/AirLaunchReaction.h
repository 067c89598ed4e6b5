#pragma once
// The launch into the air of an air combo's first hit.
// - Before the start: every reaction is interrupted; the unit's running skills are
//   interrupted (not only their routines stopped, so none stays Running without a routine)
//   and the combat hub's routines stop; the unit's state is reset (ResetState).
// - Start: invulnerable, skill layer, facing opposite to the last hit's direction (a hit with
//   no direction keeps the facing); state HIT, gravity off, root motion on, movement stopped;
//   hitInfo fires (its clip length D); the unit rises by heightCurveData.valueScaler above
//   where it started, eased by the curve, over D; then it completes.
// - End: not invulnerable, gravity on, own layer; the combat hub starts TweenFallDown.
// - Interruption: the body goes to the model, not invulnerable, gravity on, own layer.

#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/AirLaunchReactionData.h"

namespace game {

class AirLaunchReaction : public UnitReaction<AirLaunchReactionData> {
 public:
  explicit AirLaunchReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::AirLaunch) {}
  ~AirLaunchReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void PreStart() override;
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  void Release();
};

}  // namespace game
