#pragma once
// A service the container ends: Dispose runs once, from DiContainer::DisposeAll or the
// container's destruction, in reverse binding order.

namespace engine {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine
