#pragma once
// Something that routines run on: a component, or a long-lived service.
// A host that is disabled, deactivated or destroyed stops its routines silently.

#include <cstdint>

#include "engine/routine/RoutineHandle.h"

namespace engine {

class Routine;  // engine/routine/Routine.h: include it where routines are written or started

class RoutineHost {
 public:
  RoutineHost();
  virtual ~RoutineHost();
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;

  // Starts the routine here; its first step runs inside this call. A host that cannot run
  // routines (inactive, disabled, being destroyed) logs a warning and drops the routine.
  RoutineHandle StartCoroutine(Routine routine);
  // Stops one routine started here. Stale handles are ignored.
  void StopCoroutine(RoutineHandle handle);
  // Stops every routine started here, including the one running now (see Routine.h).
  void StopAllCoroutines();
  bool IsRoutineRunning(RoutineHandle handle) const;
  int RunningRoutineCount() const;

  std::uint64_t RoutineHostId() const { return _hostId; }
  virtual bool CanRunRoutines() const { return true; }

 private:
  std::uint64_t _hostId;
};

}  // namespace engine
