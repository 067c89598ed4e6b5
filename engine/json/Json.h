#pragma once
// The JSON value type of the game (nlohmann ordered JSON: object members keep their order)
// and reading it from text and files.
// Output is `value.dump()`: compact, no spaces, members in order.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses `text`; nullopt when it is not JSON, with `error` saying where and why.
// `allowComments` accepts // and /* */ comments (content files do; remote data does not).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, bool allowComments = false);

// Reads and parses a file (comments allowed); nullopt when it cannot be read or is not JSON,
// with `error` naming the file and the problem.
std::optional<Json> ReadJsonFile(const std::string& path, std::string* error = nullptr);

// "a number", "a string", "a boolean", "an array", "an object", "null"; "nothing" for null.
const char* JsonKindName(const Json* value);

}  // namespace engine
