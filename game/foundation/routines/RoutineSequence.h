#pragma once
// Steps that run one after another on a host, each as a nested routine. The step count
// is read again before each step, so steps appended after Start still run. An empty
// sequence ends at once.

#include <functional>
#include <memory>
#include <vector>

#include "game/foundation/routines/IRoutineRunner.h"

namespace game {

class RoutineSequence {
 public:
  explicit RoutineSequence(RoutineTarget host);
  RoutineSequence& Then(engine::Routine routine);
  RoutineSequence& ThenWait(float time, std::function<void()> act);
  RoutineSequence& ThenLerp(float time, std::function<void(float)> func, std::function<void()> endFunc);
  // Starts the sequence on its host; returns the handle of the loader routine.
  engine::RoutineHandle Start();

 private:
  struct State {
    std::vector<engine::Routine> steps;
  };
  static engine::Routine Loader(std::shared_ptr<State> state);
  RoutineTarget _behaviour;
  std::shared_ptr<State> _state;
};

}  // namespace game
