#pragma once
// A restartable slot for routines on a runner: the latest request wins.
// - Start: Stop, then a fresh run with the routine as its only entry.
// - AppendAndStart: while playing, the routine runs after the queued entries; when idle,
//   a fresh run.
// - Stop: stops the run (and the entry inside it), clears the list; OnStop only if it
//   was playing.
// - A run sets IsPlaying inside the start call, runs its entries in turn as nested
//   routines (entries appended during the run are reached), then forgets itself and
//   raises OnComplete; a Start made from OnComplete begins a clean run.
// - A run stopped from outside (the runner's stop-all, the host disabled or destroyed)
//   leaves the container idle, without OnStop, so later requests play.

#include <cstdint>
#include <vector>

#include "game/foundation/routines/IRoutineContainer.h"
#include "game/foundation/routines/IRoutineRunner.h"

namespace game {

class RoutineContainer : public IRoutineContainer {
 public:
  explicit RoutineContainer(RoutineTarget runner) : _runner(runner) {}
  ~RoutineContainer() override;
  RoutineContainer(const RoutineContainer&) = delete;
  RoutineContainer& operator=(const RoutineContainer&) = delete;

  engine::Event<>& OnComplete() override { return _onComplete; }
  engine::Event<>& OnStop() override { return _onStop; }
  bool IsPlaying() const override { return _isPLaying; }
  void Start(engine::Routine routine) override;
  void AppendAndStart(engine::Routine routine) override;
  void Stop() override;

 private:
  struct RunGuard;
  engine::Routine Run(std::uint64_t runId);
  void BeginRun(engine::Routine routine);
  void Forget();

  RoutineTarget _runner;
  std::vector<engine::Routine> _routines;
  engine::RoutineHandle _baseRoutine;
  bool _isPLaying = false;
  std::uint64_t _runId = 0;
  engine::Event<> _onComplete;
  engine::Event<> _onStop;
};

}  // namespace game
