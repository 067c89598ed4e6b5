/*
 * Turns JSON text into a value tree in two passes: the first walks the parser's events and only
 * counts nesting and members, the second builds the tree. ReadJsonFile hands the file's text to
 * ParseJson, which runs CheckJsonLimits before it builds anything. A failure comes back as false
 * or nullopt, with the reason in `error` if the caller passed one; on success `error` is not
 * written.
 */
#include "engine/json/Json.h"

#include <vector>

#include "engine/core/FileAccess.h"

namespace engine {

namespace {

// Walks the text as events and stops at the first level or member beyond the limits.
class LimitCheck {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  // Returning true lets the parser go on; scalars open no level, so they need no check.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(number_integer_t) { return true; }
  bool number_unsigned(number_unsigned_t) { return true; }
  bool number_float(number_float_t, const string_t&) { return true; }
  bool string(string_t&) { return true; }
  bool binary(binary_t&) { return true; }
  bool start_object(std::size_t) { return Enter(); }
  bool key(string_t& name) {
    // Counts first and compares after, so the 1000th member passes and the 1001st stops the walk.
    // A repeated name counts each time it appears.
    if (++_members.back() <= MaxJsonObjectMembers) return true;
    error = "an object with more than " + std::to_string(MaxJsonObjectMembers) + " members (at the member \"" +
            name.substr(0, 40) + "\")";
    return false;
  }
  bool end_object() { return Leave(); }
  bool start_array(std::size_t) { return Enter(); }
  bool end_array() { return Leave(); }
  // Stops without setting `error`; the empty text is how CheckJsonLimits tells malformed input
  // from input beyond the limits.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  std::string error;

 private:
  bool Enter() {
    // The size is the number of levels already open, so 256 may be open and the 257th is refused.
    // Arrays push a counter too, although only object keys raise it, so that every end event has
    // one to pop.
    if (static_cast<int>(_members.size()) >= MaxJsonDepth) {
      error = "nested more than " + std::to_string(MaxJsonDepth) + " levels deep";
      return false;
    }
    _members.push_back(0);
    return true;
  }
  bool Leave() {
    _members.pop_back();
    return true;
  }
  std::vector<std::size_t> _members;  // members seen so far, per open level
};

}  // namespace

bool CheckJsonLimits(std::string_view text, std::string* error, bool allowComments) {
  LimitCheck check;
  try {
    Json::sax_parse(text.begin(), text.end(), &check, Json::input_format_t::json, true, allowComments);
  } catch (const Json::exception&) {
    return true;  // not JSON: the parse reports it
  }
  if (check.error.empty()) return true;
  if (error) *error = check.error;
  return false;
}

std::optional<Json> ParseJson(std::string_view text, std::string* error, bool allowComments) {
  if (!CheckJsonLimits(text, error, allowComments)) return std::nullopt;
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, allowComments);
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string* error) {
  FileReadResult file = ReadSmallFile(path, MaxJsonFileBytes);
  if (file.status != FileReadStatus::Ok) {
    if (error) *error = path + (file.status == FileReadStatus::Missing ? ": cannot be read: no such file" : ": " + file.error);
    return std::nullopt;
  }
  std::string why;
  auto value = ParseJson(file.text, &why, true);
  // A refusal by the limits arrives here as well and gets the same "not valid JSON" prefix.
  if (!value && error) *error = path + ": not valid JSON: " + why;
  return value;
}

const char* JsonKindName(const Json* value) {
  // A null pointer means there is no value at all, which messages keep apart from a JSON null.
  if (!value) return "nothing";
  switch (value->type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "a binary value";
  }
}

}  // namespace engine
