#pragma once
// A hit after which the unit sits on the floor and stands up again.
//
// - Start: skill layer; the body moves to the model; combo interrupted; movement stopped;
//   the hit animation variant hitIndex (clip length L); HIT; it completes after the record's
//   recoveryDuration, or L when that is 0 (the record is never written: content records
//   are shared by every unit they reach).
// - End: the body moves to the model; own layer; root motion on; KNOCKDOWNGROUNDED; every
//   routine on the unit stopped; at a normalized health of 0 or less the unit dies,
//   otherwise the combat hub starts StandUp with the last hit.
// - Interruption: own layer, so an interrupted hit never leaves the unit out of reach.

#include "engine/routine/Routine.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/HitAndStandUpReactionData.h"

namespace game {

class HitAndStandUpReaction : public UnitReaction<HitAndStandUpReactionData> {
 public:
  explicit HitAndStandUpReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::HitAndStandUp) {}
  ~HitAndStandUpReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  static engine::Routine CompleteAfter(HitAndStandUpReaction* self, float seconds);
};

}  // namespace game
