#pragma once
// A saved list of preset keys: one encrypted preference holding a JSON array of strings
// without whitespace, `["k1","k2"]`. Every read parses the saved text again; every write
// saves the whole array.
// Reading is defensive, the text being saved data: a missing preference is empty; text that
// is not a JSON array, or longer than MaxTextBytes, reads as empty with a logged error naming
// the key; elements that are not strings are skipped (logged); only the first MaxElements
// are kept (logged). Nothing is written back until the list really changes.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class SavedKeyList {
 public:
  static constexpr std::size_t MaxTextBytes = 64 * 1024;
  static constexpr std::size_t MaxElements = 1024;

  static std::vector<std::string> Read(const std::string& prefKey);
  static void Write(const std::string& prefKey, const std::vector<std::string>& keys);
  // The rules above on a text; `prefKey` names it in errors.
  static std::vector<std::string> Parse(const std::string& text, const std::string& prefKey);
};

}  // namespace game
