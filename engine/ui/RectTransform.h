#pragma once
// The rectangle of a UI node: anchors, pivot, anchored position and size delta, laid out
// inside the rectangle of the parent's RectTransform. It sits beside the object's Transform
// and keeps the Transform's local position in step with the layout, so the UI lives in the
// ordinary object tree (activation, hooks, destruction, routines) and world conversions
// go through the Transform (rotation and scale included).
//
// Units are canvas units (reference pixels); y grows upward, as on the screen.
// Rules:
// - Size: parentSize * (anchorMax - anchorMin) + sizeDelta, per axis. rect() is that size
//   placed around the pivot: (-pivot * size, size), in the node's own local space.
// - Position: the Transform's local x, y = the parent rect point at
//   anchorMin + (anchorMax - anchorMin) * pivot, plus anchoredPosition. Local z is left
//   as it is.
// - Without a RectTransform parent the node is a root: its size is sizeDelta and its
//   Transform is left alone (a Canvas places its own root, see Canvas.h).
// - Writes to the Transform's local position from outside (tweens, setPosition,
//   Transform::SetParent keeping the world position) are adopted: the next read or
//   refresh turns the written position into anchoredPosition under the current parent, so
//   a widget moved through its Transform stays where it was put. A re-parent that keeps
//   the local position keeps anchoredPosition instead.
// - Setters refresh this node at once, and its descendants when the size changes.
//   Reading a world position refreshes the chain of ancestors first.
// - A setter that changes a value tells the node's root canvas that its layout is out of
//   date (see Canvas.h): always for anchors, pivot and size; for the anchored position
//   only when a layout group of the parent places this node. Writing the value it already
//   has tells nothing.
// - Anchors and pivot are not clamped; a negative size is kept (a renderer draws nothing).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// What a root canvas must do again at its next update (see Canvas.h), shared with the
// nodes its last walk of its tree met.
struct LayoutFlags {
  static constexpr std::size_t kMaxChanged = 16;

  bool layout = true;  // lay the tree out
  bool walk = true;    // find the tree's graphics, groups and masks again (then lay out)
  // Nodes activated or deactivated, or whose UI components were enabled or disabled, since
  // the last walk: a childless node among them is looked at again on its own (the rest of
  // the tree shown unchanged); more than kMaxChanged of them set `walk` instead.
  std::vector<Ref<RectTransform>> changed;
  // Moves whenever the anchors or the size delta of a node sharing these flags change, and
  // when a node's flags are replaced (for both flags): a node's size kept with a value of it
  // holds while the value and the object tree are unchanged.
  std::uint64_t sizes = 0;
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  // Creates an active object with a RectTransform under `parent` (nullptr: a root).
  static RectTransform* Create(const std::string& name, RectTransform* parent = nullptr, bool active = true);

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return _sizeDelta; }
  void setAnchorMin(Vector2 v);
  void setAnchorMax(Vector2 v);
  void setPivot(Vector2 v);
  void setAnchoredPosition(Vector2 v);
  void setSizeDelta(Vector2 v);
  // Both anchors at once (one refresh).
  void SetAnchors(Vector2 min, Vector2 max);

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void setOffsetMin(Vector2 v);
  void setOffsetMax(Vector2 v);

  // Anchors 0..1, no offsets: fills the parent.
  void StretchToParent();
  // Makes the size along one axis `size`, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in the node's local space, around the pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  RectTransform* parentRect() const;
  // Local position in the parent's space that the layout gives (x, y only).
  Vector2 LayoutLocalPosition() const;

  // Corners in order: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners();
  // World position of the pivot (after refreshing the ancestors).
  Vector3 position();
  void setPosition(const Vector3& world);

  // Nearest Canvas on this object or above, and the outermost one.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;
  // Axis-aligned bounds on the screen in pixels (bottom-left origin), through the root
  // canvas's event camera.
  Rect screenRect();
  // Axis-aligned bounds in the root canvas's units, origin at its lower-left corner.
  Rect canvasRect();

  // Writes the layout position into the Transform (after adopting outside writes).
  void Refresh();
  // This node and every RectTransform below it.
  void RefreshSubtree();
  // The root canvas placement, then every ancestor from the top, then this node.
  void RefreshChain();

  // Tells the root canvas this node was last seen under that its layout is out of date
  // (for changes made through public fields of layout components and labels).
  void MarkLayoutDirty() const {
    if (_flags) _flags->layout = true;
  }
  // The same for a UI component of the object enabled or disabled: its root finds the
  // tree's graphics, groups and masks again, then lays out. A node its root has not walked
  // yet needs no telling (the walk that finds it lays out).
  static void UiComponentChanged(const GameObject& object);
  void OnEnable() override { NoteChanged(); }
  void OnDisable() override { NoteChanged(); }
  // Whether a layout group of the parent places this node / whether a size fitter or a
  // parent's layout group reads its size (as of the last walk of the root canvas's tree).
  bool placedByGroup() const { return _placedByGroup; }
  bool sizedByLayout() const { return _sizedByLayout; }

 private:
  Vector2 AnchorReference() const;
  void Adopt() const;
  void Changed(bool sizeChanged);
  // Tells the root canvas of the last walk that this node's part of the tree changed.
  void NoteChanged();
  // The size of rect(): kept while every node up the chain shares this node's flags, until
  // their sizes epoch or the object tree moves.
  Vector2 LaidOutSize() const;
  // The anchors or the size delta were set.
  void SizeValuesSet() {
    if (_flags) ++_flags->sizes;
  }

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  mutable Vector2 _anchoredPosition{0.0f, 0.0f};
  Vector2 _sizeDelta{100.0f, 100.0f};
  mutable Vector3 _written{0.0f, 0.0f, 0.0f};
  mutable bool _hasWritten = false;
  // Set by the root canvas's walk of its tree.
  std::shared_ptr<LayoutFlags> _flags;
  bool _placedByGroup = false;
  bool _sizedByLayout = false;
  bool _walked = false;
  std::uint64_t _walkedParent = 0;  // instance id of the parent's RectTransform at the last walk
  // A pointer test's point in this node's space (Canvas::PointerTest), for the test numbered
  // `test`. `plain`: the node and every node above are unrotated, the top one has no parent,
  // and the node's world position is surely finite (bounds of the scales and positions above).
  struct PointMemo {
    std::uint64_t test = 0;
    bool plain = false;
    int depth = 0;
    Vector2 local;
    double scaleBound = 0, positionBound = 0;
  };
  mutable PointMemo _point;
  mutable Vector2 _size;
  mutable std::uint64_t _sizeEpoch = 0;
  mutable std::uint64_t _sizeVersion = 0;
  mutable bool _sizeKept = false;
  // The parent's RectTransform, kept while the object tree is unchanged.
  mutable RectTransform* _parentRect = nullptr;
  mutable std::uint64_t _parentRectVersion = 0;
  mutable bool _parentRectKept = false;
  friend class Canvas;
};

}  // namespace engine
