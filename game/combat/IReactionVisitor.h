/*
 * Lets code that holds a reaction build its record without testing for the class. A reaction's
 * Accept receives the visitor and the hit, and the overload for the reaction's own class produces
 * the record. Each default returns null, so a concrete visitor overrides only the kinds it
 * supports.
 */
#pragma once
// Builds a reaction's record from a hit, one Visit per reaction class. A reaction kind the
// visitor does not know gets no record (the reaction then does not start).

#include "game/combat/DamageObject.h"
#include "game/combat/UnitReactionData.h"

namespace game {

// Forward declarations are enough here because the reactions are only taken by reference. A
// visitor that reads a reaction's members has to include its full header.
class HitReaction;
class StandUpReaction;
class HitKnockDownReaction;
class HitAndStandUpReaction;
class GroundHitReaction;
class KnockdownReaction;
class EvadeReaction;
class DefenceReaction;
class AirLaunchReaction;
class FallDownReaction;
class YankReaction;
class StunnedReaction;
class WebDisableReaction;
class PoisonHitReaction;
class TweenedFallDownReaction;
class TweenedLandReaction;
class DropWeaponReaction;
class SetGravityReaction;
class WaitForSecondsReaction;

// Overriding some Visit overloads in a derived class hides the others for calls made through that
// derived type. Calls through IReactionVisitor& still see the full set.
class IReactionVisitor {
 public:
  virtual ~IReactionVisitor() = default;
  // The overload is picked at compile time from the argument's static type, so a reaction has to
  // pass itself as its concrete class. A new reaction class needs its own declaration and overload
  // here.
  virtual UnitReactionDataPtr Visit(HitReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(StandUpReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(HitKnockDownReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(HitAndStandUpReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(GroundHitReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(KnockdownReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(EvadeReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(DefenceReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(AirLaunchReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(FallDownReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(YankReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(StunnedReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(WebDisableReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(PoisonHitReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(TweenedFallDownReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(TweenedLandReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(DropWeaponReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(SetGravityReaction&, const DamageObjectPtr&) { return nullptr; }
  virtual UnitReactionDataPtr Visit(WaitForSecondsReaction&, const DamageObjectPtr&) { return nullptr; }
};

}  // namespace game
