/*
 * Forwards a host's start, stop and query calls to the current engine's scheduler, which knows the
 * host by number rather than by pointer. The engine is looked up on every call, so with none
 * running the stops do nothing and the queries answer false or zero.
 */
#include "engine/routine/RoutineHost.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {
std::uint64_t g_nextHostId = 1;
RoutineScheduler* Scheduler() {
  Engine* e = Engine::Current();
  return e ? &e->Routines() : nullptr;
}
}  // namespace

RoutineHost::RoutineHost() : _hostId(g_nextHostId++) {}

RoutineHost::~RoutineHost() {
  if (auto* s = Scheduler()) s->ForgetHost(_hostId);
}

RoutineHandle RoutineHost::StartCoroutine(Routine routine) {
  auto* s = Scheduler();
  if (!s) {
    Debug::LogError("StartCoroutine: no engine is running");
    return {};
  }
  // Returning early destroys the by-value routine, and with it a frame that never ran.
  if (!CanRunRoutines()) {
    Debug::LogWarning("StartCoroutine: the host is inactive; the routine was not started");
    return {};
  }
  return s->Start(std::move(routine), _hostId);
}

void RoutineHost::StopCoroutine(RoutineHandle handle) {
  if (auto* s = Scheduler()) s->Stop(handle, _hostId);
}

void RoutineHost::StopAllCoroutines() {
  if (auto* s = Scheduler()) s->StopAll(_hostId);
}

bool RoutineHost::IsRoutineRunning(RoutineHandle handle) const {
  auto* s = Scheduler();
  // Takes no host id, so handles from other hosts are answered too.
  return s && s->IsRunning(handle);
}

int RoutineHost::RunningRoutineCount() const {
  auto* s = Scheduler();
  return s ? s->CountForHost(_hostId) : 0;
}

}  // namespace engine
