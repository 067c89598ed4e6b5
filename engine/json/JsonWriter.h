#pragma once
// JSON forms of the field types, the inverse of JsonReader.
// - float is written with its shortest round-trip text (0.1f as 0.1, not 0.10000000149011612),
//   so reading back gives the same float; NaN and infinities become null (JSON has neither).
// - int as an integer, double as the number, bool as true/false, text as a string;
// - Vector2 [x, y], Vector3 [x, y, z], lists as arrays; enumerations as their int value;
// - Color [r, g, b, a]; AnimationCurve as its keys, each [time, value, inTangent, outTangent].

#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct JsonWriter {
  static Json ToJson(bool value) { return Json(value); }
  static Json ToJson(int value) { return Json(value); }
  static Json ToJson(float value);
  static Json ToJson(double value) { return Json(value); }
  static Json ToJson(const std::string& value) { return Json(value); }
  static Json ToJson(const Vector2& value);
  static Json ToJson(const Vector3& value);
  static Json ToJson(const Color& value);
  static Json ToJson(const AnimationCurve& value);
  static Json ToJson(const std::vector<int>& value);
  static Json ToJson(const std::vector<float>& value);
  static Json ToJson(const std::vector<std::string>& value);
  template <class E>
    requires std::is_enum_v<E>
  static Json ToJson(E value) {
    return Json(static_cast<int>(value));
  }
};

}  // namespace engine
