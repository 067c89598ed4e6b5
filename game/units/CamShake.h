#pragma once
// The camera's shake, on the camera object (a child of the follow rig, so the follow and the
// shake never fight over one position).
// Shake(intensity): intensity x multiplier; three random signs (used only with randomize);
// each frame while t < time the object's local position is (camShakeX(t), camShakeY(t),
// camShakeZ(t)) x intensity x signs, and t grows by the frame time / time; then it is zero
// again. A shake therefore lasts time x time seconds. Shakes may overlap (one routine each).

#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class CamShake : public engine::Component {
 public:
  CamShake() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::AnimationCurve camShakeY, camShakeX, camShakeZ;
  float multiplier = 1;
  bool randomize = true;
  float time = 0.5f;

  void Shake(float intensity);
  int RunningShakes() const { return _running; }

 private:
  static engine::Routine ShakeRoutine(CamShake* self, float intensity, float sx, float sy, float sz);

  int _running = 0;
};

}  // namespace game
