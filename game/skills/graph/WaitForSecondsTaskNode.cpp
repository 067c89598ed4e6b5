/*
 * Pauses a graph for a shared duration, read once when the update begins, so later changes do not
 * alter a running wait.
 */
#include "game/skills/graph/WaitForSecondsTaskNode.h"

#include "engine/graph/GraphSettings.h"

namespace game {

namespace {

// A NaN fails the comparison and becomes 0 too.
engine::Routine Wait(float seconds) { co_await engine::Seconds(seconds > 0 ? seconds : 0); }

}  // namespace

void WaitForSecondsTaskNode::ReadSettings(engine::GraphSettings& settings) { settings.Variable("duration", duration); }

engine::Routine WaitForSecondsTaskNode::OnUpdate() { return Wait(duration ? duration->Value() : 0.f); }

}  // namespace game
