/*
 * Turns a graph's shared unit and trigger into a playing animation and passes the clip's length
 * on, through a shared variable, to whichever node reads it next.
 */
#include "game/skills/graph/PlayAnimationTaskNode.h"

#include "engine/core/Debug.h"
#include "engine/graph/GraphSettings.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"

namespace game {

void PlayAnimationTaskNode::ReadSettings(engine::GraphSettings& settings) {
  settings.Variable("unit", unit);
  settings.Variable("animation", animation);
  settings.Variable("duration", duration);
}

void PlayAnimationTaskNode::Enter() {
  AbstractUnit* target = unit ? unit->Value().Get() : nullptr;
  AbstractUnitAnimator* animator = target ? target->UnitAnimator() : nullptr;
  float length = 0;
  if (!animator || !animation) {
    engine::Debug::LogError("unit not initialized");
  } else {
    const AnimatorTriggerInfo trigger = animation->Value();
    length = animator->SetTrigger(trigger);
    engine::Debug::LogWarning("Play animation " + trigger.ToString());
  }
  // Written on the failure path too, as 0, so a length stored by an earlier node does not linger
  // in the variable.
  if (duration) duration->Value(length);
}

}  // namespace game
