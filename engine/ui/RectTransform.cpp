/*
 * Keeps a node's anchors, pivot, size and anchored position, and derives its Transform's local
 * position from them. Setters first adopt any position written straight to the Transform, then
 * mark the layout dirty where needed, store the value and refresh the node, or its subtree if the
 * size may have changed. Sizes and parent lookups are cached against the engine's tree version.
 * World and screen queries refresh the chain of ancestors first, so they work from current
 * positions.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TransformChain.h"

namespace engine {

namespace {
// Smallest upright rectangle around the four points, which need not be upright themselves once a
// node is rotated.
Rect Bounds(const std::array<Vector2, 4>& p) {
  Vector2 lo = p[0], hi = p[0];
  for (const Vector2& v : p) {
    lo = Vector2::Min(lo, v);
    hi = Vector2::Max(hi, v);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}
}  // namespace

RectTransform* RectTransform::Create(const std::string& name, RectTransform* parent, bool active) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  GameObject* obj = engine->CreateGameObject(name, active, parent ? &parent->transform() : nullptr);
  return obj->AddComponent<RectTransform>();
}

void RectTransform::UiComponentChanged(const GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) rt->NoteChanged();
}

// Records the node in the shared flags. Once the list holds kMaxChanged entries, the walk flag is
// set instead, which keeps the list bounded. Without flags there is nowhere to record, so nothing
// happens.
void RectTransform::NoteChanged() {
  if (!_flags) return;
  if (_flags->changed.size() < LayoutFlags::kMaxChanged)
    _flags->changed.emplace_back(this);
  else
    _flags->walk = true;
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return Vector2::zero();
  Rect p = parent->rect();
  // The pivot picks a point between the two anchors. In a parent spanning x -100 to 100, anchors
  // 0.25 and 0.75 with pivot 0 give fraction 0.25, so the reference is -100 + 50 = -50.
  Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
  return p.position() + Vector2::Scale(p.size(), anchor);
}

// Detects a position written to the Transform from outside by comparing it with the last one
// written here, and converts it to an anchored position. With a reference of -50, an outside x of
// 20 becomes 70.
void RectTransform::Adopt() const {
  if (!_hasWritten) return;
  Vector3 now = transform().localPosition();
  if (now == _written) return;
  // Without a parent rectangle there is nothing to be anchored to, so tracking stops until a later
  // Refresh finds one.
  if (!parentRect()) {
    _hasWritten = false;
    return;
  }
  // The position written from outside is where the node is now, under its current parent.
  _anchoredPosition = Vector2(now.x, now.y) - AnchorReference();
  _written = now;
}

Vector2 RectTransform::anchoredPosition() const {
  Adopt();
  return _anchoredPosition;
}

void RectTransform::Changed(bool sizeChanged) {
  // Children are anchored to this rectangle, so a new size or pivot moves them too. A plain move
  // leaves their local positions valid.
  if (sizeChanged)
    RefreshSubtree();
  else
    Refresh();
}

void RectTransform::setAnchorMin(Vector2 v) {
  // This has to come before the new value is stored: an outside position must be converted with
  // the anchors it was written under, not with the new ones.
  Adopt();
  SizeValuesSet();
  if (_anchorMin != v) MarkLayoutDirty();
  _anchorMin = v;
  Changed(true);
}
void RectTransform::setAnchorMax(Vector2 v) {
  Adopt();
  SizeValuesSet();
  if (_anchorMax != v) MarkLayoutDirty();
  _anchorMax = v;
  Changed(true);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Adopt();
  SizeValuesSet();
  if (_anchorMin != min || _anchorMax != max) MarkLayoutDirty();
  _anchorMin = min;
  _anchorMax = max;
  Changed(true);
}
void RectTransform::setPivot(Vector2 v) {
  Adopt();
  if (_pivot != v) MarkLayoutDirty();
  _pivot = v;
  Changed(true);
}
void RectTransform::setAnchoredPosition(Vector2 v) {
  Adopt();
  // A move by itself asks for a layout only when _placedByGroup is set; otherwise writing the
  // Transform is enough.
  if (_placedByGroup && _anchoredPosition != v) MarkLayoutDirty();
  _anchoredPosition = v;
  Changed(false);
}
void RectTransform::setSizeDelta(Vector2 v) {
  Adopt();
  SizeValuesSet();
  if (_sizeDelta != v) MarkLayoutDirty();
  _sizeDelta = v;
  Changed(true);
}

// With sizeDelta 100, pivot 0.5 and anchored position 0, the offsets are -50 and 50.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::setOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Adopt();
  if (offset != Vector2::zero()) MarkLayoutDirty();
  SizeValuesSet();
  // Size and position change together so that the opposite corner stays put. From those same
  // values, moving offsetMin from -50 to -40 gives sizeDelta 90 and anchored position 5, and
  // offsetMax is still 5 + 45 = 50.
  _sizeDelta -= offset;
  _anchoredPosition += Vector2::Scale(offset, Vector2::one() - _pivot);
  Changed(true);
}

void RectTransform::setOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Adopt();
  if (offset != Vector2::zero()) MarkLayoutDirty();
  SizeValuesSet();
  _sizeDelta += offset;
  // Weighted by the pivot, where setOffsetMin uses its complement, because here the lower-left
  // corner is the one that stays.
  _anchoredPosition += Vector2::Scale(offset, _pivot);
  Changed(true);
}

void RectTransform::StretchToParent() {
  Adopt();
  SizeValuesSet();
  if (_anchorMin != Vector2::zero() || _anchorMax != Vector2::one() || _sizeDelta != Vector2::zero() ||
      (_placedByGroup && _anchoredPosition != Vector2::zero()))
    MarkLayoutDirty();
  _anchorMin = Vector2::zero();
  _anchorMax = Vector2::one();
  _sizeDelta = Vector2::zero();
  _anchoredPosition = Vector2::zero();
  Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  RectTransform* parent = parentRect();
  float parentSize = parent ? parent->rect().size()[i] : 0.0f;
  Adopt();
  // The anchors already supply part of the size: in a parent 400 wide, anchors 0.25 and 0.75 give
  // 200, so a size of 300 needs a delta of 100. Without a parent the delta is the full size.
  const float delta = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
  if (_sizeDelta[i] != delta) MarkLayoutDirty();
  SizeValuesSet();
  _sizeDelta[i] = delta;
  Changed(true);
}

RectTransform* RectTransform::parentRect() const {
  // Every re-parent and every component made or destroyed changes the tree version, so the
  // parent's RectTransform found once holds until then.
  const std::uint64_t version = gameObject().engine().TreeVersion();
  if (_parentRectKept && _parentRectVersion == version) return _parentRect;
  Transform* p = transform().parent();
  _parentRect = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  _parentRectVersion = version;
  _parentRectKept = true;
  return _parentRect;
}

Vector2 RectTransform::LaidOutSize() const {
  const std::uint64_t version = gameObject().engine().TreeVersion();
  // A kept size holds while both the tree version and the flags' sizes count are unchanged.
  if (_sizeKept && _sizeVersion == version && _sizeEpoch == _flags->sizes) return _size;
  RectTransform* parent = parentRect();
  Vector2 parentSize = parent ? parent->LaidOutSize() : Vector2::zero();
  _size = Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
  // A chain whose nodes do not all share one set of flags (not walked yet, or under more than
  // one canvas's walk) has no single epoch telling of its changes: worked out at every call.
  _sizeKept = _flags && (!parent || (parent->_sizeKept && parent->_flags == _flags));
  if (_sizeKept) {
    _sizeVersion = version;
    _sizeEpoch = _flags->sizes;
  }
  return _size;
}

Rect RectTransform::rect() const {
  const Vector2 size = LaidOutSize();
  // The origin of the local rectangle is the pivot: size 100 x 40 with pivot (0.5, 0) starts at
  // (-50, 0).
  return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::LayoutLocalPosition() const {
  // A node with no parent rectangle has no anchors to apply, so its Transform's position stands as
  // it is.
  if (!parentRect()) return Vector2(transform().localPosition());
  Vector2 anchored = anchoredPosition();  // adopts outside writes first
  return AnchorReference() + anchored;
}

void RectTransform::Refresh() {
  if (!parentRect()) {
    _hasWritten = false;
    return;
  }
  Vector2 p = LayoutLocalPosition();  // adopts outside writes first
  Vector3 now = transform().localPosition();
  // Anchoring decides x and y only; the depth already on the Transform is kept.
  Vector3 target(p.x, p.y, now.z);
  if (target != now) transform().setLocalPosition(target);
  // Remembered even when no write was needed, since Adopt compares against it to notice outside
  // writes.
  _written = target;
  _hasWritten = true;
}

void RectTransform::RefreshSubtree() {
  Refresh();
  // The descent stops at a child without a RectTransform; nodes below such a child are not
  // refreshed here.
  for (Transform* child : transform().children())
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->RefreshSubtree();
}

// The top of the chain first (its root canvas placed), then each node down to this one.
void RectTransform::RefreshChain() {
  if (RectTransform* parent = parentRect())
    parent->RefreshChain();
  else if (auto* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas())
    c->PlaceRoot();
  Refresh();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  RefreshChain();
  auto corners = GetLocalCorners();
  const TransformChain chain(transform());
  for (Vector3& c : corners) c = chain.complete() ? chain.TransformPoint(c) : transform().TransformPoint(c);
  return corners;
}

Vector3 RectTransform::position() {
  RefreshChain();
  return transform().position();
}

void RectTransform::setPosition(const Vector3& world) {
  // The ancestors are placed first, because turning a world position into a local one depends on
  // where they are. Adopt then converts the result at once, so the next Refresh does not move the
  // node back.
  RefreshChain();
  transform().setPosition(world);
  Adopt();
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas() : nullptr;
}

Rect RectTransform::screenRect() {
  Canvas* root = rootCanvas();
  const Camera* cam = root ? root->eventCamera() : nullptr;
  auto corners = GetWorldCorners();
  std::array<Vector2, 4> points;
  for (int i = 0; i < 4; ++i) points[i] = RectTransformUtility::WorldToScreenPoint(cam, corners[i]);
  return Bounds(points);
}

Rect RectTransform::canvasRect() {
  auto corners = GetWorldCorners();
  Canvas* root = rootCanvas();
  RectTransform* top = this;
  if (root) {
    top = root->rectTransform();
  } else {
    while (RectTransform* p = top->parentRect()) top = p;
  }
  Rect topRect = top->rect();
  std::array<Vector2, 4> points;
  for (int i = 0; i < 4; ++i) {
    Vector3 local = top->transform().InverseTransformPoint(corners[i]);
    // Subtracting the rectangle's minimum measures from its lower-left corner, whatever its pivot:
    // local x -300 in a rectangle starting at -400 gives 100.
    points[i] = Vector2(local.x - topRect.x, local.y - topRect.y);
  }
  return Bounds(points);
}

}  // namespace engine
