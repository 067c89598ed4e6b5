/*
 * Keeps curve keys in time order and evaluates the curve between them. Constructors and factories
 * go through SetKeys, which filters and sorts, while AddKey inserts at the sorted place. Evaluate
 * relies on that order for its binary search.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // A key without a real time cannot be ordered; it is dropped so the others still work.
  auto bad = std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return !std::isfinite(k.time); });
  // remove_if only moves the kept keys forward; the tail from `bad` on is counted before erase
  // cuts it off.
  if (bad != keys.end()) {
    Debug::LogWarning("AnimationCurve: dropped " + std::to_string(keys.end() - bad) + " key(s) without a finite time");
    keys.erase(bad, keys.end());
  }
  _keys = std::move(keys);
  std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  // Linear(0, 0, 2, 6) gives slope 3. Only the tangents facing the segment need it; the outer two
  // stay 0 because Evaluate holds the end values outside the keys.
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
  return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  // The two-argument Keyframe leaves both tangents at 0, which is what flattens the ends of the
  // S-curve.
  return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) {
    Debug::LogWarning("AnimationCurve: refused a key without a finite time");
    return -1;
  }
  // upper_bound lands after keys of equal time: adding time 1 to keys at 0, 1, 1, 2 returns index
  // 3.
  auto at = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierThan);
  at = _keys.insert(at, key);
  return static_cast<int>(at - _keys.begin());
}

bool AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return false;
  _keys.erase(_keys.begin() + index);
  return true;
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  // NaN fails both range checks below, and the search would then return end(), which must not be
  // dereferenced.
  if (std::isnan(time)) return _keys.front().value;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // First key later than `time`; the segment is [k0, k1) and has a positive duration.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), Keyframe(time, 0.0f), EarlierThan);
  // The checks above leave a time strictly between the first and last keys, so `next` is neither
  // begin() nor end().
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  float dt = k1.time - k0.time;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. For flat keys (0,
  // 0) and (2, 4), time 0.5 gives s = 0.25, h01 = 0.15625 and the result 0.625.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
