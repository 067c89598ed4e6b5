#pragma once
// Clips everything below it to its rectangle, for drawing and for pointers alike.
// showMaskGraphic false leaves out the object's own graphic from drawing (it still
// catches pointers). The renderer reads the clip rectangle from Graphic::ClipRect.

#include "engine/scene/Component.h"

namespace engine {

class Mask : public Component {
 public:
  Mask() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  bool showMaskGraphic = true;
};

}  // namespace engine
