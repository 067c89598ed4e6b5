/*
 * Recomputes the connected rectangle's place from the anchor's current position, rotation and
 * scale on each call, so no offset is stored between frames.
 */
#include "game/foundation/screens/RectTransformJoint.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "game/foundation/utility/VectorUtility.h"

namespace game {

void RectTransformJoint::Place() {
  engine::RectTransform* a = anchor.Get();
  engine::RectTransform* c = connectedRect.Get();
  if (!a || !c) return;
  const engine::Vector3 anchorPos = a->position();
  if (lookFromCenter) {
    const engine::Vector3 center(static_cast<float>(engine::Screen::width() / 2),
                                 static_cast<float>(engine::Screen::height() / 2), 0.0f);
    const engine::Vector3 v = (center - anchorPos).Normalized();
    // x comes first in atan2, so the angle is measured from straight up: an anchor directly left
    // of the centre gives 90 plus defaultAngle. This overwrites a value set by UpdateAngle.
    angle = defaultAngle + std::atan2(v.x, v.y) * engine::Mathf::Rad2Deg;
  }
  const engine::Vector2 point = VectorUtility::GetPointOnRect(a->rect(), angle);
  // The rect is in the anchor's own units; the scale takes it to world units.
  const engine::Vector3 local =
      engine::Vector3::Scale(engine::Vector3(point.x, point.y, 0.0f), a->transform().lossyScale());
  engine::Vector3 pos = anchorPos + a->transform().rotation() * local;
  pos.z = 0.0f;
  c->setPosition(pos);
  // A positive z rotation turns counterclockwise, so the clockwise angle is reversed: 90 becomes
  // 270.
  if (rotateConnected) c->transform().setRotation(engine::Quaternion::Euler(0.0f, 0.0f, 360.0f - angle));
}

}  // namespace game
