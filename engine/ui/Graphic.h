#pragma once
// Base of everything the UI draws: a coloured rectangle of its RectTransform.
//
// Rules:
// - The drawn colour is color x tint (channel-wise), its alpha then multiplied by the
//   canvas-group alpha. `tint` belongs to the selectable transitions (Selectable.h);
//   game code sets `color`.
// - Drawn when active and enabled, under an enabled canvas, with a drawn alpha above 0.
//   Disabling the component hides it without deactivating the object.
// - A pointer hits the graphic when raycastTarget is set, the point lies inside its
//   rectangle and inside the rectangle of every active Mask above it (its own included).
//   Alpha does not matter: an invisible graphic still catches pointers.
// - A graphic adds the RectTransform it needs in its Awake when the object has none
//   (objects built inactive should get theirs up front: RectTransform::Create).

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
class Canvas;

class Graphic : public Component {
 public:
  Graphic() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  void Awake() override;
  // Enabled or disabled: the root canvas finds its tree again and lays it out.
  void OnEnable() override { RectTransform::UiComponentChanged(gameObject()); }
  void OnDisable() override { RectTransform::UiComponentChanged(gameObject()); }

  Color color = Color::white();
  Color tint = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // color x tint with the canvas-group alpha applied.
  Color drawnColor() const;
  bool IsDrawn() const;
  // Whether a pointer at `screenPoint` hits this graphic (ignores raycastTarget and groups).
  bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
  // Intersection of the screen rectangles of every active Mask above (own object
  // included); false when no mask clips this graphic.
  bool ClipRect(Rect& out) const;
};

}  // namespace engine
