#pragma once
// The plain stand-up of a unit that lies on the floor.
//
// - Start: at 0 health or less the unit dies and the reaction completes. Otherwise STANDUP,
//   the stand-up animation with standUpIndex (below 0: one of the preset's default
//   stand-ups), and it completes after that clip's length in the unit's animator preset.
// - End and interruption alike: IDLE (a dead unit keeps its DEATH), everything the unit was
//   doing ends (RecoveryState), its routine stopped.

#include "engine/routine/Routine.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/StandUpReactionData.h"

namespace game {

class StandUpReaction : public UnitReaction<StandUpReactionData> {
 public:
  explicit StandUpReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::StandUp) {}
  ~StandUpReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override { Finish(); }
  void OnInterrupt() override { Finish(); }

 private:
  void Finish();
  static engine::Routine CompleteAfter(StandUpReaction* self, float seconds);
};

}  // namespace game
