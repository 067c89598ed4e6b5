#pragma once
// The read side of an integer store: the registered identifiers and each one's observable
// amount and optional limit.

#include <memory>
#include <optional>

#include "engine/reactive/ReactiveCollection.h"
#include "engine/reactive/ReadOnlyReactiveProperty.h"
#include "game/meta/ResourceId.h"

namespace game {

template <class T>
class IResourceStorage {
 public:
  virtual ~IResourceStorage() = default;

  // The identifiers as callers gave them, in order of registration; additions notify at once.
  virtual const engine::ReactiveCollection<ResourceId>& ResourceTypes() const = 0;
  // The identifier's amount. An unregistered identifier gives a detached value that never
  // changes (and the store says so in the log).
  virtual std::shared_ptr<const engine::ReadOnlyReactiveProperty<T>> GetResourceAmount(const ResourceId& id) = 0;
  // The identifier's limit (no value: no limit), created empty on first use.
  virtual std::shared_ptr<const engine::ReadOnlyReactiveProperty<std::optional<T>>> GetResourceLimit(
      const ResourceId& id) = 0;
};

}  // namespace game
