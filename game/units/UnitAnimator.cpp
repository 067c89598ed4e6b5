/*
 * Forwards animation clip events to the unit: the hit checks go out as named animator events,
 * while Ready calls the combat hub directly and sounds go to the global player.
 */
#include "game/units/UnitAnimator.h"

#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

void UnitAnimator::Check4Hit() { AnimatorEvent(AnimatorEventsConfig::CHECK_FOR_HIT); }
void UnitAnimator::Check4HitStart() { AnimatorEvent(AnimatorEventsConfig::CHECK_FOR_HIT_START); }
void UnitAnimator::Check4HitStop() { AnimatorEvent(AnimatorEventsConfig::CHECK_FOR_HIT_END); }
void UnitAnimator::Check4HitEnd() { AnimatorEvent(AnimatorEventsConfig::CHECK_FOR_HIT_END); }

// Does nothing when the model has no unit or the unit has no combat hub.
void UnitAnimator::Ready() {
  if (AbstractUnit* unit = Unit())
    if (IUnitCombat* combat = unit->Combat()) combat->Ready();
}

void UnitAnimator::PlaySFX(const std::string& name) {
  // An event without a sound name stays silent.
  if (name.empty()) return;
  GlobalAudioPlayer::PlaySFXAtPosition(name, transform().position() + engine::Vector3::up());
}

}  // namespace game
