#pragma once
// A jump played by an animation and moved by tweens: Enter(settings) starts listening to the
// unit animator (HandleTrigger); Play fires settings.trigger (clip length D) and, for each
// axis whose enabledAxis component is 0 (any other value leaves the axis alone), tweens the
// unit to that coordinate of settings.position over D: x eased by distanceCurve, y by
// heightCurve, z linear; then waits D. Exit and Interrupt stop listening and kill the
// tweens, so the unit stays where they left it.

#include <array>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/skills/IPayloadSkillState.h"
#include "game/skills/states/BaseSkillState.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct JumpAnimationSettings {
  AnimatorTriggerInfo trigger;
  // The end position, in world space.
  engine::Vector3 position;
  // Per axis: 0 moves it, anything else leaves it.
  std::array<int, 3> enabledAxis{0, 0, 0};
  engine::AnimationCurve heightCurve;
  engine::AnimationCurve distanceCurve;
};

class JumpAnimation : public IPayloadSkillState<JumpAnimationSettings>, public BaseSkillState {
 public:
  explicit JumpAnimation(AbstractUnit* unit) : BaseSkillState(unit) {}
  ~JumpAnimation() override;

  void Enter(const JumpAnimationSettings& settings) override;
  engine::Routine Play() override;
  void Exit() override { Stop(); }
  void Interrupt() override { Stop(); }

 private:
  static engine::Routine Run(JumpAnimation* state);
  void Stop();

  JumpAnimationSettings _settings;
  engine::Tween _xSequence;
  engine::Tween _ySequence;
  engine::Tween _zSequence;
};

}  // namespace game
