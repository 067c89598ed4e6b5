/*
 * Enlarges the drag threshold in proportion to screen density and never lowers it: 10 pixels
 * become 20 at 320 dpi but stay 10 at 120.
 */
#include "game/foundation/screens/DragThresholdUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/EventSystem.h"

namespace game {

int DragThresholdUtil::ScaledThreshold(int current, float dpi) {
  const double scaled = static_cast<double>(current) * dpi / 160.0;
  // An unknown or absurd density leaves the threshold as it is.
  if (!std::isfinite(scaled) || scaled <= current) return current;
  // Checked before the cast, because converting an out-of-range double to int is undefined.
  if (scaled >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return std::max(current, static_cast<int>(scaled));
}

void DragThresholdUtil::Start() {
  engine::EventSystem* events = engine::EventSystem::current();
  if (isUsed || !events) return;
  isUsed = true;
  events->setPixelDragThreshold(ScaledThreshold(events->pixelDragThreshold(), screenDpi));
}

}  // namespace game
