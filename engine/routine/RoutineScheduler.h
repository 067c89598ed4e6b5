#pragma once
// Runs started routines: owns their frames, resumes them in the frame phases, stops them.
// One scheduler per engine. Iteration is in start order; a routine started during a pass
// does not run in that pass (its first step already ran inside its start call).

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

struct TimeState;

struct RoutineTask {
  Routine::Handle root;
  Routine::Handle leaf;  // the frame that is suspended (root or a nested child)
  std::uint64_t hostId = 0;
  std::uint32_t generation = 0;
  WaitKind wait = WaitKind::None;
  double until = 0;          // Seconds / RealSeconds target
  long long waitFrame = 0;   // frame in which the wait began
  long long targetStep = 0;  // PhysicsStep target / EndOfFrame target frame
  const std::function<bool()>* pred = nullptr;
  const AsyncOperation* op = nullptr;
  RoutineScheduler* scheduler = nullptr;
  bool live = false;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` for `hostId`; its first step runs inside this call. Returns an
  // invalid handle when the routine is empty or ended within its first step.
  RoutineHandle Start(Routine routine, std::uint64_t hostId);
  // Stops one routine. Ignores stale handles; a handle of another host logs a warning
  // and does nothing.
  void Stop(RoutineHandle handle, std::uint64_t hostId);
  void Stop(RoutineHandle handle);
  // Stops every routine of the host, including the one running now (deferred, see
  // Routine.h). Silent: no callbacks.
  void StopAll(std::uint64_t hostId);
  // StopAll, then drops what the scheduler keeps for the host (a host that goes away).
  void ForgetHost(std::uint64_t hostId);
  // Stops everything (engine shutdown).
  void StopEverything();

  bool IsRunning(RoutineHandle handle) const;
  int CountForHost(std::uint64_t hostId) const;
  int Count() const { return _liveCount; }

  // Frame phases.
  void RunFramePass();       // frames, seconds, real seconds, conditions, async
  void RunPhysicsStepPass(); // inside a fixed step
  void RunEndOfFramePass();
  // The current phase is the end-of-frame pass (EndOfFrame awaited now waits a frame).
  bool InEndOfFramePass() const { return _inEndOfFrame; }

  const TimeState& Time() const { return _time; }

 private:
  friend void detail::SetWait(Routine::Handle, WaitKind, double, const std::function<bool()>*,
                              const AsyncOperation*) noexcept;
  void Resume(RoutineTask& t);
  void Kill(RoutineTask& t);
  void Compact();
  template <class Ready>
  void Pass(Ready ready);

  const TimeState& _time;
  std::deque<RoutineTask> _slots;       // stable addresses
  std::vector<std::uint32_t> _order;    // live slot indices in start order
  std::vector<std::uint32_t> _free;
  std::unordered_map<std::uint64_t, int> _hostCounts;
  int _liveCount = 0;
  int _passDepth = 0;
  bool _needsCompact = false;
  bool _inEndOfFrame = false;
};

}  // namespace engine
