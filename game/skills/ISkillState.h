#pragma once
// A skill state entered without a payload.

#include "game/skills/IExitableSkillState.h"

namespace game {

class ISkillState : public IExitableSkillState {
 public:
  virtual void Enter() = 0;
};

}  // namespace game
