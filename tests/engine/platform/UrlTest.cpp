// Which links may be opened, and the openers behind UrlOpener.

#include "engine/core/LogType.h"
#include "engine/platform/Url.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/UrlOpener.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {

// Letter case in the scheme does not matter, and a query may follow the host with no path between
// them. The refused rows include user info before an @, a backslash, spaces, control characters,
// bytes outside ASCII, and ports that are empty, 0 or above 65535, such as 99999.
TEST(UrlTest, OnlyAbsoluteWebAddressesWithAHostAreSafe) {
  struct Case {
    const char* url;
    bool safe;
  } cases[] = {
      {"https://a.b/x", true},
      {"http://a", true},
      {"HTTPS://Example.com/path?q=1#top", true},
      {"http://a:8080/x", true},
      {"http://[::1]:8080/", true},
      {"https://a.b?x", true},
      {"intent://x", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"/x", false},
      {"javascript:alert(1)", false},
      {"http://a b", false},
      {"", false},
      {"https:/a.b", false},
      {"https://user@evil.com/", false},
      {"https://a.b\\@evil.com/", false},
      {"http://a:0/", false},
      {"http://a:99999/", false},
      {"http://a:/", false},
      {"http://-a/", false},
      {"http://[::1/", false},
      {"https://a.b/\nx", false},
      {"https://a.b/\xC3\xA9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeWebUrl(c.url), c.safe) << c.url;
}

TEST(UrlTest, CurrentOpenerDefaultsToTheRecorderAndCanBeReplaced) {
  // The recorder is shared by the whole process, so it is cleared here and again at the end.
  RecordingUrlOpener& fallback = UrlOpener::DefaultRecorder();
  fallback.opened.clear();
  EXPECT_TRUE(UrlOpener::Current().Open("https://a.b/1"));
  auto mine = std::make_shared<RecordingUrlOpener>();
  UrlOpener::SetCurrent(mine);
  UrlOpener::Current().Open("https://a.b/2");
  // Null brings the default recorder back: link 3 lands beside link 1, and link 2 stays in mine
  // alone.
  UrlOpener::SetCurrent(nullptr);
  UrlOpener::Current().Open("https://a.b/3");
  EXPECT_EQ(fallback.opened, (std::vector<std::string>{"https://a.b/1", "https://a.b/3"}));
  EXPECT_EQ(mine->opened, std::vector<std::string>{"https://a.b/2"});
  fallback.opened.clear();
}

TEST(UrlTest, DesktopOpenerRefusesUnsafeLinksAndStaysOffWithoutTheOptIn) {
  testing_support::TestWorld world;
  // A value inherited from the shell could let the second Open go through.
  unsetenv("SIDEBRAWL_ALLOW_OPEN_URL");
  DesktopUrlOpener desktop;
  EXPECT_FALSE(desktop.Open("file:///etc/passwd"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "DesktopUrlOpener: refused"));
  // A good link without the opt-in earns only a warning that names the variable, while an unsafe
  // one is an error.
  EXPECT_FALSE(desktop.Open("https://a.b/x"));
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "SIDEBRAWL_ALLOW_OPEN_URL"));
}

}  // namespace
