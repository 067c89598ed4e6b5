#pragma once
// The visitor the reaction manager uses: each reaction's record from the hit and the
// reaction settings. A missing hit reads as defaults (variants -1, configured durations) with
// an error logged; HitAndStandUp needs the hit and builds nothing without it.

#include "game/combat/IReactionVisitor.h"
#include "game/combat/UnitReactionSettings.h"

namespace game {

class ReactionDataBuilder : public IReactionVisitor {
 public:
  explicit ReactionDataBuilder(const UnitReactionSettings& settings) : settings(&settings) {}
  const UnitReactionSettings* settings;

  using IReactionVisitor::Visit;
  // One override per reaction class built (each defined in ReactionDataBuilder.cpp).
  UnitReactionDataPtr Visit(HitReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(YankReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(StunnedReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(PoisonHitReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(StandUpReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(HitKnockDownReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(HitAndStandUpReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(GroundHitReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(KnockdownReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(FallDownReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(EvadeReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(DefenceReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(AirLaunchReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(WebDisableReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(TweenedFallDownReaction& reaction, const DamageObjectPtr& receivedDamage) override;
  UnitReactionDataPtr Visit(TweenedLandReaction& reaction, const DamageObjectPtr& receivedDamage) override;
};

}  // namespace game
