/*
 * Puts the graph's unit into a configured state as the first step of the node's routine, before
 * the routine gives up its frame.
 */
#include "game/skills/graph/SetStateTaskNode.h"

#include "engine/core/Debug.h"
#include "engine/graph/GraphSettings.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitState.h"

namespace game {

void SetStateTaskNode::ReadSettings(engine::GraphSettings& settings) {
  // The setting is read through an int that starts from the member's current value, so IDLE stays
  // when the setting leaves it untouched.
  int state = static_cast<int>(unitState);
  settings.Enum("unitState", UnitStateNames(), state);
  unitState = static_cast<UNITSTATE>(state);
  settings.Variable("unit", unit);
}

engine::Routine SetStateTaskNode::OnUpdate() { return Run(this); }

// The coroutine keeps only the raw pointer, so the node has to outlive the routine.
engine::Routine SetStateTaskNode::Run(SetStateTaskNode* node) {
  AbstractUnit* target = node->unit ? node->unit->Value().Get() : nullptr;
  UnitState* state = target ? target->State() : nullptr;
  if (!state) {
    engine::Debug::LogError("unit not initialized");
  } else {
    state->State(node->unitState);
    engine::Debug::LogWarning(std::string("SetState to ") + UnitStateName(node->unitState));
  }
  co_await engine::NextFrame{};
}

}  // namespace game
