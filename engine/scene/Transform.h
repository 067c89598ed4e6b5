#pragma once
// Position, rotation and scale of a game object, local to its parent, and the hierarchy.
// World values compose the parent chain (translation, rotation, axis-wise scale).
// The world is left-handed and y-up: forward is +z, right is +x.
// Children keep their order; the sibling index is the position among the parent's children.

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
  void setLocalPosition(const Vector3& p) { _localPosition = p; }
  Quaternion localRotation() const { return _localRotation; }
  void setLocalRotation(const Quaternion& q) { _localRotation = q; }
  Vector3 localScale() const { return _localScale; }
  void setLocalScale(const Vector3& s) { _localScale = s; }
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

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0, 0, 0};
  Quaternion _localRotation = Quaternion::identity();
  Vector3 _localScale{1, 1, 1};
};

}  // namespace engine
