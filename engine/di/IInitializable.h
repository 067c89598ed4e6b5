#pragma once
// A service the container starts: Initialize runs once, from DiContainer::InitializeAll,
// in binding order.

namespace engine {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace engine
