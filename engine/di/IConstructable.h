#pragma once
// A scene component that takes its collaborators from a container (method injection).
// DiContainer::InjectGameObject calls Construct before the component's Awake when the
// object is built inactive: create it with engine.CreateGameObject(name, false), add the
// components, inject, then SetActive(true).

namespace engine {

class DiContainer;

class IConstructable {
 public:
  virtual ~IConstructable() = default;
  virtual void Construct(DiContainer& container) = 0;
};

}  // namespace engine
