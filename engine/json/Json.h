#pragma once
// The JSON value type of the game (nlohmann ordered JSON: object members keep their order)
// and reading it from text and files.
// Output is `value.dump()`: compact, no spaces, members in order.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Limits on every JSON text read from outside the program (content, remote values, saved
// text). Deeper nesting or a larger object is refused before any value is built: the readers,
// the log filter and the writer recurse once per level, and an ordered object finds a member
// by walking its members, so unbounded input would overflow the stack or stall the frame.
constexpr int MaxJsonDepth = 256;
constexpr std::size_t MaxJsonObjectMembers = 1000;
// The largest file ReadJsonFile reads.
constexpr std::size_t MaxJsonFileBytes = 8 * 1024 * 1024;

// False when `text` is JSON beyond the limits above, with `error` saying which ("nested more
// than 256 levels deep", "an object with more than 1000 members"). Text that is not JSON
// passes: the parse that follows reports it.
bool CheckJsonLimits(std::string_view text, std::string* error = nullptr, bool allowComments = false);

// Parses `text` within the limits above; nullopt when it is not JSON or goes beyond them,
// with `error` saying where and why. `allowComments` accepts // and /* */ comments (content
// files do; remote data does not).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, bool allowComments = false);

// Reads and parses a file (comments allowed) of at most MaxJsonFileBytes, regular files only
// (see ReadSmallFile); nullopt when it cannot be read or is not JSON, with `error` naming the
// file and the problem.
std::optional<Json> ReadJsonFile(const std::string& path, std::string* error = nullptr);

// "a number", "a string", "a boolean", "an array", "an object", "null"; "nothing" for null.
const char* JsonKindName(const Json* value);

}  // namespace engine
