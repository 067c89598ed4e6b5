#pragma once
// A skill state entered with one payload (IPayloadSkillState<TPayload>) or two
// (IPayloadSkillState<TPayload, TPayload2>), for example an animation trigger, or the camera
// follow and its settings.

#include "game/skills/IExitableSkillState.h"

namespace game {

template <class... TPayloads>
class IPayloadSkillState : public IExitableSkillState {
  static_assert(sizeof...(TPayloads) == 1 || sizeof...(TPayloads) == 2, "a payload state takes one or two payloads");

 public:
  virtual void Enter(const TPayloads&... payloads) = 0;
};

}  // namespace game
