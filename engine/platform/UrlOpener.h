#pragma once
// Opening web links with the operating system, behind an interface so tests and headless
// runs never launch a browser.
//
// - UrlOpener::Current() is the opener game code uses. Until SetCurrent is called it is a
//   process-wide RecordingUrlOpener; SetCurrent(nullptr) puts that default back.
// - RecordingUrlOpener keeps every URL it was asked to open, in order, and reports success.
// - DesktopUrlOpener starts `xdg-open <url>` in the background (fork + exec, the URL one
//   argument, never through a shell). It opens only links that pass IsSafeWebUrl, and only
//   when the environment has SIDEBRAWL_ALLOW_OPEN_URL=1, so tests and CI never reach the
//   desktop; anything else is logged and refused (Open returns false).
// Callers validate links first (IsSafeWebUrl); the desktop opener checks again.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // True when the link was handed on.
  virtual bool Open(const std::string& url) = 0;
};

class RecordingUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class DesktopUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

struct UrlOpener {
  static IUrlOpener& Current();
  static void SetCurrent(std::shared_ptr<IUrlOpener> opener);
  // The default recorder (also reachable while another opener is current).
  static RecordingUrlOpener& DefaultRecorder();
};

}  // namespace engine
