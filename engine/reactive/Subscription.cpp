/*
 * Ties a subscription to what should end it: a scene object, whose alive flag the shared state
 * checks before its handler runs, or a list. Handler exceptions are logged here too.
 */
#include "engine/reactive/Subscription.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveModule.h"

namespace engine {

namespace detail {
void ReportSubscriberException(const char* what) {
  Debug::LogError(std::string("Exception in a reactive subscriber: ") + what);
}
}  // namespace detail

Subscription Subscription::AddTo(const Object* owner) const {
  if (!_state) return *this;
  if (!owner) {
    Debug::LogError("Subscription.AddTo: no owner was given; the subscription is disposed");
    _state->Dispose();
    return *this;
  }
  if (!owner->IsAlive()) {
    _state->Dispose();
    return *this;
  }
  _state->SetOwner(owner->GetAliveFlag());
  // The flag alone already keeps the handler from running; tracking adds disposal for a
  // subscription whose source stays quiet.
  if (auto* module = ReactiveModule::Of(Engine::Current())) module->Track(_state);
  return *this;
}

Subscription Subscription::AddTo(CompositeDisposable& list) const {
  list.Add(*this);
  return *this;
}

}  // namespace engine
