/*
 * Maps each kind of feedback to a single buzz or a pattern and passes it to engine::Vibration,
 * narrowing long durations to int on the way.
 */
#include "game/foundation/vibration/AndroidVibrate.h"

#include <algorithm>
#include <climits>

#include "engine/platform/Vibration.h"

namespace game {

namespace {

// Out-of-range durations stop at the int limits instead of wrapping in the cast.
int Clamp(long ms) { return static_cast<int>(std::clamp<long>(ms, INT_MIN, INT_MAX)); }

}  // namespace

void AndroidVibrate::Play(VibrateType type) {
  switch (type) {
    case VibrateType::Peek: Vibrate(20); break;
    case VibrateType::Pop: Vibrate(40); break;
    // By Android's convention a pattern alternates pause and buzz, so this starts at once, buzzes
    // 30 ms, rests 60 and buzzes 30; -1 means no repeat.
    case VibrateType::Cancelled: Vibrate({0, 30, 60, 30}, -1); break;
    case VibrateType::TryAgain: Vibrate({0, 40, 80, 40}, -1); break;
    case VibrateType::Failed: Vibrate({0, 60, 60, 60, 60, 60}, -1); break;
    case VibrateType::Default:
    default: Vibrate(); break;
  }
}

void AndroidVibrate::Vibrate() { engine::Vibration::Vibrate(); }

void AndroidVibrate::Vibrate(long milliseconds) { engine::Vibration::Vibrate(Clamp(milliseconds)); }

void AndroidVibrate::Vibrate(const std::vector<long>& pattern, int repeat) {
  std::vector<int> ms;
  ms.reserve(pattern.size());
  for (long p : pattern) ms.push_back(Clamp(p));
  engine::Vibration::Vibrate(ms, repeat);
}

void AndroidVibrate::Cancel() { engine::Vibration::Cancel(); }

bool AndroidVibrate::HasVibrator() { return engine::Vibration::HasVibrator(); }

}  // namespace game
