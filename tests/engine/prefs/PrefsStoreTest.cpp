/*
 * Checks the saved data store against a real SQLite file in a temporary directory. Sets and
 * deletes change memory at once and wait as pending changes: Flush commits them together,
 * FlushInBackground hands them over without waiting, and destroying the store flushes what is
 * left. The tests watch the file through RawDb, a separate connection, or open a second store once
 * the first is gone. Further tests hold the file locked, put something else in its place or kill
 * the writing process. The last two cover the choice of data directory and the PlayerPrefs facade.
 */
#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::PrefsStore;
using engine::PrefsValueKind;
using prefs_test::LogCapture;
using prefs_test::ScopedEnv;
using prefs_test::TempDir;

// A second, independent connection to the store file, as another program would see it.
class RawDb {
 public:
  // SQLite creates a missing file on the first write, so a test can also use this to prepare a
  // table before any store exists.
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &_db); }
  ~RawDb() { sqlite3_close(_db); }
  bool Exec(const std::string& sql) { return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  // The first column of the first row as text ("" when there is none).
  std::string Query(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      // SQLite returns a null pointer for an SQL NULL, and a string cannot be built from one.
      out = text ? reinterpret_cast<const char*>(text) : "";
    }
    // Finalizing a null statement does nothing, so this also serves a failed prepare. It has to
    // happen before the connection closes.
    sqlite3_finalize(s);
    return out;
  }
  // The table must exist: without it Query gives "", and stoi throws on that.
  int Rows() { return std::stoi(Query("SELECT count(*) FROM prefs")); }

 private:
  sqlite3* _db = nullptr;
};

// A missing file gives "", the same as an empty one.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PrefsStore> Open() { return PrefsStore::OpenDirectory(dir.path()); }
  std::string DbPath() const { return dir.File(PrefsStore::FileName); }

  TempDir dir;
  LogCapture log;
};

TEST_F(PrefsStoreTest, ValuesWrittenByOneInstanceReadBackInTheNext) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("int", -1);
    store->SetInt("min", INT_MIN);
    store->SetFloat("float", 0.1f);
    store->SetFloat("negZero", -0.0f);
    store->SetString("text", "\xC3\xA9 and \xCE\xA9");
    store->SetString("empty", "");
    // The explicit length keeps the zero byte and the b behind it.
    store->SetString("nul", std::string("a\0b", 3));
    store->SetInt("deleted", 3);
    // Brings "deleted" into the file first, so the delete below has to remove a row and not just
    // cancel a pending change.
    store->Flush();
    store->DeleteKey("deleted");
    store->SetInt("lastFrame", 9);  // written by the flush on destruction (quit)
  }
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("int"), -1);
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetFloat("float"), 0.1f);
  // -0.0f compares equal to 0.0f, so the sign bit is checked instead.
  EXPECT_TRUE(std::signbit(store->GetFloat("negZero")));
  EXPECT_EQ(store->GetString("text"), "\xC3\xA9 and \xCE\xA9");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_EQ(store->GetString("nul"), std::string("a\0b", 3));
  EXPECT_FALSE(store->HasKey("deleted"));
  EXPECT_EQ(store->GetInt("lastFrame"), 9);

  store.reset();
  RawDb raw(DbPath());
  // The SQLite type of each row is what tells an int, a float and a text apart when they are
  // loaded again.
  EXPECT_EQ(raw.Query("SELECT typeof(value) FROM prefs WHERE key='int'"), "integer");
  EXPECT_EQ(raw.Query("SELECT typeof(value) FROM prefs WHERE key='float'"), "real");
  EXPECT_EQ(raw.Query("SELECT typeof(value) FROM prefs WHERE key='text'"), "text");
  EXPECT_EQ(log.Errors() + log.Warnings(), 0);
}

