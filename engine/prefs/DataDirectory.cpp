/*
 * Chooses a directory for saved data from the command line, the environment or the account record,
 * and makes it on disk. Choosing touches no files: ResolveDataDirectory only builds a path, and
 * EnsureDirectory must run before anything is written there.
 */
#include "engine/prefs/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Unset and empty variables both come back as "", so callers need one test for either.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, hence the fixed size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  // getpwuid_r also returns 0 when the account has no entry, and only a null result tells that.
  // pw_dir points into buffer, so it is copied into the returned string before buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir) {
    return result->pw_dir;
  }
  return {};
}

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string ResolveDataDirectory(const std::string& cliDataDir) {
  if (!cliDataDir.empty()) return cliDataDir;
  std::string fromEnv = Env("SIDEBRAWL_DATA_DIR");
  if (!fromEnv.empty()) return fromEnv;
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return JoinPath(xdg, "sidebrawl/");
  std::string home = HomeDirectory();
  if (!home.empty()) return JoinPath(home, ".local/share/sidebrawl/");
  return {};
}

bool EnsureDirectory(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    if (error) *error = "no directory given";
    return false;
  }
  // Walk the path from the root, making each missing part.
  std::size_t pos = 0;
  // The search starts at pos + 1, so a leading '/' is never taken as a part: "/a/b" gives "/a",
  // then "/a/b" when find returns npos, which also ends the loop.
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    std::string part = dir.substr(0, pos);
    if (part.empty() || part == "/") continue;
    struct stat st {};
    if (stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        if (error) *error = part + " is not a directory";
        return false;
      }
      continue;
    }
    // Another process may make the part between the stat and this call; EEXIST then counts as
    // success.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = "cannot create " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace engine
