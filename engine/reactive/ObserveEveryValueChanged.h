#pragma once
// Watches a value by polling it:
//
//   ObserveEveryValueChanged([unit] { return unit->Health(); }, [bar](const int& hp) { bar->Show(hp); },
//                            FrameKind::FixedUpdate).AddTo(bar);
//
// Rules:
// - The first value is delivered at once, inside this call.
// - Then the getter is read once per frame (after the components' Update) or once per
//   physics step (after FixedUpdate), by the ReactiveModule of the current engine; a read
//   that differs from the one seen at the previous check is delivered. So several changes
//   between two checks give one delivery of the last value, and a change undone before the
//   check gives none.
// - A watch made during a check is first checked at the next one.
// - Tied to an owner with AddTo, the getter and handler are never called after the owner
//   is destroyed.
// - Without a ReactiveModule on the current engine, the first value is still delivered, the
//   watch is not polled, and an error says so.
//
// The driven form names the reactive value the getter reads:
//
//   ObserveEveryValueChanged(*amount, [amount] { return amount->Value(); }, save, FrameKind::Update);
//
// It delivers exactly what the polled form would, in the same checks, but its getter is
// read only at the first check and at checks after `source` changed (notified), so a watch
// whose value stands still costs nothing. The getter must depend on nothing else that
// changes (it may keep state of its own, read at its first check).

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/reactive/ReadOnlyReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/reactive/ValueWatch.h"

namespace engine {

namespace detail {
// Delivers the first value and hands the watch to the current engine's ReactiveModule.
void StartWatch(const std::shared_ptr<ValueWatchBase>& watch, FrameKind kind);
}  // namespace detail

template <class Getter, class Handler>
Subscription ObserveEveryValueChanged(Getter getter, Handler handler, FrameKind kind = FrameKind::Update) {
  using T = std::decay_t<std::invoke_result_t<Getter&>>;
  auto watch = std::make_shared<detail::ValueWatch<T>>(std::function<T()>(std::move(getter)),
                                                       std::function<void(const T&)>(std::move(handler)));
  detail::StartWatch(watch, kind);
  return Subscription(watch);
}

template <class S, class Getter, class Handler>
Subscription ObserveEveryValueChanged(const ReadOnlyReactiveProperty<S>& source, Getter getter, Handler handler,
                                      FrameKind kind = FrameKind::Update) {
  using T = std::decay_t<std::invoke_result_t<Getter&>>;
  auto watch = std::make_shared<detail::ValueWatch<T>>(std::function<T()>(std::move(getter)),
                                                       std::function<void(const T&)>(std::move(handler)), true);
  detail::ValueWatch<T>* raw = watch.get();  // the subscription ends with the watch
  watch->SetSource(source.SubscribeChanges([raw](const S&) { raw->SourceChanged(); }));
  detail::StartWatch(watch, kind);
  return Subscription(watch);
}

}  // namespace engine
