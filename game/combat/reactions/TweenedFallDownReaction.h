#pragma once
// The steady fall back to the floor after an air launch or an air combo.
// - Start: on the floor it completes at once. Otherwise fallAnimation fires and the unit's
//   height goes to 0 over (height / fallHeight) x fallDuration (the same speed from any
//   height; with fallHeight 0 or less the fall lasts fallDuration, with one warning);
//   when it lands, it completes.
// - End, the landing: the body turns kinematic and the unit takes its own layer back; then
//   the combat hub starts GroundHit, or, with groundHitDamage, runs a copy of that hit
//   (forced GroundHit, invoker WebThrow, the last hit's attacker) through the unit's chain.
// - Interruption: the fall stops where it is and the same landing follows, unless the unit
//   is dead (a dead unit starts no reaction).
// While it runs the unit plays no reaction from hits (handler step "Is available use
// reactions").

#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/TweenedFallDownReactionData.h"

namespace game {

class TweenedFallDownReaction : public UnitReaction<TweenedFallDownReactionData> {
 public:
  explicit TweenedFallDownReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::TweenFallDown) {}

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;
 protected:
  void Start() override;
  void OnComplete() override { Land(); }
  void OnInterrupt() override;

 private:
  void Land();
  // How long a fall from `height` lasts with this record (warns once for this unit when the
  // record has no fall height).
  float FallTime(const TweenedFallDownReactionData& data, float height);

  engine::Sequence _fallSequence;
  bool _fallHeightWarned = false;
};

}  // namespace game
