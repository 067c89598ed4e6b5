/*
 * Moves a unit by up to three independent tweens while a clip plays, all timed by the length
 * FireTrigger returns. Stop is the one way out, shared by Exit, Interrupt and the destructor, and
 * it may run more than once.
 */
#include "game/skills/states/JumpAnimation.h"

#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/units/AbstractUnit.h"

namespace game {

JumpAnimation::~JumpAnimation() { Stop(); }

void JumpAnimation::Enter(const JumpAnimationSettings& settings) {
  _settings = settings;
  Listen();
}

engine::Routine JumpAnimation::Play() { return Run(this); }

engine::Routine JumpAnimation::Run(JumpAnimation* state) {
  const float duration = state->FireTrigger(state->_settings.trigger);
  if (AbstractUnit* unit = state->Unit()) {
    engine::Transform& body = unit->transform();
    const JumpAnimationSettings& s = state->_settings;
    // Zero means move: with {0, 1, 0} x and z are tweened and y is left alone.
    if (s.enabledAxis[0] == 0) {
      state->_xSequence = engine::Tweens::MoveX(body, s.position.x, duration);
      state->_xSequence.SetEase(s.distanceCurve);
    }
    if (s.enabledAxis[1] == 0) {
      state->_ySequence = engine::Tweens::MoveY(body, s.position.y, duration);
      state->_ySequence.SetEase(s.heightCurve);
    }
    if (s.enabledAxis[2] == 0) state->_zSequence = engine::Tweens::MoveZ(body, s.position.z, duration);
  }
  co_await engine::Seconds(duration);
}

void JumpAnimation::Stop() {
  StopListening();
  for (engine::Tween* tween : {&_xSequence, &_ySequence, &_zSequence}) {
    // A skipped axis has an empty handle and a finished tween is no longer active, so neither is
    // killed; the reset below leaves a second Stop nothing to do.
    if (tween->IsValid() && tween->IsActive()) tween->Kill();
    *tween = {};
  }
}

}  // namespace game
