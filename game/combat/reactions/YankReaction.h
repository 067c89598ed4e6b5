#pragma once
// The pose held while a web yank pulls the unit.
// - Start: the combo is interrupted and the unit stops; state HIT; the trigger fires. No timer:
//   the skill that yanks the unit completes or interrupts the reaction.
// - End and interruption alike: exitToIdle -> the combat hub's Ready.

#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/YankReactionData.h"

namespace game {

class YankReaction : public UnitReaction<YankReactionData> {
 public:
  explicit YankReaction(AbstractUnit* unit);

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override { Release(); }
  void OnInterrupt() override { Release(); }

 private:
  void Release();
};

}  // namespace game