TEST_F(PrefsStoreTest, DirectoryIsOwnerOnlyAndCreatedWithParents) {
  // None of these directories exists yet, and the trailing slash must not lead to an extra level.
  std::string nested = dir.File("a/b/sidebrawl/");
  auto store = PrefsStore::OpenDirectory(nested);
  ASSERT_TRUE(store);
  struct stat st {};
  ASSERT_EQ(stat(dir.File("a/b/sidebrawl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(store->FilePath().c_str(), &st), 0);
  // Only the bits for group and others are checked; they must all be clear.
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

// How each typed read treats each stored kind.
TEST_F(PrefsStoreTest, TypedReadsFollowTheEngineConvention) {
  {
    RawDb raw(DbPath());
    // The value column has no declared type, so SQLite keeps each value as it was given. A typed
    // column could convert them, for example the text '12' to a number.
    ASSERT_TRUE(raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                         "INSERT INTO prefs VALUES('real', 3.9), ('negReal', -3.9), ('hugeReal', 1e12),"
                         "('tinyReal', -1e12), ('hugeInt', 1099511627776), ('int', 7), ('text', '12'),"
                         "('nullValue', NULL), ('farReal', 1e300);"));
  }
  auto store = Open();
  ASSERT_TRUE(store);
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // The largest float. A real beyond its range, such as 1e300, is held to this and does not become
  // infinity.
  const float maxFloat = 3.4028235e38f;
  const Case cases[] = {
      {"real", 3, 3.9f, "d"},
      {"negReal", -3, -3.9f, "d"},
      {"hugeReal", INT_MAX, 1e12f, "d"},
      {"tinyReal", INT_MIN, -1e12f, "d"},
      {"hugeInt", INT_MAX, 1099511627776.0f, "d"},
      {"int", 7, 7.0f, "d"},
      {"text", -5, -5.0f, "12"},  // numbers are never read from text
      {"farReal", INT_MAX, maxFloat, "d"},
      {"absent", -5, -5.0f, "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Reals lose their fraction toward zero, 3.9 to 3 and -3.9 to -3, and values beyond the int
    // range stop at its ends. 1099511627776 is 2 to the power of 40, so it gives INT_MAX as an int
    // but is exact as a float.
    EXPECT_EQ(store->GetInt(c.key, -5), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key, -5.0f), c.asFloat);
    EXPECT_EQ(store->GetString(c.key, "d"), c.asString);
  }
  // SQLite keeps a NaN as NULL: it reads back as a NaN float, and as the default elsewhere.
  EXPECT_TRUE(std::isnan(store->GetFloat("nullValue")));
  EXPECT_EQ(store->GetInt("nullValue", -5), -5);
}

TEST_F(PrefsStoreTest, AFlushWritesAllChangesInOneTransactionAndNothingBefore) {
  auto store = Open();
  ASSERT_TRUE(store);
  // Opened after the store, which has created the table by then, so Rows can count it.
  RawDb raw(DbPath());
  for (int i = 0; i < 100; ++i) store->SetInt("key" + std::to_string(i), i);
  EXPECT_EQ(store->PendingChanges(), 100u);
  EXPECT_EQ(raw.Rows(), 0);  // nothing reaches the file before the flush

  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->CommittedFlushes(), 1u);
  EXPECT_EQ(store->PendingChanges(), 0u);
  EXPECT_EQ(raw.Rows(), 100);
  EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='key42'"), "42");

  // Nothing changed: no transaction. The same value again: nothing to write either.
  store->Flush();
  // key5 already holds 5, so this set leaves nothing pending and the count of commits stays at 1.
  store->SetInt("key5", 5);
  store->Flush();
  EXPECT_EQ(store->CommittedFlushes(), 1u);
}

// Frames hand their changes to the writer without waiting; however the writer's commits fall
// between them, the file ends as memory is once a wait has passed.
TEST_F(PrefsStoreTest, ChangesHandedFrameAfterFrameEndAsMemoryIs) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    for (int frame = 0; frame < 200; ++frame) {
      store->SetInt("counter", frame);
      store->SetInt("k" + std::to_string(frame % 7), frame);
      if (frame % 5 == 0) store->DeleteKey("k" + std::to_string((frame + 3) % 7));
      // Comes after this frame's sets, so the counter and the k key just written go as well.
      if (frame == 150) store->DeleteAll();
      if (frame % 9 == 0) store->SetString("text", std::string(static_cast<std::size_t>(frame % 40), 'x'));
      store->FlushInBackground();
    }
    // Waits for the changes that earlier frames handed over as well as for any still pending.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingChanges(), 0u);
  }
  auto reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("counter"), 199);
  // Frame 150 deleted everything; k0..k6 were set again by frames 193..199 and deleted by none after.
  for (int frame = 193; frame < 200; ++frame) EXPECT_EQ(reopened->GetInt("k" + std::to_string(frame % 7)), frame);
  // The text is set on multiples of 9, the last being frame 198, and 198 % 40 = 38 characters.
  EXPECT_EQ(reopened->GetString("text"), std::string(198 % 40, 'x'));
  RawDb raw(DbPath());
  // Nine rows: counter, text and k0 to k6.
  EXPECT_EQ(raw.Rows(), 9);
}

TEST_F(PrefsStoreTest, DeletesReachTheFile) {
  auto store = Open();
  ASSERT_TRUE(store);
  RawDb raw(DbPath());
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->Flush();
  store->DeleteKey("a");
  store->Flush();
  EXPECT_EQ(raw.Rows(), 1);

  store->DeleteAll();
  store->SetString("after", "x");  // a set after DeleteAll in the same frame survives it
  // Memory shows the delete at once, before any flush.
  EXPECT_FALSE(store->HasKey("b"));
  store->Flush();
  EXPECT_EQ(raw.Rows(), 1);
  EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='after'"), "x");
}

