#pragma once
// Timed routines on C++20 coroutines.
//
// A `Routine` is a coroutine that does not run until it is started on a host
// (RoutineHost::StartCoroutine) or awaited by another routine (`co_await child`).
//
// Rules (pinned by tests/engine/routine):
// - Starting runs the first step inside the start call; later steps run in the frame's
//   routine phase, in start order.
// - Waits: `co_await NextFrame{}`; `Seconds{n}` of scaled time (0 means the next frame; a
//   wait never resumes in the frame it began); `RealSeconds{n}`; `EndOfFrame{}` (this
//   frame's end-of-frame phase, or the next frame's when awaited inside that phase);
//   `PhysicsStep{}` (the next fixed step, after FixedUpdate, before the physics step);
//   `Until{pred}` / `While{pred}` (checked at once, then once per frame);
//   `co_await child` (the child's first step runs at once; the parent resumes in the same
//   frame the child ends); `co_await asyncOp` (polled each frame until done).
// - Time scale 0 holds scaled waits; real-time waits go on.
// - Stopping destroys the coroutine frame and every nested child it awaits; local RAII
//   destructors are the cleanup. Stopping a routine that is running now (it stopped
//   itself or its host) only marks it: the code after the call runs, and at its next
//   suspension the routine is destroyed instead of suspended. A frame on the call stack
//   is never destroyed.
// - An exception escaping a step is logged as an error and ends that routine.
// - Coroutine lambdas take parameters by value and never capture by reference.
// Resuming a suspended routine does not allocate; a routine's frame comes from BlockPool,
// so starting one allocates nothing once a frame of its size has been given back.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/BlockPool.h"

namespace engine {

struct RoutineTask;
class RoutineScheduler;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;  // the started routine this frame belongs to
    Handle parent;                // the routine awaiting this one, if nested
    bool done = false;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { BlockPool::Deallocate(frame, bytes); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _h = std::exchange(o._h, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // False for a default-constructed or moved-from routine.
  bool Valid() const { return static_cast<bool>(_h); }
  explicit operator bool() const { return Valid(); }
  bool Done() const { return _h && _h.promise().done; }

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.promise().done; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  // Awaiting a routine runs it as a nested child of the awaiting one. The child's frame
  // stays owned by this Routine object (a temporary in the parent's frame).
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{_h}; }
  ChildAwaiter operator co_await() & noexcept { return ChildAwaiter{_h}; }

  // Hands the frame over (used by the scheduler).
  Handle Release() { return std::exchange(_h, nullptr); }

 private:
  explicit Routine(Handle h) : _h(h) {}
  void Reset() {
    if (_h) _h.destroy();
    _h = nullptr;
  }
  Handle _h;
};

// A routine that does nothing and ends at once (an empty step).
Routine EmptyRoutine();

// ---- waits -------------------------------------------------------------------------

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  Seconds,
  RealSeconds,
  EndOfFrame,
  PhysicsStep,
  Until,
  While,
  Async,
};

namespace detail {
// Records what the task waits for (defined in RoutineScheduler.cpp).
void SetWait(Routine::Handle h, WaitKind kind, double seconds, const std::function<bool()>* pred,
             const AsyncOperation* op) noexcept;
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::NextFrame, 0, nullptr, nullptr); }
  void await_resume() const noexcept {}
};

// Scaled seconds. 0 or less resumes on the next frame.
struct Seconds {
  double seconds = 0;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::Seconds, seconds, nullptr, nullptr); }
  void await_resume() const noexcept {}
};

// Real (unscaled) seconds since the wait began.
struct RealSeconds {
  double seconds = 0;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::RealSeconds, seconds, nullptr, nullptr); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::EndOfFrame, 0, nullptr, nullptr); }
  void await_resume() const noexcept {}
};

struct PhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::PhysicsStep, 0, nullptr, nullptr); }
  void await_resume() const noexcept {}
};

// Resumes once pred() is true (checked at once, then once per frame).
struct Until {
  std::function<bool()> pred;
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return !pred || pred(); }
  void await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::Until, 0, &pred, nullptr); }
  void await_resume() const noexcept {}
};

// Resumes once pred() is false (checked at once, then once per frame).
struct While {
  std::function<bool()> pred;
  explicit While(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return !pred || !pred(); }
  void await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::While, 0, &pred, nullptr); }
  void await_resume() const noexcept {}
};

struct AsyncAwaiter {
  AsyncOperationPtr op;
  bool await_ready() const noexcept { return !op || op->IsDone(); }
  void await_suspend(Routine::Handle h) const noexcept { detail::SetWait(h, WaitKind::Async, 0, nullptr, op.get()); }
  void await_resume() const noexcept {}
};
inline AsyncAwaiter operator co_await(AsyncOperationPtr op) noexcept { return AsyncAwaiter{std::move(op)}; }

}  // namespace engine
