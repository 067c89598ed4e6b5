#include "engine/reactive/ReactiveModule.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reactive/ObserveEveryValueChanged.h"

namespace engine {

ReactiveModule& ReactiveModule::Install(Engine& engine) {
  if (auto* existing = engine.GetModule<ReactiveModule>()) return *existing;
  return *engine.AddModule(std::make_unique<ReactiveModule>());
}

ReactiveModule* ReactiveModule::Of(Engine* engine) { return engine ? engine->GetModule<ReactiveModule>() : nullptr; }

void ReactiveModule::AddWatch(std::shared_ptr<detail::ValueWatchBase> watch, FrameKind kind) {
  if (!watch || watch->IsDisposed()) return;
  (kind == FrameKind::FixedUpdate ? _fixedWatches : _updateWatches).push_back(std::move(watch));
}

void ReactiveModule::Track(std::shared_ptr<detail::SubscriptionState> subscription) {
  if (subscription && !subscription->IsDisposed()) _tracked.push_back(std::move(subscription));
}

std::size_t ReactiveModule::WatchCount(FrameKind kind) const {
  return (kind == FrameKind::FixedUpdate ? _fixedWatches : _updateWatches).size();
}

void ReactiveModule::CheckPending() {
  constexpr int kRounds = 4;  // a watch that makes a watch that makes a watch...
  for (int round = 0; round < kRounds; ++round) {
    const std::size_t before = _updateWatches.size() + _fixedWatches.size();
    Run(_fixedWatches);
    Run(_updateWatches);
    if (_updateWatches.size() + _fixedWatches.size() <= before) break;
  }
}

void ReactiveModule::Run(Watches& watches) {
  const std::size_t count = watches.size();  // watches made during the pass wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    auto watch = watches[i];  // kept alive even if its handler disposes it
    watch->Check();
  }
  std::erase_if(watches, [](const auto& w) { return w->IsDisposed(); });
}

void ReactiveModule::SweepTracked() {
  std::erase_if(_tracked, [](const auto& s) {
    if (s->IsDisposed()) return true;
    if (!s->OwnerGone()) return false;
    s->Dispose();
    return true;
  });
}

void ReactiveModule::OnFixedStepWatch() { Run(_fixedWatches); }

void ReactiveModule::OnAfterUpdate() {
  Run(_updateWatches);
  SweepTracked();
}

void ReactiveModule::OnShutdown() {
  for (auto* list : {&_updateWatches, &_fixedWatches}) {
    Watches watches = std::move(*list);
    list->clear();
    for (auto& w : watches) w->Dispose();
  }
  auto tracked = std::move(_tracked);
  _tracked.clear();
  for (auto& s : tracked) s->Dispose();
}

namespace detail {
void StartWatch(const std::shared_ptr<ValueWatchBase>& watch, FrameKind kind) {
  watch->Check();
  ReactiveModule* module = ReactiveModule::Of(Engine::Current());
  if (!module) {
    Debug::LogError("ObserveEveryValueChanged: no ReactiveModule is installed on the current engine; "
                    "the value is not watched");
    return;
  }
  module->AddWatch(watch, kind);
}
}  // namespace detail

}  // namespace engine
