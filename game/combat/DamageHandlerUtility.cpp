/*
 * Builds the chain of steps that a hit on a unit runs through. The public getters for the hero,
 * for enemies and for units in general all end in one builder, so they return the same steps in
 * the same order. Each call makes a new chain with its own step objects, bound to the given unit,
 * and the caller owns it.
 */
#include "game/combat/DamageHandlerUtility.h"

#include "game/combat/DamageHandlers.h"

namespace game {

std::unique_ptr<UnitDamageHandler> DamageHandlerUtility::GetDamageHandler(AbstractUnit* unit) {
  return GetDefaultDamageHandlers(unit);
}

std::unique_ptr<UnitDamageHandler> DamageHandlerUtility::GetPlayerDamageHandler(AbstractUnit* unit) {
  return GetDefaultDamageHandlers(unit);
}

std::unique_ptr<UnitDamageHandler> DamageHandlerUtility::GetEnemyDamageHandler(AbstractUnit* unit) {
  return GetDefaultDamageHandlers(unit);
}

std::unique_ptr<UnitDamageHandler> DamageHandlerUtility::GetDefaultDamageHandlers(AbstractUnit* unit) {
  // The step given to the constructor is the gate that can refuse a hit before any effect is
  // shown.
  auto handler = std::make_unique<UnitDamageHandler>(unit, std::make_shared<CanTakeDamageHandler>(unit));
  handler->AddHandler(std::make_shared<SlowMotionEffectHandler>(unit));
  handler->AddHandler(std::make_shared<ZoomEffectHandler>(unit));
  handler->AddHandler(std::make_shared<StoreHitDataHandler>(unit));
  handler->AddHandler(std::make_shared<SoundHitHandler>(unit));
  handler->AddHandler(std::make_shared<StoreHitCountHandler>(unit));
  handler->AddHandler(std::make_shared<HitEffectHandler>(unit));
  // Must come before the turn, counter and reaction steps, which read the args.interruptAttack it
  // sets.
  handler->AddHandler(std::make_shared<InterruptHandler>(unit));
  handler->AddHandler(std::make_shared<SetDirectionHandler>(unit));
  handler->AddHandler(std::make_shared<CounterAttackHandler>(unit));
  handler->AddHandler(std::make_shared<EvadeDamageHandler>(unit));
  handler->AddHandler(std::make_shared<DefenceDamageHandler>(unit));
  // Follows StoreHitDataHandler, whose stored death animation it plays on a kill.
  handler->AddHandler(std::make_shared<SubtractHealthHandler>(unit));
  handler->AddHandler(std::make_shared<CanUseReactionsHandler>(unit));
  handler->AddHandler(std::make_shared<ReactionsQueueHandler>(unit));
  handler->AddHandler(std::make_shared<ReactionsHandler>(unit));
  handler->AddHandler(std::make_shared<HitStunHandler>(unit));
  return handler;
}

}  // namespace game
