#pragma once
// A skill the web launcher can hand its enemy and its web to: the follow-ups of a web shot
// (strike, yank, throw, air yank).
// - SetTarget(enemy): the launcher's enemy, for the availability tests that follow.
// - Use(enemy, web): takes the enemy and the web over and starts through the hand-over (the
//   launcher left the hero in ATTACK). The receiver owns the web from then on and releases
//   it at its end.

#include "engine/core/Object.h"

namespace game {

class AbstractUnit;
class RopeWebRenderer;

class IWebSkill {
 public:
  virtual ~IWebSkill() = default;
  virtual void Use(AbstractUnit* targetUnit, engine::Ref<RopeWebRenderer> webRope) = 0;
  virtual void SetTarget(AbstractUnit* targetUnit) = 0;
};

}  // namespace game
