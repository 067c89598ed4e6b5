// DevLogs: silent except for the empty-field error.

#include "engine/core/LogType.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/utility/DevLogs.h"

#include <gtest/gtest.h>

#include "tests/fixtures/TestWorld.h"

using engine::LogType;
using game::DevLogs;

namespace {

// Adds nothing of its own; its type name is what the error message has to show.
class PoolsHolder : public engine::Component {};

TEST(DevLogsTest, DebugErrorEmptyNamesTheClassTheFieldAndTheObject) {
  testing_support::TestWorld world;
  auto* holder = world.engine().CreateGameObject("Managers")->AddComponent<PoolsHolder>();
  DevLogs::Log("quiet");
  DevLogs::LogData("quiet", engine::Color::red());
  DevLogs::LogError("quiet");
  // Checked before the error calls, so an empty list covers the three quiet functions.
  EXPECT_TRUE(world.log().messages.empty());

  DevLogs::DebugErrorEmpty(holder, "pools");
  // A class name given explicitly takes the place of the holder's type. The call after it has no
  // holder and still logs, making three errors.
  DevLogs::DebugErrorEmpty(holder, "sounds", "SoundsManager");
  DevLogs::DebugErrorEmpty(nullptr, "x");
  EXPECT_TRUE(world.log().Contains(LogType::Error, "PoolsHolder: the field \"pools\" is not set on \"Managers\""));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "SoundsManager: the field \"sounds\""));
  EXPECT_EQ(world.log().Count(LogType::Error), 3);
}

}  // namespace
