#pragma once
// Scales the UI drag threshold to the screen's density once per run: before its first
// frame, the first DragThresholdUtil sets the event system's threshold to
// max(current, trunc(current x screenDpi / 160)). Later ones (isUsed) change nothing; one
// that finds no event system leaves the job to the next.
// screenDpi is 160 until the platform layer sets the real density.

#include "engine/scene/Component.h"

namespace game {

class DragThresholdUtil : public engine::Component {
 public:
  DragThresholdUtil() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  static inline bool isUsed = false;
  static inline float screenDpi = 160.0f;

  void Start() override;
  // The threshold for `current` pixels at `dpi`.
  static int ScaledThreshold(int current, float dpi);
};

}  // namespace game
