#pragma once
// An eased landing from the air that a skill ends its air work with.
// - Start: on the floor it completes at once. Otherwise fallAnimation fires (clip length D)
//   and the unit's height goes to 0 over D, easing in (cubic); then it completes.
//   fallHeight is not used.
// - End: gravity on, root motion on, the landing dust and the unit's land sound.
// - Interruption: gravity on, root motion on.

#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/TweenedLandReactionData.h"

namespace game {

class TweenedLandReaction : public UnitReaction<TweenedLandReactionData> {
 public:
  explicit TweenedLandReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::TweedLand) {}

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  void Release();
};

}  // namespace game
