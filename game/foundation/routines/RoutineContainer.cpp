#include "game/foundation/routines/RoutineContainer.h"

namespace game {

// Leaves the container idle when its run's frame goes away without completing.
struct RoutineContainer::RunGuard {
  RoutineContainer* owner;
  std::uint64_t id;
  ~RunGuard() {
    if (owner && owner->_runId == id) owner->Forget();
  }
};

RoutineContainer::~RoutineContainer() {
  ++_runId;  // the guard of a dying run must not touch us
  if (_baseRoutine.IsValid()) _runner.Stop(_baseRoutine);
}

void RoutineContainer::Forget() {
  _isPLaying = false;
  _baseRoutine = {};
  _routines.clear();
}

engine::Routine RoutineContainer::Run(std::uint64_t runId) {
  RunGuard guard{this, runId};
  _isPLaying = true;
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    engine::Routine entry = std::move(_routines[i]);
    co_await std::move(entry);
  }
  // Forget the finished run first, so a Start from OnComplete begins a clean one.
  guard.owner = nullptr;
  ++_runId;
  Forget();
  _onComplete.Raise();
}

void RoutineContainer::BeginRun(engine::Routine routine) {
  _routines.clear();
  _routines.push_back(std::move(routine));
  std::uint64_t id = ++_runId;
  engine::RoutineHandle h = _runner.Start(Run(id));
  if (_runId == id && _isPLaying) _baseRoutine = h;
}

void RoutineContainer::Start(engine::Routine routine) {
  Stop();
  BeginRun(std::move(routine));
}

void RoutineContainer::AppendAndStart(engine::Routine routine) {
  if (_isPLaying) {
    _routines.push_back(std::move(routine));
    return;
  }
  BeginRun(std::move(routine));
}

void RoutineContainer::Stop() {
  const bool wasPlaying = _isPLaying;
  engine::RoutineHandle base = _baseRoutine;
  ++_runId;  // stopping is ours: the guard stays quiet
  Forget();
  if (base.IsValid()) _runner.Stop(base);
  if (wasPlaying) _onStop.Raise();
}

}  // namespace game
