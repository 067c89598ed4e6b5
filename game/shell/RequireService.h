#pragma once
// For the construction recipes of the game states: the service bound as T (with the id),
// or an exception naming it, which the container logs as the failure to make the state.

#include <stdexcept>
#include <string>

#include "engine/di/BindingId.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeKey.h"

namespace game {

template <class T>
T& RequireService(engine::DiContainer& container, const engine::BindingId& id = {}) {
  T* service = container.Resolve<T>(id);
  if (!service) {
    std::string what = engine::TypeNameOf<T>();
    if (!id.Empty()) what += " (id \"" + id.Text() + "\")";
    throw std::runtime_error(what + " is not bound");
  }
  return *service;
}

}  // namespace game
