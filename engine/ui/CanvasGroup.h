#pragma once
// Alpha and input switches for a whole subtree.
//
// Rules (only active and enabled groups count):
// - Effective alpha of a node: the product of the alphas of the groups on it and its
//   ancestors. Effective interactable and blocksRaycasts: every such group says true.
// - A group with ignoreParentGroups stops the walk up: groups above it do not count.
// - alpha is clamped to [0, 1] (NaN reads as 0).
// - blocksRaycasts false: the subtree is invisible to pointers (they reach what is below).
// - interactable false: the subtree still catches pointers (it blocks what is below) but
//   its widgets do not react: selectables read as disabled, and the event system sends
//   them no pointer-down, click, drag or scroll (see EventSystem.h).

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  CanvasGroup() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  // Enabled or disabled: the root canvas finds its tree again and lays it out.
  void OnEnable() override { RectTransform::UiComponentChanged(gameObject()); }
  void OnDisable() override { RectTransform::UiComponentChanged(gameObject()); }

  float alpha() const { return _alpha; }
  void setAlpha(float value);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static float EffectiveAlpha(const GameObject& obj);
  static bool IsInteractable(const GameObject& obj);
  static bool BlocksRaycasts(const GameObject& obj);

 private:
  float _alpha = 1.0f;
};

}  // namespace engine
