#pragma once
// Position, rotation and scale of a game object, local to its parent, and the hierarchy.
// World values compose the parent chain (translation, rotation, axis-wise scale).
// The world is left-handed and y-up: forward is +z, right is +x.
// Children keep their order; the sibling index is the position among the parent's children.
//
// Change stamps: every write that can move a transform (a local or world setter, Rotate,
// Translate, LookAt, SetParent) gives it a fresh stamp from its engine, and stamps only
// grow. WorldStamp() is the largest stamp up the chain, so it moves whenever this
// transform's world pose may have moved, and stays the same while nothing placing it was
// written. position(), rotation() and lossyScale() keep their last answer under that stamp;
// a kept answer is the very value the chain gives (same arithmetic, same order).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _gameObject(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_gameObject; }

  // Local pose.
  Vector3 localPosition() const { return _localPosition; }
  void setLocalPosition(const Vector3& p) {
    _localPosition = p;
    Touch();
  }
  Quaternion localRotation() const { return _localRotation; }
  void setLocalRotation(const Quaternion& q) {
    _localRotation = q;
    Touch();
  }
  Vector3 localScale() const { return _localScale; }
  void setLocalScale(const Vector3& s) {
    _localScale = s;
    Touch();
  }
  Vector3 localEulerAngles() const;
  void setLocalEulerAngles(const Vector3& e);

  // World pose.
  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void setEulerAngles(const Vector3& e);
  // Axis-wise product of the scales up the chain.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  void Translate(const Vector3& delta);  // world space
  void Rotate(const Vector3& eulerDegrees);  // local space
  // Turns forward toward `point` with `worldUp` as up.
  void LookAt(const Vector3& point, const Vector3& worldUp = Vector3::up());

  // The largest change stamp of this transform and its parents (see above); walks the chain.
  std::uint64_t WorldStamp() const {
    std::uint64_t s = _stamp;
    for (const Transform* p = _parent; p; p = p->_parent) s = p->_stamp > s ? p->_stamp : s;
    return s;
  }

  // Hierarchy.
  Transform* parent() const { return _parent; }
  Transform& root();
  // Re-parents (nullptr: to the scene root). worldPositionStays keeps the world pose,
  // otherwise the local pose is kept. Refuses a parent that is this or a descendant.
  bool SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  // Direct child with this exact name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

 private:
  friend class GameObject;
  friend class Engine;
  void RemoveChild(Transform* child);
  // Gives this transform a fresh change stamp.
  void Touch();

  static constexpr std::uint64_t kNoStamp = ~std::uint64_t{0};

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0, 0, 0};
  Quaternion _localRotation = Quaternion::identity();
  Vector3 _localScale{1, 1, 1};
  std::uint64_t _stamp = 0;
  // The last world values, each valid under the WorldStamp() it was computed at.
  mutable std::uint64_t _positionStamp = kNoStamp;
  mutable std::uint64_t _rotationStamp = kNoStamp;
  mutable std::uint64_t _scaleStamp = kNoStamp;
  mutable Vector3 _position;
  mutable Quaternion _rotation;
  mutable Vector3 _lossyScale;
};

}  // namespace engine
