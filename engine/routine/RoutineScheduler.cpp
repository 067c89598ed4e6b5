/*
 * Keeps started coroutines in reusable slots and resumes them from three passes: frame, fixed step
 * and end of frame. Start takes over a coroutine frame and runs its first step; a wait awaited
 * there goes through SetWait, which records in the slot what a later pass tests. Nested children
 * share their root's slot, with leaf naming the frame to resume. Ending, stopping and escaping
 * exceptions all meet in Kill, which destroys the root, and Compact recycles dead slots only when
 * no pass is walking the start order.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

// ---- coroutine plumbing --------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  p.done = true;
  RoutineTask* t = p.task;
  // With a stop pending the parent is not resumed; control falls back to Resume, which has Kill
  // destroy the whole chain.
  if (p.parent && t && !t->stopRequested) {
    t->leaf = p.parent;
    return p.parent;  // the parent goes on in this same frame
  }
  if (t && !p.parent) t->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Debug::LogError("Routine ended by an exception: " + what);
  // Marks the whole task, so an exception in a child never reaches the awaiting parent:
  // FinalAwaiter sees the mark and the root is destroyed.
  if (task) task->stopRequested = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  RoutineTask* t = parent.promise().task;
  promise_type& cp = child.promise();
  // The child shares the parent's task, so its waits and its end act on the same slot.
  cp.task = t;
  cp.parent = parent;
  if (!t) return std::noop_coroutine();
  if (t->stopRequested) return std::noop_coroutine();  // being stopped: do not start the child
  t->leaf = child;
  t->wait = WaitKind::None;
  return child;  // the child's first step runs now
}

Routine EmptyRoutine() { co_return; }

void detail::SetWait(Routine::Handle h, WaitKind kind, double seconds, const std::function<bool()>* pred,
                     const AsyncOperation* op) noexcept {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  const TimeState& time = t->scheduler->_time;
  t->leaf = h;
  t->wait = kind;
  // Points into the awaiter, which lives while the frame is suspended on it. Resume resets wait
  // first, so no pass reads the pointer afterwards.
  t->pred = pred;
  t->op = op;
  t->waitFrame = time.frameCount;
  switch (kind) {
    case WaitKind::Seconds: t->until = (time.inFixedStep ? time.fixedTime : time.time) + seconds; break;
    case WaitKind::RealSeconds: t->until = time.realtimeSinceStartup + seconds; break;
    case WaitKind::PhysicsStep: t->targetStep = time.fixedStepCount + 1; break;
    case WaitKind::EndOfFrame:
      // Awaited earlier in frame 7, the target is 7; awaited inside frame 7's end-of-frame pass,
      // it is 8.
      t->targetStep = t->scheduler->_inEndOfFrame ? time.frameCount + 1 : time.frameCount;
      break;
    default: break;
  }
}

// ---- scheduler ------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Routine routine, std::uint64_t hostId) {
  if (!routine.Valid()) return {};
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  RoutineTask& t = _slots[index];
  // The generation survives the reset, so handles from the slot's earlier use still fail to match.
  std::uint32_t gen = t.generation;
  t = RoutineTask{};
  t.generation = gen;
  t.root = routine.Release();
  t.leaf = t.root;
  t.hostId = hostId;
  t.scheduler = this;
  t.live = true;
  // The promise keeps a raw pointer, which holds because growing a deque at its end does not move
  // existing elements.
  t.root.promise().task = &t;
  _order.push_back(index);
  ++_liveCount;
  ++_hostCounts[hostId];
  RoutineHandle handle{index, gen};
  Resume(t);
  return t.live ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(RoutineTask& t) {
  t.running = true;
  t.wait = WaitKind::None;
  Routine::Handle h = t.leaf;
  h.resume();
  t.running = false;
  if (t.finished || t.stopRequested) Kill(t);
}

void RoutineScheduler::Kill(RoutineTask& t) {
  if (!t.live) return;
  if (t.running) {  // on the call stack: destroyed when it suspends
    t.stopRequested = true;
    return;
  }
  // Cleared before the frame is destroyed, because destructors in it may call back into the
  // scheduler; a nested Kill of this task then returns at its first check.
  t.live = false;
  --_liveCount;
  // The host's entry stays at zero (its next start allocates no node); ForgetHost drops it.
  auto it = _hostCounts.find(t.hostId);
  if (it != _hostCounts.end() && it->second > 0) --it->second;
  Routine::Handle root = t.root;
  t.root = nullptr;
  t.leaf = nullptr;
  t.pred = nullptr;
  t.op = nullptr;
  _needsCompact = true;
  if (root) root.destroy();  // destroys nested children through their owners; RAII runs
  if (_passDepth == 0) Compact();
}

// Closes the gaps without changing start order: with slot 0 dead, an order of 3, 0, 5 becomes 3, 5
// and slot 0 is free again. Raising the generation here makes old handles to it stale.
void RoutineScheduler::Compact() {
  if (!_needsCompact) return;
  _needsCompact = false;
  std::size_t w = 0;
  for (std::size_t r = 0; r < _order.size(); ++r) {
    std::uint32_t idx = _order[r];
    if (_slots[idx].live) {
      _order[w++] = idx;
    } else {
      ++_slots[idx].generation;
      _free.push_back(idx);
    }
  }
  _order.resize(w);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  if (!h.IsValid() || h.index >= _slots.size()) return false;
  const RoutineTask& t = _slots[h.index];
  return t.live && !t.stopRequested && t.generation == h.generation;
}

int RoutineScheduler::CountForHost(std::uint64_t hostId) const {
  auto it = _hostCounts.find(hostId);
  return it == _hostCounts.end() ? 0 : it->second;
}

void RoutineScheduler::Stop(RoutineHandle h, std::uint64_t hostId) {
  if (!h.IsValid() || h.index >= _slots.size()) return;
  RoutineTask& t = _slots[h.index];
  if (!t.live || t.generation != h.generation) return;
  if (t.hostId != hostId) {
    Debug::LogWarning("StopRoutine: the routine was not started on this host; ignored");
    return;
  }
  Kill(t);
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!h.IsValid() || h.index >= _slots.size()) return;
  RoutineTask& t = _slots[h.index];
  if (!t.live || t.generation != h.generation) return;
  Kill(t);
}

void RoutineScheduler::StopAll(std::uint64_t hostId) {
  if (CountForHost(hostId) == 0) return;
  // Holds off Compact, so positions in _order stay put while Kill runs inside the loop.
  ++_passDepth;
  for (std::size_t i = 0; i < _order.size(); ++i) {
    RoutineTask& t = _slots[_order[i]];
    if (t.live && t.hostId == hostId) Kill(t);
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

void RoutineScheduler::ForgetHost(std::uint64_t hostId) {
  StopAll(hostId);
  // A routine running now is only marked and still counts: its entry stays until it ends.
  auto it = _hostCounts.find(hostId);
  if (it != _hostCounts.end() && it->second == 0) _hostCounts.erase(it);
}

void RoutineScheduler::StopEverything() {
  ++_passDepth;
  for (std::size_t i = 0; i < _order.size(); ++i) {
    RoutineTask& t = _slots[_order[i]];
    if (t.live) {
      // Kill only marks a running task, so the flag is dropped to have the frame destroyed now.
      t.running = false;  // shutdown: nothing of ours is on the stack
      Kill(t);
    }
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

template <class Ready>
void RoutineScheduler::Pass(Ready ready) {
  ++_passDepth;
  const std::size_t n = _order.size();  // routines started during the pass wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& t = _slots[_order[i]];
    if (!t.live || t.running || t.wait == WaitKind::None) continue;
    if (ready(t)) Resume(t);
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

void RoutineScheduler::RunFramePass() {
  const TimeState& time = _time;
  Pass([&time](RoutineTask& t) {
    // Seconds{0} begun in frame 7 already meets its time target, yet this check holds it until
    // frame 8.
    if (t.waitFrame >= time.frameCount) return false;  // never in the frame the wait began
    switch (t.wait) {
      case WaitKind::NextFrame: return true;
      case WaitKind::Seconds: return time.time >= t.until;
      case WaitKind::RealSeconds: return time.realtimeSinceStartup >= t.until;
      case WaitKind::Until: return !t.pred || (*t.pred)();
      case WaitKind::While: return !t.pred || !(*t.pred)();
      case WaitKind::Async: return !t.op || t.op->IsDone();
      // PhysicsStep and EndOfFrame waits are left to their own passes.
      default: return false;
    }
  });
}

void RoutineScheduler::RunPhysicsStepPass() {
  const TimeState& time = _time;
  Pass([&time](RoutineTask& t) {
    // A wait begun when the step count is 4 has target 5, so it is held until the count reaches 5.
    return t.wait == WaitKind::PhysicsStep && time.fixedStepCount >= t.targetStep;
  });
}

void RoutineScheduler::RunEndOfFramePass() {
  const TimeState& time = _time;
  // SetWait reads this flag when a routine resumed by the pass awaits EndOfFrame again.
  _inEndOfFrame = true;
  Pass([&time](RoutineTask& t) { return t.wait == WaitKind::EndOfFrame && time.frameCount >= t.targetStep; });
  _inEndOfFrame = false;
}

}  // namespace engine
