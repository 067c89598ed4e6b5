#pragma once
// Lights of the world view. A directional Light shines along its transform's forward with
// `color` x `intensity`; the scene's ambient colour lives in RenderSettings (one per
// engine, reset to its default when a scene replaces the last). Light::main() is the first
// active and enabled light, or nullptr.
//
// How the world view uses them (Lighting): with no light in the scene colours are drawn as
// they are; with one, a surface of colour c facing `normal` shows
//   c x (ambient + light colour x intensity x max(0, normal . direction toward the light)),
// per channel, each factor at most 1.5, alpha unchanged.

#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Engine;

class Light : public Component {
 public:
  Light() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  Color color = Color::white();
  float intensity = 1.0f;

  static Light* main();
};

class RenderSettings : public EngineModule {
 public:
  static constexpr Color DefaultAmbient{0.45f, 0.45f, 0.5f, 1.0f};
  Color ambientLight = DefaultAmbient;

  // The current engine's settings (made on first use); a fallback object without an engine.
  static RenderSettings& Current();
  static RenderSettings& Of(Engine& engine);
  void OnSceneUnloading() override { ambientLight = DefaultAmbient; }
};

struct Lighting {
  bool lit = false;
  Color ambient;
  Color light;
  Vector3 toLight;

  // The lighting of the current scene, taken once per drawn frame.
  static Lighting Current();
  Color Apply(const Color& c, const Vector3& normal) const;
};

}  // namespace engine
