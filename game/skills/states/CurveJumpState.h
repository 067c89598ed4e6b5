#pragma once
// A jump to a point given by a target-position provider: Enter(jumpData, provider) keeps
// both; Play fires jumpData.jumpTrigger (clip length D) and plays one sequence of three
// joined tweens over D: x and z to the provider's position, eased by jumpAceleration, and y
// to H = jumpHeight x jumpMaxHeightFunction(distance between the provider's position and the
// unit at the start of Play), eased by jumpCurve; then waits D. Exit and Interrupt complete
// a sequence still running at once (the unit lands on the end values).

#include <memory>

#include "engine/tween/Sequence.h"
#include "game/skills/IPayloadSkillState.h"
#include "game/skills/states/BaseSkillState.h"
#include "game/skills/states/JumpData.h"
#include "game/skills/targeting/ITargetPositionProvider.h"

namespace game {

class CurveJumpState : public IPayloadSkillState<JumpData, std::shared_ptr<ITargetPositionProvider>>,
                       public BaseSkillState {
 public:
  explicit CurveJumpState(AbstractUnit* unit) : BaseSkillState(unit) {}
  ~CurveJumpState() override;

  void Enter(const JumpData& jumpData, const std::shared_ptr<ITargetPositionProvider>& provider) override;
  engine::Routine Play() override;
  void Exit() override { Finish(); }
  void Interrupt() override { Finish(); }

 private:
  static engine::Routine Run(CurveJumpState* state);
  void Finish();

  JumpData _jumpData;
  std::shared_ptr<ITargetPositionProvider> _targetPositionProvider;
  engine::Sequence _jumpSequence;
};

}  // namespace game
