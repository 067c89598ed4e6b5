#pragma once
// The write side of an integer store; the arithmetic is IntResourceStorage's.

#include "game/meta/ResourceId.h"

namespace game {

template <class T>
class IResourceOperations {
 public:
  virtual ~IResourceOperations() = default;

  virtual void TryInitialize(const ResourceId& id, T amount) = 0;
  virtual void Receive(const ResourceId& id, T amount) = 0;
  virtual void Set(const ResourceId& id, T amount) = 0;
  virtual void SetLimit(const ResourceId& id, T amount) = 0;
  virtual bool TrySpend(const ResourceId& id, T amount) = 0;
  virtual void Spend(const ResourceId& id, T amount) = 0;
};

}  // namespace game
