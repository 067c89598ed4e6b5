/*
 * Gathers the scene's lighting into a small value that shades surface colours. Lighting::Current
 * combines the first usable light with the engine's ambient colour, and Apply then works from that
 * copy without searching the scene again.
 */
#include "engine/scene/Light.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Light* Light::main() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (Light* l : engine->FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

RenderSettings& RenderSettings::Of(Engine& engine) {
  if (auto* settings = engine.GetModule<RenderSettings>()) return *settings;
  return *engine.AddModule(std::make_unique<RenderSettings>());
}

RenderSettings& RenderSettings::Current() {
  if (Engine* engine = Engine::Current()) return Of(*engine);
  static thread_local RenderSettings fallback;
  // Reset on each call, so a colour written to the fallback does not last past the next one.
  fallback.ambientLight = DefaultAmbient;
  return fallback;
}

Lighting Lighting::Current() {
  Lighting l;
  Light* sun = Light::main();
  if (!sun) return l;
  l.lit = true;
  l.ambient = RenderSettings::Current().ambientLight;
  l.light = Color(sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity);
  l.toLight = -sun->transform().forward();
  return l;
}

Color Lighting::Apply(const Color& c, const Vector3& normal) const {
  if (!lit) return c;
  const float lambert = std::max(0.0f, Vector3::Dot(normal.Normalized(), toLight));
  // The cap applies to the factor, not the result: ambient 0.45 plus light 2 at lambert 1 gives
  // 2.45, cut to 1.5, so a base of 0.5 becomes 0.75.
  auto channel = [&](float base, float amb, float light) { return base * std::min(1.5f, amb + light * lambert); };
  return Color(channel(c.r, ambient.r, light.r), channel(c.g, ambient.g, light.g), channel(c.b, ambient.b, light.b), c.a);
}

}  // namespace engine
