#pragma once
// A viewport over a larger content rectangle, moved by dragging or scrolling.
//
// Rules:
// - content must be a direct child of the viewport (viewport defaults to this object),
//   unscaled relative to it; moving it changes content's anchoredPosition.
// - Only the enabled axes (horizontal, vertical) move.
// - Bounds: content smaller than the view counts as the view's size, placed by its pivot.
//   Clamped never lets content leave the bounds; Elastic lets a drag pull it out with a
//   rubber-band resistance and springs back over about `elasticity` seconds after the
//   drag; Unrestricted has no bounds.
// - Drag: content follows the pointer from where the drag began (one pointer: the one
//   that began it). After the drag, with inertia, content keeps the drag's velocity,
//   slowed by decelerationRate per second (speeds under 1 unit/s stop).
// - Time: unscaled frame time, so scrolling works while the game is paused.
// - normalizedPosition: (0, 0) with the content's lower-left at the view's lower-left,
//   (1, 1) at the upper-right; 0 or 1 when the content fits the view. Setting it moves
//   content at once and stops any movement.
// - onValueChanged(normalizedPosition) is raised whenever it changes: when setting it, and
//   in LateUpdate after drags, scrolls and inertia.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  Vector2 velocity;
  Event<Vector2> onValueChanged;

  bool isDragging() const { return _dragging; }
  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float value);
  void setVerticalNormalizedPosition(float value);
  void StopMovement() { velocity = Vector2::zero(); }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  RectTransform* viewRect() const;
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  // How far content would stand outside the bounds after moving it by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void SetNormalizedAxis(int axis, float value);
  void RaiseIfChanged();

  bool _dragging = false;
  int _dragPointer = 0;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  Vector2 _previousPosition;
  Vector2 _lastNormalized;
  bool _hasLastNormalized = false;
};

}  // namespace engine
