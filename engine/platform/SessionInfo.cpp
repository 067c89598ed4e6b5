#include "engine/platform/SessionInfo.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/prefs/DataDirectory.h"

namespace engine {

SessionInfo SessionInfo::RecordStart(const std::string& dir) {
  std::int64_t previous = 0;
  const std::string path = dir.empty() ? std::string() : JoinPath(dir, FileName);
  if (!path.empty()) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      auto json = ParseJson(text.str(), &error);
      const Json* count = (json && json->is_object() && json->contains("sessionCount")) ? &(*json)["sessionCount"] : nullptr;
      if (count && count->is_number_integer() && count->get<std::int64_t>() >= 0) {
        previous = count->get<std::int64_t>();
      } else {
        Debug::LogWarning("Session count in " + path + " cannot be read; this run counts as the first");
      }
    }
  }
  SessionInfo info;
  info.sessionCount = previous < std::numeric_limits<std::int64_t>::max() ? previous + 1 : previous;
  info.isFirst = info.sessionCount == 1;

  std::string error;
  if (path.empty() || !EnsureDirectory(dir, &error)) {
    Debug::LogWarning("Session count is not kept: " + (path.empty() ? std::string("no directory") : error));
    return info;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  Json doc = Json::object();
  doc["sessionCount"] = info.sessionCount;
  out << doc.dump() << '\n';
  if (!out) Debug::LogWarning("Session count is not kept: " + path + " cannot be written");
  return info;
}

}  // namespace engine
