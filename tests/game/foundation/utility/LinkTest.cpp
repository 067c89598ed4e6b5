// Link and ServiceUtils::OpenUrl: only web links reach the system opener.

#include "engine/core/LogType.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/utility/Link.h"

#include <gtest/gtest.h>

#include "engine/platform/UrlOpener.h"
#include "tests/fixtures/TestWorld.h"

using engine::LogType;

namespace {

TEST(LinkTest, OpensWebLinksAndRefusesEverythingElse) {
  auto opener = std::make_shared<engine::RecordingUrlOpener>();
  // The recorder stands in for the system opener, so no browser starts and the accepted links can
  // be read back in order.
  engine::UrlOpener::SetCurrent(opener);
  testing_support::TestWorld world;
  auto* link = world.engine().CreateGameObject("PrivacyButton")->AddComponent<game::Link>();
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://a.b/x", true}, {"http://a", true},   {"intent://x", false},          {"file:///etc/passwd", false},
      {"https://", false},     {"/x", false},         {"javascript:alert(1)", false}, {"", false},
  };
  int refused = 0;
  for (const Case& c : cases) {
    link->url = c.url;
    EXPECT_EQ(link->OpenUrl(), c.opened) << c.url;
    // Counts the refused rows, 6 here, to match against one logged error for each.
    refused += c.opened ? 0 : 1;
  }
  EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://a.b/x", "http://a"}));
  EXPECT_EQ(world.log().Count(LogType::Error, "ServiceUtils.OpenUrl: refused"), refused);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "refused \"intent://x\""));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "(PrivacyButton)"));

  // The scheme is fine but the line break is not. Carriage return and line feed are each logged as
  // "?", so the text cannot begin a log line of its own.
  EXPECT_FALSE(game::ServiceUtils::OpenUrl(nullptr, "https://a.b/\r\nforged line"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "https://a.b/??forged line"));
  engine::UrlOpener::SetCurrent(nullptr);
}

}  // namespace
