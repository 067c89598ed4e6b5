/*
 * Checks when the scene loader calls back. Asking for the active scene without a reload calls back
 * inside the call, while another scene or a reload does so in a later frame. An unknown name
 * leaves an error in the log and no callback.
 */
#include "game/shell/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "tests/fixtures/TestWorld.h"

namespace {

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    world.engine().Scenes().Register("One", 0, [this](const engine::Scene&) { ++builtOne; });
    world.engine().Scenes().Register("Two", 1, [](const engine::Scene&) {});
    world.engine().Scenes().LoadSceneNow("One");
    // Builds made during the setup must not count, so a test sees only those it causes.
    builtOne = 0;
  }

  int builtOne = 0;
  int loaded = 0;
  testing_support::TestWorld world;
  game::RoutineRunnerService runner;
  game::SceneLoader loader{runner};
};

TEST_F(SceneLoaderTest, TheActiveSceneWithoutReloadCallsBackInsideTheCall) {
  loader.Load("One", [this] { ++loaded; });
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(builtOne, 0);
}

TEST_F(SceneLoaderTest, AnotherSceneOrAReloadCallsBackAtTheEndOfALaterFrame) {
  struct Case {
    const char* scene;
    bool reload;
  };
  for (Case c : {Case{"Two", false}, Case{"One", true}}) {
    SCOPED_TRACE(c.scene);
    loaded = 0;
    long long frameOfCallback = -1;
    const long long requestFrame = world.engine().TimeData().frameCount;
    // The lambda holds the loop's locals by reference, so the frames that run it must be stepped
    // within the same round.
    loader.Load(c.scene, [&] {
      ++loaded;
      frameOfCallback = world.engine().TimeData().frameCount;
    }, c.reload);
    EXPECT_EQ(loaded, 0);
    world.StepFrames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_GT(frameOfCallback, requestFrame);
    EXPECT_EQ(world.engine().Scenes().GetActiveScene().name, c.scene);
  }
  EXPECT_EQ(builtOne, 1);  // the reload built the scene anew
}

TEST_F(SceneLoaderTest, AnUnknownSceneNeverCallsBack) {
  loader.Load("Nowhere", [this] { ++loaded; });
  // Three frames are enough for a valid load to call back, as the test above shows.
  world.StepFrames(3);
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(world.log().Contains(engine::LogType::Error, "Nowhere"));
}

}  // namespace
