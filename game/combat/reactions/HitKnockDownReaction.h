#pragma once
// A hit that drops the unit where it stands; it then lies in its ground hit.
//
// - Start: skill layer; invulnerable; root motion on; the body moves to the model; combo
//   interrupted; movement stopped; the hit animation variant hitIndex; HIT. After
//   fallDuration + recoveryDuration: camera shake 0.3, landing dust, body-fall sound, then
//   it completes.
// - End: own layer; no longer invulnerable; root motion on; every routine on the unit
//   stopped; the body moves to the model; the combat hub starts GroundHit (no description).
// - Interruption: own layer and no longer invulnerable, so an interrupted fall never leaves
//   the unit out of reach. A restart applies the invulnerability once.

#include "engine/routine/Routine.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/HitKnockDownReactionData.h"

namespace game {

class HitKnockDownReaction : public UnitReaction<HitKnockDownReactionData> {
 public:
  explicit HitKnockDownReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::HitKnockdown) {}
  ~HitKnockDownReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  static engine::Routine Fall(HitKnockDownReaction* self, float seconds);
};

}  // namespace game
