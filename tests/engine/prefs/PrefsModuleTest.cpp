// Saved data across engine instances: what one run writes, the next run reads.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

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

// A run whose flushes all fail (the file held by another program to the end) says at exit
// which changes are not saved, encrypted ones by their plain names.
TEST(PrefsModuleTest, AtExitTheChangesThatCouldNotBeWrittenAreNamed) {
  prefs_test::TempDir dir;
  auto recorder = std::make_shared<RecorderSink>();
  sqlite3* other = nullptr;
  {
    Engine e(std::make_unique<ManualClock>());
    e.GetLog().AddSink(recorder);
    PrefsModule::OpenDirectory(e, dir.path(), "module-key");
    ASSERT_EQ(sqlite3_open(dir.File(PrefsStore::FileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("Sounds", 0);
    EncryptedPrefs::SetInt("softCoins_GLOBAL_V1", 250);
    e.Frame();
  }
  sqlite3_close(other);
  EXPECT_EQ(recorder->Count(LogType::Error, "could not be written"), 2);  // the first failure, and the exit
  ASSERT_EQ(recorder->Count(LogType::Error, "at exit"), 1);
  for (const char* part : {"3 changes of this run are not saved", "Sounds", "softCoins_GLOBAL_V1", "the key check"})
    EXPECT_EQ(recorder->Count(LogType::Error, part), 1) << part;
}
