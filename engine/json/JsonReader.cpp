/*
 * Converts parsed JSON values into C++ values and remembers where and why a conversion failed. The
 * Read overloads reset their target when the value is absent and otherwise check its kind before
 * assigning. Compound readers enter an index scope per element and call the scalar overloads, so
 * an error's path points at the innermost element; they fill a local and assign it last, so a
 * failed read leaves the target as it was. A wrong kind fails the read, while a number out of
 * range is clamped with a warning.
 */
#include "engine/json/JsonReader.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// A missing member and an explicit null are treated alike, which is what makes both reset a field.
bool IsAbsent(const Json* value) { return !value || value->is_null(); }

std::string NumberText(const Json& value) { return value.dump(); }

}  // namespace

// Gives, for example, "a.json: $.coins[2]: expected a number, found a string"; without a file name
// the text starts at the path.
std::string JsonReadError::Text() const {
  std::string text;
  if (!file.empty()) text = file + ": ";
  text += path + ": expected " + expected + ", found " + found;
  return text;
}

// The result points into `object`, so it is good only while that value lives and is not changed. A
// non-object gives null, the same as a missing name.
const Json* JsonReader::Member(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::string JsonReader::Path() const {
  std::string path = "$";
  for (const std::string& part : _path) path += part;
  return path;
}

// The part carries its own dot, so Path() only has to join: "$", ".coins" and "[2]" give
// "$.coins[2]". Callers keep the returned scope in a local while they read beneath it.
JsonReader::PathScope JsonReader::EnterMember(std::string_view name) {
  _path.push_back("." + std::string(name));
  return PathScope(*this);
}

JsonReader::PathScope JsonReader::EnterIndex(std::size_t index) {
  _path.push_back("[" + std::to_string(index) + "]");
  return PathScope(*this);
}

bool JsonReader::Fail(std::string_view expected, const Json* found) {
  // Only the first error is kept, with the path as it stands at this moment, so call this while
  // the scopes of the failing element are still open. The constant false lets readers write
  // `return Fail(...)`.
  if (!_error) _error = JsonReadError{_file, Path(), std::string(expected), JsonKindName(found)};
  return false;
}

// Logs at once and leaves the error unset, so the read goes on; the line stays in the log even if
// a later field fails.
void JsonReader::Warn(std::string_view text) const {
  std::string line;
  if (!_file.empty()) line = _file + ": ";
  line += Path() + ": ";
  line += text;
  Debug::LogWarning(line);
}

void JsonReader::EndAtomic(bool success) {
  // An inner read that ends leaves the queued commits alone; the outermost end alone decides, by
  // its own `success`, whether they run in queue order or are dropped.
  if (--_atomicDepth > 0) return;
  _atomicDepth = 0;
  if (success) {
    for (auto& commit : _commits) commit();
  }
  _commits.clear();
}

bool JsonReader::Read(const Json* value, bool& out) {
  if (IsAbsent(value)) {
    out = false;
    return true;
  }
  // Numbers are not taken as booleans: 0 and 1 fail here.
  if (!value->is_boolean()) return Fail("a boolean", value);
  out = value->get<bool>();
  return true;
}

bool JsonReader::Read(const Json* value, int& out) {
  constexpr int maxInt = std::numeric_limits<int>::max();
  constexpr int minInt = std::numeric_limits<int>::min();
  if (IsAbsent(value)) {
    out = 0;
    return true;
  }
  // The parser stores whole numbers without a minus sign as unsigned and negative ones as signed,
  // so both cases occur in ordinary content.
  switch (value->type()) {
    case Json::value_t::number_integer: {
      auto v = value->get<std::int64_t>();
      if (v > maxInt || v < minInt) {
        Warn(NumberText(*value) + " is beyond the int range; read as the nearest int");
        out = v > maxInt ? maxInt : minInt;
      } else {
        out = static_cast<int>(v);
      }
      return true;
    }
    case Json::value_t::number_unsigned: {
      // Fetched as unsigned because a value above the signed 64-bit range would turn negative and
      // slip past the upper check.
      auto v = value->get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(maxInt)) {
        Warn(NumberText(*value) + " is beyond the int range; read as the nearest int");
        out = maxInt;
      } else {
        out = static_cast<int>(v);
      }
      return true;
    }
    case Json::value_t::number_float: {
      double v = value->get<double>();
      // Must come before the range test: NaN compares false with both bounds and would reach the
      // cast, which is undefined for it.
      if (std::isnan(v)) {
        Warn("NaN read as the int 0");
        // The bounds lie one past the int range because the cast drops the fraction: 2147483647.9
        // still fits as 2147483647, and -2147483648.9 as -2147483648.
        out = 0;
      } else if (v >= 2147483648.0 || v <= -2147483649.0) {
        Warn(NumberText(*value) + " is beyond the int range; read as the nearest int");
        out = v > 0 ? maxInt : minInt;
      } else {
        out = static_cast<int>(v);  // truncates toward zero
      }
      return true;
    }
    default: return Fail("a number", value);
  }
}

