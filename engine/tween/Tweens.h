#pragma once
// Factories for tweens. Each makes a tween that plays at once on the current engine (its
// TweenManager is added on first use) and returns its handle; see Tween.h for the rules.
// Without a current engine, or with a value tween missing its getter or setter, the call
// logs an error and returns an empty handle. A negative or NaN duration reads as 0 (the
// tween jumps to its end in its first step) with a warning.
//
// Transform tweens are bound to the transform's game object. Moves and rotations come in
// world (Move, Rotate) and local (LocalMove, LocalRotate) forms; scale is always local.
// A one-axis move rewrites only that axis, so moves of different axes can run together.
// Rotations tween Euler angles in degrees; an absolute rotation takes the shorter way
// round on each axis, a relative one (SetRelative) turns by exactly the given degrees.

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

struct Tweens {
  static Tween MoveX(Transform& transform, float endValue, float duration);
  static Tween MoveY(Transform& transform, float endValue, float duration);
  static Tween MoveZ(Transform& transform, float endValue, float duration);
  static Tween Move(Transform& transform, const Vector3& endValue, float duration);
  static Tween LocalMoveX(Transform& transform, float endValue, float duration);
  static Tween LocalMoveY(Transform& transform, float endValue, float duration);
  static Tween LocalMoveZ(Transform& transform, float endValue, float duration);
  static Tween LocalMove(Transform& transform, const Vector3& endValue, float duration);

  // Local scale.
  static Tween Scale(Transform& transform, const Vector3& endValue, float duration);
  static Tween Scale(Transform& transform, float endValue, float duration);

  // Euler angles in degrees.
  static Tween Rotate(Transform& transform, const Vector3& endEulerAngles, float duration);
  static Tween LocalRotate(Transform& transform, const Vector3& endEulerAngles, float duration);

  // A value behind a getter and a setter, bound to `owner` (may be null: then it lives until
  // it ends or is killed). The getter is read once, at the tween's start.
  static Tween To(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration);
  static Tween To(Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  const Vector3& endValue, float duration);
  static Tween To(Object* owner, std::function<Color()> getter, std::function<void(Color)> setter,
                  const Color& endValue, float duration);
  // A fade: a float tween of an alpha (a canvas group's, an image colour's, a sound volume).
  static Tween Fade(Object* owner, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                    float duration);
};

}  // namespace engine
