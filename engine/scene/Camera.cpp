#include "engine/scene/Camera.h"

#include "engine/core/Engine.h"
#include "engine/scene/CameraView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  Camera* firstActive = nullptr;
  // The engine keeps the usable cameras until the object tree changes: no search, no list.
  for (Camera* camera : engine->ObjectsOfType<Camera>()) {
    if (!camera->enabled()) continue;
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (!firstActive) firstActive = camera;
  }
  return firstActive;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// One projection, written once: a view taken now gives what the camera gives now.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return CameraView(*this).WorldToScreenPoint(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return CameraView(*this).ScreenToWorldPoint(screen); }

}  // namespace engine
