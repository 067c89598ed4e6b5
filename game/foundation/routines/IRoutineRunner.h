#pragma once
// A long-lived object that hosts timed routines: the services installer, the ads holder,
// units, camera helpers, pooled effects. Implementers forward to the engine's start and
// stop of routines on themselves.

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"

namespace game {

class IRoutineRunner {
 public:
  virtual ~IRoutineRunner() = default;
  // Starts the routine on the implementer (its first step runs inside the call).
  virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
  virtual void StopRoutine(engine::RoutineHandle routine) = 0;
};

// A runner over any engine host (a component or a service object).
class HostRoutineRunner : public IRoutineRunner {
 public:
  explicit HostRoutineRunner(engine::RoutineHost& host) : _host(&host) {}
  engine::RoutineHandle StartRoutine(engine::Routine routine) override { return _host->StartCoroutine(std::move(routine)); }
  void StopRoutine(engine::RoutineHandle routine) override { _host->StopCoroutine(routine); }
  engine::RoutineHost& Host() const { return *_host; }

 private:
  engine::RoutineHost* _host;
};

// A service that runs routines on itself.
class RoutineRunnerService : public engine::RoutineHost, public IRoutineRunner {
 public:
  engine::RoutineHandle StartRoutine(engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
  void StopRoutine(engine::RoutineHandle routine) override { StopCoroutine(routine); }
};

// Where a helper starts its routine: a component/host or a runner.
class RoutineTarget {
 public:
  RoutineTarget(engine::RoutineHost& host) : _host(&host) {}
  RoutineTarget(IRoutineRunner& runner) : _runner(&runner) {}
  engine::RoutineHandle Start(engine::Routine r) const {
    return _runner ? _runner->StartRoutine(std::move(r)) : _host->StartCoroutine(std::move(r));
  }
  void Stop(engine::RoutineHandle h) const {
    if (_runner) _runner->StopRoutine(h);
    else _host->StopCoroutine(h);
  }

 private:
  engine::RoutineHost* _host = nullptr;
  IRoutineRunner* _runner = nullptr;
};

}  // namespace game
