#pragma once
// What the platform knows of this run of the application on this device: how many runs
// there have been (this one included) and whether this is the first.
//
// RecordStart(dir) keeps the count in `dir`/session.json ({"sessionCount":N}), raised once
// per call, which the start-up makes once per process. A file that is missing starts the
// count; one that cannot be read (not JSON, no non-negative integer count) logs a warning
// and counts this run as the first. A directory that cannot be written logs a warning and
// the count still holds for this run. The file is replaced whole (a temporary file renamed
// over it), so a run killed while writing it leaves the old count or the new one, never an
// empty file; temporary files such a run left behind are removed at the next start. Only a
// small regular file is read. The count is kept apart from the player's preferences.

#include <cstdint>
#include <string>

namespace engine {

struct SessionInfo {
  static constexpr const char* FileName = "session.json";

  std::int64_t sessionCount = 0;
  bool isFirst = false;

  static SessionInfo RecordStart(const std::string& dir);
};

}  // namespace engine
