#pragma once
// A node's transform and its ancestors (the node first), for world points and poses worked
// out in one go, as the UI's pointer tests and rectangles need them many times a frame.
// UI nodes are mostly unrotated and unscaled: a step that rotates by the identity or scales by
// one gives back its input exactly, so it is skipped, and the results are the very numbers
// Transform's own TransformPoint(), position(), rotation() and InverseTransformPoint() give.
// Past kMax nodes the chain is not complete, and callers use Transform's functions.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

class TransformChain {
 public:
  static constexpr int kMax = 32;

  explicit TransformChain(const Transform& t) {
    for (const Transform* n = &t; n; n = n->parent()) {
      if (_size == kMax) {
        _complete = false;
        return;
      }
      _nodes[_size++] = n;
    }
  }
  bool complete() const { return _complete; }

  // The node's local point in the world.
  Vector3 TransformPoint(Vector3 p) const { return ToWorld(p, 0); }
  Vector3 Position() const { return ToWorld(_nodes[0]->localPosition(), 1); }
  Quaternion Rotation() const {
    Quaternion q = _nodes[_size - 1]->localRotation();
    for (int i = _size - 2; i >= 0; --i) {
      const Quaternion local = _nodes[i]->localRotation();
      if (IsIdentity(local)) continue;
      q = IsIdentity(q) ? local : q * local;
    }
    return q;
  }
  // A world point in the node's local space.
  Vector3 InversePoint(Vector3 q) const {
    for (int i = _size - 1; i >= 0; --i) {
      const Transform& a = *_nodes[i];
      q = q - a.localPosition();
      const Quaternion r = a.localRotation();
      if (!IsIdentity(r)) q = Quaternion::Inverse(r) * q;
      const Vector3 s = a.localScale();
      if (!IsOne(s)) q = Vector3(q.x * SafeInverse(s.x), q.y * SafeInverse(s.y), q.z * SafeInverse(s.z));
    }
    return q;
  }

  // The tests and the inverse each step uses.
  static bool IsIdentity(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1; }
  static bool IsOne(const Vector3& s) { return s.x == 1 && s.y == 1 && s.z == 1; }
  static float SafeInverse(float v) { return v == 0 ? 0 : 1.0f / v; }

 private:

  // `p` in the space of node `from`, carried up through it and every node above.
  Vector3 ToWorld(Vector3 p, int from) const {
    for (int i = from; i < _size; ++i) {
      const Transform& a = *_nodes[i];
      const Vector3 s = a.localScale();
      if (!IsOne(s)) p = Vector3::Scale(s, p);
      const Quaternion r = a.localRotation();
      if (!IsIdentity(r)) p = r * p;
      p = p + a.localPosition();
    }
    return p;
  }

  const Transform* _nodes[kMax];
  int _size = 0;
  bool _complete = true;
};

}  // namespace engine
