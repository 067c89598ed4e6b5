#include "engine/reactive/ReactiveModule.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reactive/ObserveEveryValueChanged.h"

namespace engine::detail {

void ValueWatchBase::RequestCheck() {
  if (_module) _module->Queue(*this);
}

void ValueWatchBase::NoteDisposed() {
  if (_module) _module->PassOf(_kind).swept = false;
}

}  // namespace engine::detail

namespace engine {

bool ReactiveModule::Later(const WatchPtr& a, const WatchPtr& b) { return a->_order > b->_order; }

ReactiveModule::ReactiveModule(Engine& engine) : _engine(&engine) {}

ReactiveModule& ReactiveModule::Install(Engine& engine) {
  if (auto* existing = engine.GetModule<ReactiveModule>()) return *existing;
  return *engine.AddModule(std::make_unique<ReactiveModule>(engine));
}

ReactiveModule* ReactiveModule::Of(Engine* engine) { return engine ? engine->GetModule<ReactiveModule>() : nullptr; }

void ReactiveModule::AddWatch(std::shared_ptr<detail::ValueWatchBase> watch, FrameKind kind) {
  if (!watch || watch->IsDisposed() || watch->_module) return;
  watch->_module = this;
  watch->_kind = kind;
  watch->_order = ++_made;
  Pass& pass = PassOf(kind);
  if (!watch->Driven()) {
    pass.polled.push_back(std::move(watch));
    return;
  }
  pass.driven.push_back(watch);
  // A watch is queued at most once at a time: room for all of them means a frame never
  // grows the queues, however many values change in it.
  if (pass.queue.capacity() < pass.driven.size()) {
    pass.queue.reserve(2 * pass.driven.size());
    pass.later.reserve(2 * pass.driven.size());
  }
  Queue(*watch);  // its first check reads it whatever its source did
}

void ReactiveModule::Queue(detail::ValueWatchBase& watch) {
  if (watch._queued || watch.IsDisposed()) return;
  watch._queued = true;
  Pass& pass = PassOf(watch._kind);
  if (pass.at != 0 && watch._order <= pass.at) {
    pass.later.push_back(watch.shared_from_this());  // the running check is past its place
    return;
  }
  pass.queue.push_back(watch.shared_from_this());
  std::push_heap(pass.queue.begin(), pass.queue.end(), Later);
}

void ReactiveModule::Track(std::shared_ptr<detail::SubscriptionState> subscription) {
  if (subscription && !subscription->IsDisposed()) _tracked.push_back(std::move(subscription));
}

std::size_t ReactiveModule::WatchCount(FrameKind kind) const {
  const Pass& pass = PassOf(kind);
  return pass.polled.size() + pass.driven.size();
}

void ReactiveModule::CheckPending() {
  constexpr int kRounds = 4;  // a watch that makes a watch that makes a watch...
  for (int round = 0; round < kRounds; ++round) {
    const std::uint64_t before = _made;
    Run(_fixed);
    Run(_update);
    if (_made == before) break;
  }
}

void ReactiveModule::RunQueued(Pass& pass, std::uint64_t limit) {
  while (!pass.queue.empty() && pass.queue.front()->_order < limit) {
    std::pop_heap(pass.queue.begin(), pass.queue.end(), Later);
    WatchPtr watch = std::move(pass.queue.back());  // kept alive even if its handler disposes it
    pass.queue.pop_back();
    watch->_queued = false;
    pass.at = watch->_order;
    watch->Check();
  }
}

void ReactiveModule::Run(Pass& pass) {
  if (pass.at != 0) return;  // a check of this kind is running (a handler ran a frame)
  const std::uint64_t end = _made + 1;    // watches made during the pass wait for the next
  const std::size_t count = pass.polled.size();
  for (std::size_t i = 0; i < count; ++i) {
    WatchPtr watch = pass.polled[i];  // kept alive even if its handler disposes it
    RunQueued(pass, watch->_order);
    pass.at = watch->_order;
    watch->Check();
  }
  RunQueued(pass, end);
  pass.at = 0;
  for (WatchPtr& watch : pass.later) {
    pass.queue.push_back(std::move(watch));
    std::push_heap(pass.queue.begin(), pass.queue.end(), Later);
  }
  pass.later.clear();
  if (pass.swept) return;
  pass.swept = true;
  const auto gone = [](const WatchPtr& w) { return w->IsDisposed(); };
  std::erase_if(pass.polled, gone);
  std::erase_if(pass.driven, gone);
  std::erase_if(pass.queue, gone);
  std::make_heap(pass.queue.begin(), pass.queue.end(), Later);
}

void ReactiveModule::SweepTracked() {
  // An owner is gone only once an object was destroyed; and hand-disposed entries are
  // dropped at the latest when the list has doubled since the last sweep.
  const std::uint64_t deaths = _engine->DeathCount();
  if (deaths == _deathsSwept && _tracked.size() <= 2 * _trackedAtSweep + 16) return;
  _deathsSwept = deaths;
  std::erase_if(_tracked, [](const auto& s) {
    if (s->IsDisposed()) return true;
    if (!s->OwnerGone()) return false;
    s->Dispose();
    return true;
  });
  _trackedAtSweep = _tracked.size();
}

void ReactiveModule::OnFixedStepWatch() { Run(_fixed); }

void ReactiveModule::OnAfterUpdate() {
  Run(_update);
  SweepTracked();
}

void ReactiveModule::OnShutdown() {
  for (Pass* pass : {&_update, &_fixed}) {
    std::vector<WatchPtr> watches = std::move(pass->polled);
    watches.insert(watches.end(), pass->driven.begin(), pass->driven.end());
    *pass = Pass{};
    for (auto& w : watches) w->Dispose();
    for (auto& w : watches) w->_module = nullptr;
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
