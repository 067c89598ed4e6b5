#pragma once
// The geometry of the hero's last web throw, kept on the hero for drawing in an editor view:
// nothing in the game reads it. Every unit that can throw carries one (the throw adds it when
// it is missing) and every throw writes it.
// - radius (3) and the colours: how it is drawn; radius becomes the throw's orbit radius.
// - throwPosition: where the release points from (the orbit's point opposite the landing);
//   targetDirection, throwedObjectDirection: from the spin's centre to the landing point and
//   to the thrown object, on the floor plane; rotateAngle, rotateToThrowAngle: the degrees of
//   the aimed spin and of the turn into the throw.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

class WebThrowDrawer : public engine::Component {
 public:
  float radius = 3;
  engine::Color baseColor = engine::Color::green();
  engine::Color startThrowColor = engine::Color::blue();
  engine::Color endThrowColor = engine::Color::red();

  engine::Vector3 throwPosition;
  engine::Vector3 targetDirection;
  engine::Vector3 throwedObjectDirection;
  float rotateAngle = 0;
  float rotateToThrowAngle = 0;
};

}  // namespace game