TEST_F(PrefsStoreTest, AnUnreadableRowReadsAsDefaultAndStaysUntilSet) {
  {
    RawDb raw(DbPath());
    ASSERT_TRUE(raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                         "INSERT INTO prefs VALUES('blob', x'0102'), ('other', 1);"));
  }
  auto store = Open();
  ASSERT_TRUE(store);
  // The warning comes when the file is loaded, before anyone asks for the key.
  EXPECT_EQ(log.Warnings("\"blob\""), 1);
  EXPECT_TRUE(store->HasKey("blob"));
  EXPECT_EQ(store->KindOf("blob"), PrefsValueKind::Unreadable);
  EXPECT_EQ(store->GetInt("blob", 4), 4);
  EXPECT_EQ(store->GetString("blob", "d"), "d");

  RawDb raw(DbPath());
  // Writing another key must leave the unreadable row as it is, since a flush writes changes and
  // not the whole table.
  store->SetInt("other", 2);
  store->Flush();
  EXPECT_EQ(raw.Query("SELECT typeof(value) FROM prefs WHERE key='blob'"), "blob");

  // 4 is also the default that was read above. In the plain store any set replaces the unreadable
  // row, even with that value.
  store->SetInt("blob", 4);
  store->Flush();
  EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key='blob'"), "4");
}

TEST_F(PrefsStoreTest, AFailedFlushKeepsTheChangesForTheNextOne) {
  auto store = Open();
  ASSERT_TRUE(store);
  RawDb other(DbPath());
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));  // another program holds the file

  store->SetInt("coins", 10);
  EXPECT_FALSE(store->Flush());
  // A change made while the file is locked joins the one that already failed, and the flush after
  // the COMMIT writes both.
  store->SetInt("gems", 3);
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(log.Errors("could not be written"), 1);  // once per run of failures, not per frame
  // A failed flush does not take the value back from memory.
  EXPECT_EQ(store->GetInt("coins"), 10);

  ASSERT_TRUE(other.Exec("COMMIT"));
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->PendingChanges(), 0u);
  EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key='coins'"), "10");
  EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key='gems'"), "3");
}

TEST_F(PrefsStoreTest, AFileThatIsNotAStoreIsLeftAlone) {
  const std::string garbage = "this is not a database, but it might be the player's only copy";
  std::ofstream(DbPath(), std::ios::binary) << garbage;
  auto store = Open();
  // Open gives null rather than starting a new store over a file it cannot read.
  EXPECT_FALSE(store);
  EXPECT_EQ(log.Errors(DbPath()), 1);
  EXPECT_EQ(FileBytes(DbPath()), garbage);
}

TEST_F(PrefsStoreTest, AStoreThatIsASymbolicLinkIsRefusedAndWhatItPointsToLeftAlone) {
  TempDir elsewhere;
  const std::string target = elsewhere.File("someone-elses-file");
  { std::ofstream create(target); }
  // The target is an empty file, which SQLite would accept as a new database, so it is the link
  // itself that has to be refused.
  ASSERT_EQ(::symlink(target.c_str(), DbPath().c_str()), 0);
  EXPECT_FALSE(Open());
  EXPECT_EQ(log.Errors("is a symbolic link"), 1);
  EXPECT_EQ(FileBytes(target), "");
}

TEST_F(PrefsStoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
  auto store = PrefsStore::InMemory();
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_FALSE(store->IsPersistent());
  // With no file to write to, a flush still succeeds and clears the pending changes, so callers
  // need no special case.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->PendingChanges(), 0u);
}

