/*
 * Builds JSON values from engine types. Floats are the basis: vectors, colours and curve keys are
 * arrays whose numbers pass through the float overload, so its rounding and null rules apply
 * inside them too.
 */
#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {

Json JsonWriter::ToJson(float value) {
  // Non-finite input ends here, so the conversions below handle real numbers only.
  if (!std::isfinite(value)) return Json(nullptr);
  // The double whose shortest text is the float's shortest text.
  char buffer[32];
  // With no format given, to_chars picks the fewest digits that identify the float. Parsing them
  // as a double turns 0.1f into the double 0.1, which prints as 0.1.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double asDouble = value;
  std::from_chars(buffer, written.ptr, asDouble);
  return Json(asDouble);
}

Json JsonWriter::ToJson(const Vector2& value) { return Json::array({ToJson(value.x), ToJson(value.y)}); }

Json JsonWriter::ToJson(const Vector3& value) {
  return Json::array({ToJson(value.x), ToJson(value.y), ToJson(value.z)});
}

Json JsonWriter::ToJson(const Color& value) {
  return Json::array({ToJson(value.r), ToJson(value.g), ToJson(value.b), ToJson(value.a)});
}

Json JsonWriter::ToJson(const AnimationCurve& value) {
  Json out = Json::array();
  for (const Keyframe& key : value.keys())
    out.push_back(Json::array({ToJson(key.time), ToJson(key.value), ToJson(key.inTangent), ToJson(key.outTangent)}));
  return out;
}

Json JsonWriter::ToJson(const std::vector<int>& value) {
  Json out = Json::array();
  for (int v : value) out.push_back(v);
  return out;
}

Json JsonWriter::ToJson(const std::vector<float>& value) {
  Json out = Json::array();
  for (float v : value) out.push_back(ToJson(v));
  return out;
}

Json JsonWriter::ToJson(const std::vector<std::string>& value) {
  Json out = Json::array();
  for (const std::string& v : value) out.push_back(v);
  return out;
}

}  // namespace engine
