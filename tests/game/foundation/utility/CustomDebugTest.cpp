// CustomDebug: logs only while active; active by default.

#include "engine/core/LogType.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/utility/CustomDebug.h"

#include <gtest/gtest.h>

#include "tests/fixtures/TestWorld.h"

using engine::LogType;
using game::CustomDebug;

TEST(CustomDebugTest, WritesOnlyWhileActive) {
  testing_support::TestWorld world;
  engine::GameObject* obj = world.engine().CreateGameObject("source");
  EXPECT_TRUE(CustomDebug::Instance().IsActive());
  CustomDebug::Log("first");
  // Passing an object adds its name in brackets after the text.
  CustomDebug::Log("second", obj);
  CustomDebug::Instance().SetActive(false);
  CustomDebug::Log("hidden");
  // The instance is shared by the whole program, so leaving it inactive would silence tests that
  // run later. The hidden message is not delivered afterwards either.
  CustomDebug::Instance().SetActive(true);
  EXPECT_TRUE(world.log().Contains(LogType::Info, "first"));
  EXPECT_TRUE(world.log().Contains(LogType::Info, "second (source)"));
  EXPECT_FALSE(world.log().Contains("hidden"));
}
