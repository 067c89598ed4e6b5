#include "game/foundation/utility/ServiceUtils.h"

#include "engine/core/Debug.h"
#include "engine/platform/Url.h"
#include "engine/platform/UrlOpener.h"

namespace game {

namespace {

// The link as it may be shown in a log line: control characters become '?'.
std::string Printable(const std::string& url) {
  std::string out = url;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

}  // namespace

bool ServiceUtils::OpenUrl(const engine::Object* host, const std::string& url) {
  if (!engine::IsSafeWebUrl(url)) {
    engine::Debug::LogError("ServiceUtils.OpenUrl: refused \"" + Printable(url) +
                                "\": only http and https links with a host are opened",
                            host);
    return false;
  }
  return engine::UrlOpener::Current().Open(url);
}

}  // namespace game