// A child writes frame k into several keys and flushes, frame after frame, and is killed
// with SIGKILL at some point: the store must open and hold one whole frame, no older than the
// last one the child reported as flushed. Either every frame waits for the disk, or the frames
// hand their changes to the writer and only every tenth waits (as a level's start does).
TEST_F(PrefsStoreTest, AKilledWriterLeavesTheLastCompletedFrame) {
  const char* keys[] = {"a", "b", "c", "d", "e"};
  for (int durableEvery : {1, 10}) {
    // The rounds share one directory, so each child goes on from the frame that the last one left
    // behind.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(testing::Message() << "waits every " << durableEvery << " frames, round " << round);
      int pipeFds[2];
      ASSERT_EQ(pipe(pipeFds), 0);
      pid_t child = fork();
      ASSERT_GE(child, 0);
      // The child leaves only through _exit or the kill. A normal return would run the fixture's
      // cleanup and the remaining tests a second time.
      if (child == 0) {
        close(pipeFds[0]);
        auto store = PrefsStore::OpenDirectory(dir.path());
        if (!store) _exit(2);
        // An empty store reads 0, so the very first child begins with frame 1.
        for (int frame = store->GetInt("a") + 1;; ++frame) {
          for (const char* key : keys) store->SetInt(key, frame);
          store->SetString("text", "frame " + std::to_string(frame));
          if (frame % durableEvery != 0) {
            store->FlushInBackground();
            continue;
          }
          if (!store->Flush()) _exit(3);
          // Reported only after Flush has returned true, so a number in the pipe stands for a
          // frame that is committed.
          if (write(pipeFds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
        }
      }
      // While the parent holds a write end of its own, read would wait forever after the child's
      // death instead of reaching the end of the stream.
      close(pipeFds[1]);
      int reported = 0;
      int value = 0;
      // Let it write a while (at least 20 reports), then kill it in the middle of its stream.
      int first = 0;
      // Reports come durableEvery frames apart, so the bound is 20 reports in both modes: 20
      // frames on, or 200. A child that exits early ends the loop through read.
      while ((first == 0 || reported < first + 20 * durableEvery) &&
             read(pipeFds[0], &value, sizeof value) == sizeof value) {
        reported = value;
        if (first == 0) first = value;
      }
      // Waits 3, 10 or 17 ms, so each round's kill falls at a different point of the writing.
      std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      // A child that stopped by itself, with code 2, 3 or 4, fails here instead of passing as a
      // killed one.
      ASSERT_TRUE(WIFSIGNALED(status));
      while (read(pipeFds[0], &value, sizeof value) == sizeof value) reported = value;
      close(pipeFds[0]);

      auto store = Open();
      ASSERT_TRUE(store);
      int frame = store->GetInt("a");
      // With a wait every 10 frames and 200 reported last, frames 200 to 210 are allowed. Even 210
      // may be committed before its report reaches the pipe.
      EXPECT_GE(frame, reported);
      EXPECT_LE(frame, reported + durableEvery);  // what was handed before the next wait may be in
      // The same number in every key, and in the text, shows that no frame was saved in part.
      for (const char* key : keys) EXPECT_EQ(store->GetInt(key), frame) << key;
      EXPECT_EQ(store->GetString("text"), "frame " + std::to_string(frame));
    }
  }
}

TEST(DataDirectoryTest, ResolvesInTheDocumentedOrder) {
  struct Case {
    const char* cli;
    // nullopt leaves the variable unset, while "" sets it to nothing.
    std::optional<std::string> env, xdg, home;
    std::string expected;
  };
  // The first two sources are used as they stand; the others get sidebrawl/ added, without
  // doubling a slash. An empty variable counts as unset, and a relative XDG path is passed over
  // for the home directory.
  const Case cases[] = {
      {"/cli", "/env", "/xdg", "/home/p", "/cli"},
      {"", "/env", "/xdg", "/home/p", "/env"},
      {"", std::nullopt, "/xdg", "/home/p", "/xdg/sidebrawl/"},
      {"", "", "/xdg/", "/home/p", "/xdg/sidebrawl/"},
      {"", std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/sidebrawl/"},
      {"", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/sidebrawl/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv env("SIDEBRAWL_DATA_DIR", c.env);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::ResolveDataDirectory(c.cli), c.expected);
  }
}

TEST(PlayerPrefsTest, UsesTheCurrentStoreElseAnEmptyMemoryStoreWithOneError) {
  LogCapture log;
  PrefsStore::SetCurrent(nullptr);
  engine::PlayerPrefs::SetInt("a", 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("a"), 1);
  engine::PlayerPrefs::Save();
  // The set, the get and the save all ran without a store, yet the error is given once.
  EXPECT_EQ(log.Errors("no saved data store"), 1);

  auto store = PrefsStore::InMemory();
  PrefsStore::SetCurrent(store.get());
  // What went to the fallback is not carried over into a store that becomes current later.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("a"));
  engine::PlayerPrefs::SetFloat("f", 2.5f);
  engine::PlayerPrefs::SetString("s", "x");
  EXPECT_EQ(store->GetFloat("f"), 2.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("s"), "x");
  engine::PlayerPrefs::DeleteKey("s");
  EXPECT_FALSE(store->HasKey("s"));
  engine::PlayerPrefs::DeleteAll();
  EXPECT_FALSE(store->HasKey("f"));

  store.reset();  // a destroyed store stops being current
  EXPECT_EQ(PrefsStore::Current(), nullptr);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("a"));  // the fallback starts empty again
  // Losing the store begins a new spell without one, so the error is given a second time.
  EXPECT_EQ(log.Errors("no saved data store"), 2);
}

}  // namespace
