#pragma once
// What an object looks like in the world view: one simple shape in its object's space,
// shaded by a flat colour. There is no art; units, walls, projectiles, ropes and effects
// carry a Visual so the desktop window and screenshots can show them.
//
// Shapes: Box (size), Sphere (radius), Capsule (radius, height, upright), Line (from the
// object to `lineEnd` in world space, `radius` as half the width). Disabled visuals and
// visuals of inactive objects are not drawn (flickering turns `enabled` on and off).

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Visual : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule, Line };
  Shape shape = Shape::Box;
  Color color = Color::white();
  Vector3 center{0, 0, 0};   // local offset
  Vector3 size{1, 1, 1};     // Box
  float radius = 0.5f;       // Sphere, Capsule, Line half-width
  float height = 2.0f;       // Capsule, full height
  Vector3 lineEnd{0, 0, 0};  // Line, world space
  int sortingOrder = 0;      // higher draws later (on top)

  Visual() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
};

}  // namespace engine
