/*
 * Plays one clip and ends after its length; FireTrigger supplies that length, so the trigger must
 * be fired before the wait.
 */
#include "game/skills/states/PlayAnimation.h"

#include "engine/routine/Routine.h"

namespace game {

void PlayAnimation::Enter(const AnimatorTriggerInfo& trigger) {
  _trigger = trigger;
  Listen();
}

engine::Routine PlayAnimation::Play() { return Run(this); }

engine::Routine PlayAnimation::Run(PlayAnimation* state) {
  const float duration = state->FireTrigger(state->_trigger);
  co_await engine::Seconds(duration);
}

}  // namespace game
