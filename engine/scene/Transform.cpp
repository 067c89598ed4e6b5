/*
 * Keeps a transform's local pose as the stored truth and derives world values by walking the
 * parent links. World setters convert their argument into the parent's space and store a local
 * value, so a later move of a parent carries the children along without writing to them. Every
 * such write ends in Touch, which is what makes the kept world values of this transform and of
 * those below it go stale. Re-parenting changes the links on both sides, then repairs the local
 * pose if the world pose must stay, and last tells the game object.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A zero scale has no inverse. Giving 0 keeps infinities and NaN from a division by zero out of
// the pose, and the flattened axis maps to 0.
float SafeInverse(float v) { return v == 0 ? 0 : 1.0f / v; }
}  // namespace

void Transform::Touch() { _stamp = _gameObject->engine().NextPoseStamp(); }

Vector3 Transform::localEulerAngles() const { return _localRotation.eulerAngles(); }
void Transform::setLocalEulerAngles(const Vector3& e) {
  _localRotation = Quaternion::Euler(e.x, e.y, e.z);
  Touch();
}

Vector3 Transform::position() const {
  if (!_parent) return _localPosition;
  const std::uint64_t stamp = WorldStamp();
  // A write to a parent raises the chain's largest stamp, so the comparison also catches moves
  // made above this transform.
  if (stamp != _positionStamp) {
    _position = _parent->TransformPoint(_localPosition);
    _positionStamp = stamp;
  }
  return _position;
}

void Transform::setPosition(const Vector3& p) {
  // Where the parent chain has a zero scale on an axis, the local value becomes 0 there and the
  // asked world position is not reached.
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  Touch();
}

Quaternion Transform::rotation() const {
  if (!_parent) return _localRotation;
  const std::uint64_t stamp = WorldStamp();
  if (stamp != _rotationStamp) {
    _rotation = _parent->rotation() * _localRotation;
    _rotationStamp = stamp;
  }
  return _rotation;
}

void Transform::setRotation(const Quaternion& q) {
  // Solves parent * local = q for local, so the inverse has to stand on the left.
  _localRotation = _parent ? Quaternion::Inverse(_parent->rotation()) * q : q;
  Touch();
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e.x, e.y, e.z)); }

Vector3 Transform::lossyScale() const {
  if (!_parent) return _localScale;
  const std::uint64_t stamp = WorldStamp();
  if (stamp != _scaleStamp) {
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
    _lossyScale = s;
    _scaleStamp = stamp;
  }
  return _lossyScale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  setPosition(p);
  setRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then translate: with scale 2, no rotation and position (5,0,0), the point
  // (1,0,0) becomes (7,0,0) in the parent's space.
  Vector3 q = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
  return _parent ? _parent->TransformPoint(q) : q;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes the outermost parent first, then this transform's translation, rotation and scale, the
  // reverse order of TransformPoint.
  Vector3 q = _parent ? _parent->InverseTransformPoint(world) : world;
  Vector3 r = Quaternion::Inverse(_localRotation) * (q - _localPosition);
  return Vector3(r.x * SafeInverse(_localScale.x), r.y * SafeInverse(_localScale.y), r.z * SafeInverse(_localScale.z));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta) { setPosition(position() + delta); }
void Transform::Rotate(const Vector3& e) {
  // Multiplying on the right turns about the transform's own axes; on the left it would turn about
  // the parent's.
  _localRotation = _localRotation * Quaternion::Euler(e.x, e.y, e.z);
  Touch();
}

void Transform::LookAt(const Vector3& point, const Vector3& worldUp) {
  Vector3 dir = point - position();
  // A target within about 0.000001 units gives no usable direction, so the rotation is left as it
  // is.
  if (dir.SqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return true;
  // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would make
  // the loops up the chain endless.
  if (newParent && newParent->IsChildOf(*this)) {
    Debug::LogError("SetParent: cannot parent " + _gameObject->name() + " under itself or its child");
    return false;
  }
  // World values and the active state must be read before the links change, as they depend on the
  // old parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  bool wasActive = _gameObject->activeInHierarchy();
  if (_parent) _parent->RemoveChild(this);
  _parent = newParent;
  // The new chain could have the same largest stamp as the old one; a fresh stamp keeps old world
  // values from passing as current.
  Touch();
  if (_parent) _parent->_children.push_back(this);
  _gameObject->engine().TreeChanged();
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vector3 ps = _parent ? _parent->lossyScale() : Vector3(1, 1, 1);
    // Divides out the new parent's scale per axis: world scale 2 under a parent of scale 4 gives
    // local 0.5. The field is written directly, hence the Touch after it.
    _localScale = Vector3(ws.x * SafeInverse(ps.x), ws.y * SafeInverse(ps.y), ws.z * SafeInverse(ps.z));
    Touch();
  }
  _gameObject->OnParentChanged(wasActive);
  return true;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : _children)
    if (c->_gameObject->name() == name) return c;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& v = _parent->_children;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& v = _parent->_children;
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return;
  v.erase(it);
  // Clamped after the removal, so the index means the final place: with three children, 5 becomes
  // 2, the last.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
  _gameObject->engine().TreeChanged();
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

void Transform::DetachChildren() {
  // SetParent removes each child from _children, so the loop has to run over a copy.
  auto copy = _children;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) { std::erase(_children, child); }

}  // namespace engine
