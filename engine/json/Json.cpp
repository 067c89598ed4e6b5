#include "engine/json/Json.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* error, bool allowComments) {
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, allowComments);
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  auto value = ParseJson(text.str(), &why, true);
  if (!value && error) *error = path + ": not valid JSON: " + why;
  return value;
}

const char* JsonKindName(const Json* value) {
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
