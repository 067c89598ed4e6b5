#pragma once
// A group of bindings. DiContainer::Install runs installers in the order given; the order
// matters, since binding can have side effects (stores created and loaded as they are bound).

namespace engine {

class DiContainer;

class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace engine