bool JsonReader::Read(const Json* value, float& out) {
  if (IsAbsent(value)) {
    out = 0.0f;
    return true;
  }
  if (!value->is_number()) return Fail("a number", value);
  double v = value->get<double>();
  constexpr double maxFloat = std::numeric_limits<float>::max();
  if (std::isnan(v)) {
    Warn("NaN read as the float 0");
    out = 0.0f;
  } else if (v > maxFloat || v < -maxFloat) {
    Warn(NumberText(*value) + " is beyond the float range; read as the nearest float");
    out = v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  } else {
    out = static_cast<float>(v);
  }
  return true;
}

bool JsonReader::Read(const Json* value, double& out) {
  if (IsAbsent(value)) {
    out = 0.0;
    return true;
  }
  if (!value->is_number()) return Fail("a number", value);
  out = value->get<double>();
  return true;
}

bool JsonReader::Read(const Json* value, std::string& out) {
  if (IsAbsent(value)) {
    out.clear();
    return true;
  }
  if (!value->is_string()) return Fail("a string", value);
  out = value->get<std::string>();
  return true;
}

bool JsonReader::Read(const Json* value, Vector2& out) {
  if (IsAbsent(value)) {
    out = Vector2();
    return true;
  }
  if (!value->is_array()) return Fail("an array of numbers", value);
  Vector2 result;
  // Elements past the second are ignored, and components a short array leaves out keep the values
  // of Vector2(). A null element reads as 0.
  for (std::size_t i = 0; i < 2 && i < value->size(); ++i) {
    auto scope = EnterIndex(i);
    if (!Read(&(*value)[i], result[static_cast<int>(i)])) return false;
  }
  out = result;
  return true;
}

bool JsonReader::Read(const Json* value, Vector3& out) {
  if (IsAbsent(value)) {
    out = Vector3();
    return true;
  }
  if (!value->is_array()) return Fail("an array of numbers", value);
  Vector3 result;
  for (std::size_t i = 0; i < 3 && i < value->size(); ++i) {
    auto scope = EnterIndex(i);
    if (!Read(&(*value)[i], result[static_cast<int>(i)])) return false;
  }
  out = result;
  return true;
}

bool JsonReader::Read(const Json* value, Color& out) {
  if (IsAbsent(value)) {
    out = Color();
    return true;
  }
  if (!value->is_array()) return Fail("an array of numbers", value);
  // The base for short arrays is opaque black, so [0.5] gives (0.5, 0, 0, 1). This is separate
  // from the Color() used for an absent value, and an explicit null alpha still reads as 0.
  Color result(0, 0, 0, 1);
  float* channels[] = {&result.r, &result.g, &result.b, &result.a};
  for (std::size_t i = 0; i < 4 && i < value->size(); ++i) {
    auto scope = EnterIndex(i);
    if (!Read(&(*value)[i], *channels[i])) return false;
  }
  out = result;
  return true;
}

bool JsonReader::Read(const Json* value, AnimationCurve& out) {
  if (IsAbsent(value)) {
    out = AnimationCurve();
    return true;
  }
  if (!value->is_array()) return Fail("an array of keys", value);
  std::vector<Keyframe> keys;
  keys.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    auto scope = EnterIndex(i);
    const Json& key = (*value)[i];
    // A null key fails here, unlike a null inside a key, which reads as 0.
    if (!key.is_array()) return Fail("an array of numbers", &key);
    Keyframe frame;
    // The order of these pointers is the file format of a key: time, value, in tangent, out
    // tangent. Parts a short key omits keep Keyframe's defaults.
    float* parts[] = {&frame.time, &frame.value, &frame.inTangent, &frame.outTangent};
    for (std::size_t j = 0; j < 4 && j < key.size(); ++j) {
      auto inner = EnterIndex(j);
      if (!Read(&key[j], *parts[j])) return false;
    }
    keys.push_back(frame);
  }
  out = AnimationCurve(std::move(keys));
  return true;
}

// Picks the scalar Read overload by T. A null element keeps its place as the empty value, so [1,
// null, 3] read as ints gives 1, 0, 3.
template <class T>
bool JsonReader::ReadList(const Json* value, std::vector<T>& out) {
  if (IsAbsent(value)) {
    out.clear();
    return true;
  }
  if (!value->is_array()) return Fail("an array", value);
  std::vector<T> result;
  result.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    auto scope = EnterIndex(i);
    T element{};
    if (!Read(&(*value)[i], element)) return false;
    result.push_back(std::move(element));
  }
  out = std::move(result);
  return true;
}

bool JsonReader::Read(const Json* value, std::vector<int>& out) { return ReadList(value, out); }
bool JsonReader::Read(const Json* value, std::vector<float>& out) { return ReadList(value, out); }
bool JsonReader::Read(const Json* value, std::vector<std::string>& out) { return ReadList(value, out); }

}  // namespace engine
