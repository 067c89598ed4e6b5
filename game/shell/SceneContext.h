#pragma once
// The container of one scene: made under the project-wide container when the scene is
// built, filled by the scene's installer, started at once, and ended with the scene's object
// (a scene load that replaces the scene destroys it).

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/scene/Component.h"

namespace game {

class SceneContext : public engine::Component {
 public:
  SceneContext() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  // A sub-container of `parent`, filled by `installer` and started.
  void Install(engine::DiContainer& parent, std::unique_ptr<engine::Installer> installer) {
    _installer = std::move(installer);
    _container = parent.CreateSubContainer();
    if (_installer) _container->Install(*_installer);
    _container->InitializeAll();
  }
  engine::DiContainer* Container() const { return _container.get(); }

  void OnDestroy() override {
    _container.reset();
    _installer.reset();
  }

 private:
  std::unique_ptr<engine::Installer> _installer;
  std::unique_ptr<engine::DiContainer> _container;
};

}  // namespace game
