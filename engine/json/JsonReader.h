#pragma once
// Typed reads of JSON values with the reading rules of the game's settings and content.
//
// Rules (a null `value` pointer is an absent member):
// - absent or null reads as the empty value: false, 0, "", a zero vector, an empty list;
// - a value of the wrong kind is an error: a string where a number is expected, a number where
//   an array or a boolean is expected, ... Numbers and booleans are never read from strings.
//   The error is recorded for the caller (so a whole-object read can be abandoned), naming the
//   file, the JSON path and what was expected; it is not logged here;
// - int: a fraction truncates toward zero; beyond the int range saturates, NaN reads 0, both
//   with a warning;
// - float: beyond the float range (or infinite) saturates to the largest float of that sign,
//   NaN reads 0, both with a warning; double: the number as it is;
// - Vector2 / Vector3: an array of numbers; missing elements read 0, extra ones are ignored;
// - Color: an array [r, g, b] or [r, g, b, a]; missing channels read 0 except alpha, which
//   reads 1 (opaque); absent reads clear (0, 0, 0, 0);
// - AnimationCurve: an array of keys, each [time, value] or [time, value, inTangent,
//   outTangent] (missing elements read 0); keys are sorted by time as the curve keeps them;
// - lists: every element by the element's rule (a null element reads as the empty value);
// - enumerations: read as int, then cast.
// A failed read leaves `out` unchanged. Warnings are logged at once (Debug::LogWarning) as
// "file: path: text".

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct JsonReadError {
  std::string file;      // may be empty
  std::string path;      // "$.caseSettings.rewards[2]"
  std::string expected;  // "a number"
  std::string found;     // "a string"
  // "file: path: expected X, found Y" (without "file: " when there is no file).
  std::string Text() const;
};

class JsonReader {
 public:
  explicit JsonReader(std::string file = {}) : _file(std::move(file)) {}

  bool Read(const Json* value, bool& out);
  bool Read(const Json* value, int& out);
  bool Read(const Json* value, float& out);
  bool Read(const Json* value, double& out);
  bool Read(const Json* value, std::string& out);
  bool Read(const Json* value, Vector2& out);
  bool Read(const Json* value, Vector3& out);
  bool Read(const Json* value, Color& out);
  bool Read(const Json* value, AnimationCurve& out);
  bool Read(const Json* value, std::vector<int>& out);
  bool Read(const Json* value, std::vector<float>& out);
  bool Read(const Json* value, std::vector<std::string>& out);
  template <class E>
    requires std::is_enum_v<E>
  bool Read(const Json* value, E& out) {
    int number = 0;
    if (!Read(value, number)) return false;
    out = static_cast<E>(number);
    return true;
  }

  // The member of an object by exact name; null when absent or `object` is not an object.
  static const Json* Member(const Json& object, std::string_view name);
  static const Json* Member(const Json* object, std::string_view name) {
    return object ? Member(*object, name) : nullptr;
  }

  // The path of the value being read: "$", "$.name", "$.list[3].name".
  std::string Path() const;
  // Keeps the path inside a member or an element while it lives.
  class PathScope {
   public:
    explicit PathScope(JsonReader& reader) : _reader(&reader) {}
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;
    ~PathScope() { _reader->_path.pop_back(); }

   private:
    JsonReader* _reader;
  };
  [[nodiscard]] PathScope EnterMember(std::string_view name);
  [[nodiscard]] PathScope EnterIndex(std::size_t index);

  // Records the error at the current path (the first one is kept) and returns false.
  bool Fail(std::string_view expected, const Json* found);
  // Logs "file: path: text" as a warning.
  void Warn(std::string_view text) const;
  bool Failed() const { return _error.has_value(); }
  const std::optional<JsonReadError>& Error() const { return _error; }
  void ClearError() { _error.reset(); }
  const std::string& File() const { return _file; }

  // Work to do only if the whole read succeeds (values of static fields). The outermost
  // all-or-nothing read runs or drops them; see FieldTable.
  void DeferCommit(std::function<void()> commit) { _commits.push_back(std::move(commit)); }
  void BeginAtomic() { ++_atomicDepth; }
  void EndAtomic(bool success);
  bool InAtomic() const { return _atomicDepth > 0; }

 private:
  template <class T>
  bool ReadList(const Json* value, std::vector<T>& out);

  std::string _file;
  std::vector<std::string> _path;
  std::optional<JsonReadError> _error;
  std::vector<std::function<void()>> _commits;
  int _atomicDepth = 0;
};

}  // namespace engine
