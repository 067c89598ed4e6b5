#pragma once
// The engine module behind reactive values: it checks the value watches (per frame after
// the components' Update, per physics step after FixedUpdate), drops subscriptions whose
// owner was destroyed (each frame, after the watches), and hosts routines that belong to no
// scene object (its Scheduler never stops running them).
//
// Checks go through the watches of a kind in the order they were made. A polled watch is
// read at every check; a driven one only when queued (its first check, then after each
// change of its source), in its place in that order, so what is delivered and when is the
// same as if it were polled, and an unchanged driven watch costs nothing. Lists are swept
// only after something went: a watch disposed, or an object destroyed (for the owners).
//
// Install it once at start-up, before the first frame: ReactiveModule::Install(engine).
// (Not from inside a module hook: the engine is walking its module list then.)

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/reactive/Subscription.h"
#include "engine/reactive/ValueWatch.h"
#include "engine/routine/RoutineHost.h"

namespace engine {

class Engine;

class ReactiveModule final : public EngineModule {
 public:
  // The engine's module, added when it has none.
  static ReactiveModule& Install(Engine& engine);
  // The engine's module; nullptr when none is installed or no engine is given.
  static ReactiveModule* Of(Engine* engine);
  explicit ReactiveModule(Engine& engine);

  void AddWatch(std::shared_ptr<detail::ValueWatchBase> watch, FrameKind kind);
  // Keeps an owned subscription in view, to dispose it once its owner is destroyed.
  void Track(std::shared_ptr<detail::SubscriptionState> subscription);

  std::size_t WatchCount(FrameKind kind) const;
  // A last check of every watch, of both kinds, for a quit: changes not yet delivered are
  // delivered, also to watches made during the last frame's check (which would first be
  // checked in a frame that never comes) and to those made by this check (a few rounds).
  void CheckPending();
  std::size_t TrackedCount() const { return _tracked.size(); }
  RoutineHost& Scheduler() { return _scheduler; }

  void OnFixedStepWatch() override;
  void OnAfterUpdate() override;
  void OnShutdown() override;

 private:
  friend class detail::ValueWatchBase;
  using WatchPtr = std::shared_ptr<detail::ValueWatchBase>;
  // The watches of one kind.
  struct Pass {
    std::vector<WatchPtr> polled;  // in order of making
    std::vector<WatchPtr> driven;  // in order of making
    std::vector<WatchPtr> queue;   // driven watches to read, a heap by order (least first)
    std::vector<WatchPtr> later;   // queued during a check behind its place: the next check
    std::uint64_t at = 0;          // order of the watch being checked (0: no check running)
    bool swept = true;             // no watch of the lists disposed since the last sweep
  };

  // The heap's order: the least order on top.
  static bool Later(const WatchPtr& a, const WatchPtr& b);
  Pass& PassOf(FrameKind kind) { return kind == FrameKind::FixedUpdate ? _fixed : _update; }
  const Pass& PassOf(FrameKind kind) const { return kind == FrameKind::FixedUpdate ? _fixed : _update; }
  void Run(Pass& pass);
  // Reads the queued watches placed before `limit`.
  static void RunQueued(Pass& pass, std::uint64_t limit);
  void Queue(detail::ValueWatchBase& watch);
  void SweepTracked();

  Engine* _engine;
  Pass _update;
  Pass _fixed;
  std::uint64_t _made = 0;  // watches made so far
  std::vector<std::shared_ptr<detail::SubscriptionState>> _tracked;
  std::uint64_t _deathsSwept = ~std::uint64_t{0};  // the engine's death count at the last sweep
  std::size_t _trackedAtSweep = 0;                 // entries left by the last sweep
  RoutineHost _scheduler;
};

}  // namespace engine
