#pragma once
// Throws the unit up and away from its attacker; when it starts to come down, the combat hub
// starts its FallDown.
//
// - Start: without a last hit on the combat hub the reaction interrupts itself. Otherwise:
//   everything the unit was doing ends (RecoveryState), combo interrupted, skill layer, push
//   and movement stopped; "takedHits" 0; the throw routine with the hit's attacker and
//   knockdown variant; the hit's sound one unit above the unit.
// - Throw: skill layer, KNOCKDOWN, velocity zero, gravity on; the unit turns to face the
//   attacker (unless there is none, it is the unit itself, or the hit disables turning);
//   a pending jump is cancelled; "KnockDown_Up" with the variant; one physics step. Then
//   launch = (-facing x "knockdownForwardForce", "knockdownUpForce", 0): while the unit is
//   on the floor or below 0.3, each physics step sets the launch velocity; once off the
//   floor and higher it waits until it falls (vertical velocity below 0), then completes.
//   Those waits end after the settings' knockdownWaitLimit with a warning, and the unit
//   falls from where it is.
// - End: the combat hub starts FallDown with the last hit. Interruption: the unit's own layer.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/KnockdownReactionData.h"

namespace game {

class KnockdownReaction : public UnitReaction<KnockdownReactionData> {
 public:
  static constexpr float LaunchHeight = 0.3f;

  explicit KnockdownReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::Knockdown) {}
  ~KnockdownReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  void Knockdown(const DamageObjectPtr& hit);
  static engine::Routine Throw(KnockdownReaction* self, engine::Ref<AbstractUnit> attacker, int variant,
                               DamageObjectPtr hit);
};

}  // namespace game
