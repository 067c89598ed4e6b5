// Saved data across engine instances: what one run writes, the next run reads.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsModule.h"

using namespace engine;

TEST(PrefsModuleTest, ValuesWrittenByOneEngineReadBackInTheNext) {
  char tmpl[] = "/tmp/sidebrawl-prefs-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  {
    Engine e(std::make_unique<ManualClock>());
    PrefsModule::OpenDirectory(e, dir, "module-key");
    PlayerPrefs::SetInt("Sounds", 0);
    PlayerPrefs::SetString("SavedName", "hero");
    EncryptedPrefs::SetInt("softCoins_GLOBAL_V1", 250);
    e.Frame();  // the frame's changes are written at its end
    PlayerPrefs::SetFloat("Volume", 0.5f);  // written at shutdown
  }
  {
    Engine e(std::make_unique<ManualClock>());
    PrefsModule& m = PrefsModule::OpenDirectory(e, dir, "module-key");
    EXPECT_TRUE(m.OnDisk());
    EXPECT_EQ(PlayerPrefs::GetInt("Sounds", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("SavedName"), "hero");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(EncryptedPrefs::GetInt("softCoins_GLOBAL_V1"), 250);
  }
  std::filesystem::remove_all(dir);
}
