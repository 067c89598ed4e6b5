/*
 * Shake draws the signs and starts a routine; the routine reads the curves and writes the local
 * position each frame. Overlapping routines write the same position rather than adding up, and
 * _running counts them.
 */
#include "game/units/CamShake.h"

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/utility/GameRandom.h"

namespace game {

void CamShake::Shake(float intensity) {
  if (!gameObject().activeInHierarchy() || time <= 0) return;
  engine::RandomSource& random = GameRandom();
  // Drawn even with randomize off, so a shake advances the shared random source by three draws
  // either way.
  const float sx = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  const float sy = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  const float sz = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  StartCoroutine(ShakeRoutine(this, intensity * multiplier, randomize ? sx : 1, randomize ? sy : 1, randomize ? sz : 1));
}

engine::Routine CamShake::ShakeRoutine(CamShake* self, float intensity, float sx, float sy, float sz) {
  struct Count {  // also when the routine is stopped
    int& n;
    explicit Count(int& n) : n(n) { ++n; }
    ~Count() { --n; }
  } count(self->_running);
  float t = 0;
  while (t < self->time) {
    self->transform().setLocalPosition({self->camShakeX.Evaluate(t) * intensity * sx,
                                        self->camShakeY.Evaluate(t) * intensity * sy,
                                        self->camShakeZ.Evaluate(t) * intensity * sz});
    // With time 0.5, t grows by 2 a second and reaches 0.5 after 0.25 s.
    t += engine::Time::deltaTime() / self->time;
    co_await engine::NextFrame{};
  }
  self->transform().setLocalPosition({});
}

}  // namespace game
