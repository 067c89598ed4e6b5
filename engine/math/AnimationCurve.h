#pragma once
// An authored curve: keys (time, value, in-tangent, out-tangent) joined by cubic Hermite
// segments. Tangents are slopes (value per unit of time).
//
// Rules:
// - Keys are kept sorted by time; keys with equal times keep their insertion order.
//   A key whose time is NaN or infinite is refused with a warning.
// - Evaluate(t): an empty curve gives 0, a single key gives its value; before the first key
//   the first value, after the last key the last value (no extrapolation).
// - Between keys k0 and k1 the segment uses k0.outTangent and k1.inTangent; an infinite
//   tangent on either side makes the segment a step that holds k0's value.
// - Evaluate costs O(log n) in the key count.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value) : time(time), value(value) {}
  constexpr Keyframe(float time, float value, float inTangent, float outTangent)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

  friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
  }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); both tangents are
  // its slope. Equal times give a single key.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A flat line at `value` from timeStart to timeEnd.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // An S-curve from (timeStart, valueStart) to (timeEnd, valueEnd) with flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return _keys; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(_keys.size()); }
  const Keyframe& operator[](int index) const { return _keys[static_cast<std::size_t>(index)]; }
  // Inserts in time order and returns the key's index (-1 when refused).
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // False (nothing removed) when the index is out of range.
  bool RemoveKey(int index);

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
