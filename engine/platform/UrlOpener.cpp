#include "engine/platform/UrlOpener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/platform/Url.h"

namespace engine {

namespace {

std::shared_ptr<IUrlOpener>& CurrentSlot() {
  static std::shared_ptr<IUrlOpener> current;
  return current;
}

bool OpeningAllowed() {
  const char* allow = std::getenv("SIDEBRAWL_ALLOW_OPEN_URL");
  return allow && std::strcmp(allow, "1") == 0;
}

}  // namespace

RecordingUrlOpener& UrlOpener::DefaultRecorder() {
  static RecordingUrlOpener recorder;
  return recorder;
}

IUrlOpener& UrlOpener::Current() {
  auto& current = CurrentSlot();
  return current ? *current : DefaultRecorder();
}

void UrlOpener::SetCurrent(std::shared_ptr<IUrlOpener> opener) { CurrentSlot() = std::move(opener); }

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsSafeWebUrl(url)) {
    Debug::LogError("DesktopUrlOpener: refused a link that is not an http or https address");
    return false;
  }
  if (!OpeningAllowed()) {
    Debug::LogWarning("DesktopUrlOpener: opening links is off (SIDEBRAWL_ALLOW_OPEN_URL is not 1): " + url);
    return false;
  }
  // Everything the child needs is prepared before fork.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};

  // Fork twice: the middle process exits at once and is reaped here, so the opener runs
  // detached and leaves no zombie, and the game never waits for the browser.
  pid_t child = fork();
  if (child < 0) {
    Debug::LogError(std::string("DesktopUrlOpener: fork failed: ") + std::strerror(errno));
    return false;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Debug::LogError("DesktopUrlOpener: could not start xdg-open for " + url);
    return false;
  }
  return true;
}

}  // namespace engine
