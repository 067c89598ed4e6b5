#pragma once
// The engine module behind reactive values: it polls the value watches (per frame after
// the components' Update, per physics step after FixedUpdate), drops subscriptions whose
// owner was destroyed (each frame, after the watches), and hosts routines that belong to no
// scene object (its Scheduler never stops running them).
//
// Install it once at start-up, before the first frame: ReactiveModule::Install(engine).
// (Not from inside a module hook: the engine is walking its module list then.)

#include <cstddef>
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
  using Watches = std::vector<std::shared_ptr<detail::ValueWatchBase>>;
  static void Run(Watches& watches);
  void SweepTracked();

  Watches _updateWatches;
  Watches _fixedWatches;
  std::vector<std::shared_ptr<detail::SubscriptionState>> _tracked;
  RoutineHost _scheduler;
};

}  // namespace engine
