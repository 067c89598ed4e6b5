#pragma once
// Helpers over scene objects and the sibling order of transforms.
//
// - InitComponent<T>(host, field): `field` when it is set, else the T on the host's object.
//   InitComponentInChild<T> searches the host's object and then its active children.
// - UpOnHierarchy: last sibling (drawn on top); DownOnHierarchy: first sibling.
// - UnderTargetOnHierarchy(t, target): to the target's sibling index minus one, never
//   below 0.
// - Clear(t): destroys the objects of all children of t, last child first (deferred to the
//   end of the frame, as every Destroy), and returns t.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

struct SceneObjectsUtility {
  template <class T>
  static T* InitComponent(const engine::Component* host, T* field) {
    if (field || !host) return field;
    return host->gameObject().GetComponent<T>();
  }
  template <class T>
  static T* InitComponent(const engine::Component* host, const engine::Ref<T>& field) {
    return InitComponent<T>(host, field.Get());
  }
  template <class T>
  static T* InitComponentInChild(const engine::Component* host, T* field) {
    if (field || !host) return field;
    return host->gameObject().GetComponentInChildren<T>();
  }
  template <class T>
  static T* InitComponentInChild(const engine::Component* host, const engine::Ref<T>& field) {
    return InitComponentInChild<T>(host, field.Get());
  }

  static void UpOnHierarchy(engine::Transform& t) { t.SetAsLastSibling(); }
  static void DownOnHierarchy(engine::Transform& t) { t.SetAsFirstSibling(); }
  static void UnderTargetOnHierarchy(engine::Transform& t, const engine::Transform& target);
  static engine::Transform& Clear(engine::Transform& t);
};

}  // namespace game
