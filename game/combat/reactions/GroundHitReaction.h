#pragma once
// A hit on a unit lying on the floor: it stays down a while and stands up. Works on the
// combat hub's last hit (knockdown and stand-up variants).
//
// - Start: everything the unit was doing ends (RecoveryState); "KnockDown_End" is reset;
//   then the routine: the body is not kinematic; unless already KNOCKDOWNGROUNDED, the
//   landing (movement stopped, shake 0.3, dust, body-fall sound) and KNOCKDOWNGROUNDED;
//   "KnockDown_End" (clip length L); "StandUp" reset; after L + "groundHitDuration" +
//   extraLayingTime, the stand-up attempt.
// - Stand-up attempt: "KnockDown_End" reset; at 0 health or less the unit dies and the
//   reaction completes; otherwise STANDUP and the stand-up animation, and it completes after
//   "knockStandupDuration".
// - End: "KnockDown_End" reset; not kinematic; the combat hub's Ready; its routine stopped.
// - Interruption: its routine stopped; not kinematic; a unit stunned meanwhile (STUNN) makes
//   the stand-up attempt with the last hit, any other goes to IDLE (a dead unit keeps DEATH).

#include "engine/routine/Routine.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/GroundHitReactionData.h"

namespace game {

class GroundHitReaction : public UnitReaction<GroundHitReactionData> {
 public:
  explicit GroundHitReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::GroundHit) {}
  ~GroundHitReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  void StandUpAttempt(const DamageObjectPtr& hit);
  static engine::Routine Lie(GroundHitReaction* self, DamageObjectPtr hit, float extraLayingTime);
  static engine::Routine CompleteAfter(GroundHitReaction* self, float seconds);
};

}  // namespace game
