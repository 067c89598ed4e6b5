/*
 * Turns the hit events of a strike clip into damage on one target. Enter stores the settings
 * before it starts listening, so an event that comes in finds its target and damage already in
 * place.
 */
#include "game/skills/states/DamageAnimation.h"

#include "engine/routine/Routine.h"
#include "game/combat/CombatManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

void DamageAnimation::Enter(const DamageAnimationSettings& settings) {
  _settings = settings;
  Listen();
}

engine::Routine DamageAnimation::Play() { return Run(this); }

engine::Routine DamageAnimation::Run(DamageAnimation* state) {
  const float duration = state->FireTrigger(state->_settings.animatorTrigger);
  co_await engine::Seconds(duration);
}

void DamageAnimation::OnAnimationEvent(const std::string& name) {
  if (name != AnimatorEventsConfig::CHECK_FOR_HIT) return;
  // Target and sender are looked up at each event, not once at Enter, so either may vanish during
  // the clip and that hit is simply dropped.
  AbstractUnit* target = _settings.target.Get();
  CombatManager* hub = CombatManager::Of(Unit());
  UnitDamageSender* sender = hub ? hub->DamageSender() : nullptr;
  if (!target || !sender || !_settings.damage) return;
  sender->SendDamage(*_settings.damage, {target});
}

}  // namespace game
