/*
 * Counts the program's runs in a small JSON file: it reads the earlier count, adds one, writes it
 * back and returns the result. Each call to RecordStart counts as a run. Storage trouble is logged
 * as a warning, and the caller still gets a usable count.
 */
#include "engine/platform/SessionInfo.h"

#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/FileAccess.h"
#include "engine/json/Json.h"
#include "engine/prefs/DataDirectory.h"

namespace engine {

namespace {
// The file holds one small object; anything bigger is not ours.
constexpr std::size_t MaxFileBytes = 4096;
}  // namespace

SessionInfo SessionInfo::RecordStart(const std::string& dir) {
  std::int64_t previous = 0;
  const std::string path = dir.empty() ? std::string() : JoinPath(dir, FileName);
  if (!path.empty()) {
    RemoveStaleTempFiles(dir, FileName);
    FileReadResult file = ReadSmallFile(path, MaxFileBytes);
    // A missing file is the normal first run, so it gives no warning.
    if (file.status != FileReadStatus::Missing) {
      auto json = file.status == FileReadStatus::Ok ? ParseJson(file.text) : std::nullopt;
      const Json* count = (json && json->is_object() && json->contains("sessionCount")) ? &(*json)["sessionCount"] : nullptr;
      // A count stored as text, as a fraction or below zero is rejected, and counting restarts
      // from 0.
      if (count && count->is_number_integer() && count->get<std::int64_t>() >= 0) {
        previous = count->get<std::int64_t>();
      } else {
        Debug::LogWarning("Session count in " + path + " cannot be read" +
                          (file.status == FileReadStatus::Refused ? " (it " + file.error + ")" : std::string()) +
                          "; this run counts as the first");
      }
    }
  }
  SessionInfo info;
  // Stops at the largest value, since adding one there would overflow. A stored 4 becomes 5.
  info.sessionCount = previous < std::numeric_limits<std::int64_t>::max() ? previous + 1 : previous;
  // Also true when the earlier count could not be read or there is no directory.
  info.isFirst = info.sessionCount == 1;

  std::string error;
  if (path.empty() || !EnsureDirectory(dir, &error)) {
    Debug::LogWarning("Session count is not kept: " + (path.empty() ? std::string("no directory") : error));
    return info;
  }
  Json doc = Json::object();
  doc["sessionCount"] = info.sessionCount;
  // The mode 0600 lets only the file's owner read and write it.
  if (!WriteFileReplacing(path, doc.dump() + "\n", 0600, &error)) {
    Debug::LogWarning("Session count is not kept: " + error);
  }
  return info;
}

}  // namespace engine
