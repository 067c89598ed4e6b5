#pragma once
// Clips everything below it to its rectangle, for drawing and for pointers alike.
// showMaskGraphic false leaves out the object's own graphic from drawing (it still
// catches pointers). The renderer reads the clip rectangle from Graphic::ClipRect.

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Mask : public Component {
 public:
  Mask() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  // Enabled or disabled: the root canvas finds its tree again and lays it out.
  void OnEnable() override { RectTransform::UiComponentChanged(gameObject()); }
  void OnDisable() override { RectTransform::UiComponentChanged(gameObject()); }

  bool showMaskGraphic = true;
};

}  // namespace engine
