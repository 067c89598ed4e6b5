/*
 * Turns each kind of tween into a getter, a setter and an end value, and hands them to Make, which
 * builds the Tweener, binds it to its owner and registers it with the engine's TweenManager. No
 * value is read or written here: the getter runs when the tween starts and the setter on its
 * steps. The transform lambdas hold a raw Transform pointer, which relies on the link to the game
 * object: Tweener checks its links before it calls either function.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {

namespace {

long long DurationUs(float seconds) {
  // Written as a negated >= because comparisons with NaN are false, so NaN lands here along with
  // negatives. 0.25 passes and becomes 250000 microseconds; -1 becomes 0.
  if (!(seconds >= 0.0f)) {
    Debug::LogWarning("Tween: a negative or missing duration reads as 0");
    return 0;
  }
  return TweenSecondsToUs(seconds);
}

// T is named explicitly at each call, since a lambda cannot be deduced as a std::function.
// `prepare` is optional and only rotations pass one.
template <class T>
Tween Make(Object* owner, std::function<T()> getter, std::function<void(T)> setter, const T& endValue, float duration,
           typename Tweener<T>::Prepare prepare = nullptr) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("Tween: no engine is running; the tween was not made");
    return {};
  }
  if (!getter || !setter) {
    Debug::LogError("Tween: a value tween needs a getter and a setter; the tween was not made");
    return {};
  }
  auto core = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue, DurationUs(duration));
  if (prepare) core->SetPrepare(std::move(prepare));
  // Bound before it is registered, so the manager never holds it without its link.
  core->AddLink(owner);
  // The manager stores its own shared pointer, so the tween plays on even if the caller discards
  // the returned handle.
  TweenManager::Of(*engine).Add(core);
  return Tween(std::move(core));
}

// Axis 0, 1, 2 of the world (local == false) or local position.
Tween MoveAxis(Transform& transform, int axis, bool local, float endValue, float duration) {
  Transform* t = &transform;
  return Make<float>(
      &transform.gameObject(), [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; },
      [t, axis, local](float value) {
        // The position is read again on each step so the other two axes keep what was last written
        // to them. With the object at (1, 2, 3), MoveX to 5 ends at (5, 2, 3); if a MoveY has
        // meanwhile brought y to 7, the 7 stays.
        Vector3 p = local ? t->localPosition() : t->position();
        p[axis] = value;
        if (local) {
          t->setLocalPosition(p);
        } else {
          t->setPosition(p);
        }
      },
      endValue, duration);
}

// Writes all three axes from the values captured at the start, so a one-axis move running on the
// same transform is overwritten, or overwrites this one, depending on which steps later in the
// frame.
Tween MoveAll(Transform& transform, bool local, const Vector3& endValue, float duration) {
  Transform* t = &transform;
  return Make<Vector3>(
      &transform.gameObject(), [t, local] { return local ? t->localPosition() : t->position(); },
      [t, local](Vector3 value) {
        if (local) {
          t->setLocalPosition(value);
        } else {
          t->setPosition(value);
        }
      },
      endValue, duration);
}

// Angles are interpolated from the Euler values captured at the start and are not read back
// between steps, so another Euler form of the same rotation cannot make the tween jump.
Tween RotateEuler(Transform& transform, bool local, const Vector3& endValue, float duration) {
  Transform* t = &transform;
  return Make<Vector3>(
      &transform.gameObject(), [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
      [t, local](Vector3 value) {
        if (local) {
          t->setLocalEulerAngles(value);
        } else {
          t->setEulerAngles(value);
        }
      },
      endValue, duration,
      [](const Vector3& start, Vector3& end) {
        // Moves the end to the equivalent angle nearest the start. From 350 to 10 the difference
        // is 20, so the end becomes 370 and the tween turns 20 degrees forward instead of 340
        // back. Tweener skips this for relative tweens, which is why those can turn more than half
        // a circle.
        for (int axis = 0; axis < 3; ++axis) end[axis] = start[axis] + Mathf::DeltaAngle(start[axis], end[axis]);
      });
}

}  // namespace

Tween Tweens::MoveX(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 0, false, endValue, duration);
}
Tween Tweens::MoveY(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 1, false, endValue, duration);
}
Tween Tweens::MoveZ(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 2, false, endValue, duration);
}
Tween Tweens::Move(Transform& transform, const Vector3& endValue, float duration) {
  return MoveAll(transform, false, endValue, duration);
}
// Under an unrotated, unscaled parent at x = 10, LocalMoveX to 2 ends at world x = 12, while MoveX
// to 2 ends at world x = 2.
Tween Tweens::LocalMoveX(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 0, true, endValue, duration);
}
Tween Tweens::LocalMoveY(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 1, true, endValue, duration);
}
Tween Tweens::LocalMoveZ(Transform& transform, float endValue, float duration) {
  return MoveAxis(transform, 2, true, endValue, duration);
}
Tween Tweens::LocalMove(Transform& transform, const Vector3& endValue, float duration) {
  return MoveAll(transform, true, endValue, duration);
}

Tween Tweens::Scale(Transform& transform, const Vector3& endValue, float duration) {
  Transform* t = &transform;
  return Make<Vector3>(
      &transform.gameObject(), [t] { return t->localScale(); }, [t](Vector3 value) { t->setLocalScale(value); },
      endValue, duration);
}

// Each axis still starts from its own scale: (1, 2, 4) tweened to 2 ends at (2, 2, 2), with y
// unchanged throughout.
Tween Tweens::Scale(Transform& transform, float endValue, float duration) {
  return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween Tweens::Rotate(Transform& transform, const Vector3& endEulerAngles, float duration) {
  return RotateEuler(transform, false, endEulerAngles, duration);
}

Tween Tweens::LocalRotate(Transform& transform, const Vector3& endEulerAngles, float duration) {
  return RotateEuler(transform, true, endEulerAngles, duration);
}

// Only `owner` is watched. Anything else the two functions capture must outlive the tween, or be
// kept alive by the capture itself.
Tween Tweens::To(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
  return Make<float>(owner, std::move(getter), std::move(setter), endValue, duration);
}

// `endValue` need only live for the call, as Tweener keeps a copy.
Tween Tweens::To(Object* owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 const Vector3& endValue, float duration) {
  return Make<Vector3>(owner, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(Object* owner, std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                 float duration) {
  return Make<Color>(owner, std::move(getter), std::move(setter), endValue, duration);
}

// The float getter and setter select the float overload of To. The alpha is passed through
// unclamped, so a setter that needs a range must enforce it.
Tween Tweens::Fade(Object* owner, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                   float duration) {
  return To(owner, std::move(getAlpha), std::move(setAlpha), endAlpha, duration);
}

}  // namespace engine
