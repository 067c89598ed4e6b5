#pragma once
// Keeps one UI rectangle (connectedRect) on the border of another (anchor), in the
// direction `angle` (degrees clockwise from straight up); the tutorial's pointing arrow
// uses it.
//
// Every frame while both are set (and on Init):
// - lookFromCenter: the direction from the anchor to the screen centre (half the screen
//   size in whole pixels) gives angle = defaultAngle + atan2(x, y) in degrees (0 when the
//   anchor is straight below the centre, growing clockwise).
// - The connected rectangle is placed at the anchor's position plus
//   VectorUtility::GetPointOnRect(anchor's rect, angle), scaled and rotated like the
//   anchor, with z = 0. With rotateConnected its rotation becomes (0, 0, 360 - angle).
// UpdateAngle(newAngle): angle = defaultAngle + newAngle.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace game {

class RectTransformJoint : public engine::Component {
 public:
  RectTransformJoint() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::RectTransform> anchor;
  engine::Ref<engine::RectTransform> connectedRect;
  float angle = 0.0f;
  float defaultAngle = 0.0f;
  bool lookFromCenter = false;
  bool rotateConnected = false;

  void Init() { Place(); }
  void UpdateAngle(float newAngle) { angle = defaultAngle + newAngle; }
  void Update() override { Place(); }

 private:
  void Place();
};

}  // namespace game
