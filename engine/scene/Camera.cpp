#include "engine/scene/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kMinDepth = 1e-6f;

float TanHalfFov(float fieldOfView) { return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad); }
}  // namespace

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

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform& t = transform();
  Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  float depth = local.z;
  if (std::fabs(depth) < kMinDepth) depth = kMinDepth;
  float halfHeight = depth * TanHalfFov(fieldOfView);
  float halfWidth = halfHeight * aspect();
  float ndcX = local.x / halfWidth;
  float ndcY = local.y / halfHeight;
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  float halfHeight = screen.z * TanHalfFov(fieldOfView);
  float halfWidth = halfHeight * aspect();
  Vector3 local(ndcX * halfWidth, ndcY * halfHeight, screen.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

}  // namespace engine
