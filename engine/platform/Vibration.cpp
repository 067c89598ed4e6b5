/*
 * Appends accepted requests to one process-wide list instead of driving a motor. Lengths are
 * checked before recording, so a refused request leaves no entry; Cancel adds an entry of its own
 * and removes none.
 */
#include "engine/platform/Vibration.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr std::size_t kMaxRequests = 1024;

std::vector<VibrationRequest>& Recorded() {
  static std::vector<VibrationRequest> requests;
  return requests;
}

void Record(VibrationRequest r) {
  auto& all = Recorded();
  // Dropping the older half in one go keeps the erase rare: at 1024 entries the oldest 512 go, and
  // the push below leaves 513.
  if (all.size() >= kMaxRequests) all.erase(all.begin(), all.begin() + kMaxRequests / 2);  // long runs
  all.push_back(std::move(r));
}
}  // namespace

void Vibration::Vibrate(int durationMs) {
  if (durationMs < 0) {
    Debug::LogWarning("Vibration: a length below 0 (" + std::to_string(durationMs) + " ms) is ignored");
    return;
  }
  VibrationRequest r;
  r.durationMs = durationMs;
  Record(std::move(r));
}

void Vibration::Vibrate(const std::vector<int>& pattern, int repeat) {
  if (std::any_of(pattern.begin(), pattern.end(), [](int ms) { return ms < 0; })) {
    Debug::LogWarning("Vibration: a pattern with a length below 0 is ignored");
    return;
  }
  VibrationRequest r;
  r.kind = VibrationRequest::Kind::Pattern;
  r.pattern = pattern;
  // An index outside the pattern becomes -1 (play once): with 4 entries, 3 is kept and 4 is not.
  // An empty pattern is still recorded, with -1.
  r.repeat = (repeat >= 0 && repeat < static_cast<int>(pattern.size())) ? repeat : -1;
  Record(std::move(r));
}

void Vibration::Cancel() {
  VibrationRequest r;
  r.kind = VibrationRequest::Kind::Cancel;
  Record(std::move(r));
}

const std::vector<VibrationRequest>& Vibration::Requests() { return Recorded(); }

void Vibration::ClearRequests() { Recorded().clear(); }

}  // namespace engine
