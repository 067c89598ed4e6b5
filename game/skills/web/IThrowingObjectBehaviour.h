#pragma once
// What the web throw moves, stage by stage: the enemy held in the web or the weapon torn
// from an enemy's hands. The throw calls OnUse, then StageBehaviour for Pull, Rotate and
// Throw in turn (each routine to its end), then SkillComplete; or SkillInterrupt(the stage it
// was in) when it is broken off. Made for one throw.
// - OnThrowAction("rotateEnded"): the spin is over (the throw lets go of the web at both
//   ends); RemoveWebAction: the object has left the hero (any web still held goes).
// - ThrowingObject: the transform being thrown; null once it is gone (destroyed by the
//   level, say), after which every stage ends at once.

#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/skills/web/WebThrowSkillModel.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class IThrowingObjectBehaviour {
 public:
  static inline const char* const RotateEndAction = "rotateEnded";

  virtual ~IThrowingObjectBehaviour() = default;

  engine::Event<const std::string&> OnThrowAction;
  engine::Event<> RemoveWebAction;

  virtual engine::Transform* ThrowingObject() const = 0;
  virtual void OnUse() = 0;
  virtual engine::Routine StageBehaviour(WebThrowStage stage) = 0;
  virtual void SkillInterrupt(WebThrowStage stage) = 0;
  virtual void SkillComplete() = 0;
};

}  // namespace game
