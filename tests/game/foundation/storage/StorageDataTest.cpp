/*
 * Checks how the typed saved values read, write and announce changes, using a real plain store and
 * an encrypted one layered over it in a temporary directory. Bools and dates are looked up in the
 * plain store under their own names, while ints, floats and strings go through the encrypted
 * store. The value objects receive only a key, so both stores have to be made current before one
 * is used. Tests that cross a run let their value objects go, reopen the stores through the
 * fixture and read again with new objects.
 */
#include "game/foundation/storage/StorageData.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/EncryptedPrefsStore.h"
#include "engine/prefs/PrefsCipher.h"
#include "engine/prefs/PrefsStore.h"
#include "game/foundation/storage/BoolStorageData.h"
#include "game/foundation/storage/DateTimeStorageData.h"
#include "game/foundation/storage/FloatStorageData.h"
#include "game/foundation/storage/IntStorageData.h"
#include "game/foundation/storage/StringStorageData.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::BoolStorageData;
using game::DateTimeStorageData;
using game::FloatStorageData;
using game::IntStorageData;
using game::StringStorageData;

// Saved values over a real store in a temporary directory; Restart() is a new run.
class StorageDataTest : public ::testing::Test {
 protected:
  // The first opening takes the same path as a later restart, so a test begins with both stores
  // open and current.
  StorageDataTest() { Restart(); }
  ~StorageDataTest() override {
    // This body runs before the members are destroyed, so the current-store pointers are cleared
    // while both stores still exist.
    engine::EncryptedPrefsStore::SetCurrent(nullptr);
    engine::PrefsStore::SetCurrent(nullptr);
  }
  void Restart() {
    // The encrypted store is built on a reference to the plain one, so it has to go first. Both
    // are gone before the directory is opened again, which means later reads come from what was
    // saved and not from memory.
    encrypted.reset();
    store.reset();
    store = engine::PrefsStore::OpenDirectory(dir.path());
    encrypted = std::make_unique<engine::EncryptedPrefsStore>(*store, "test-key");
    engine::PrefsStore::SetCurrent(store.get());
    engine::EncryptedPrefsStore::SetCurrent(encrypted.get());
  }

  // Declared before the stores, so it is destroyed after them and the directory outlives its
  // users.
  prefs_test::TempDir dir;
  prefs_test::LogCapture log;
  // In the TZ format the sign counts westward, so "MSK-3" means three hours ahead of UTC, hence
  // the +03:00 in the date test.
  prefs_test::ScopedEnv tz{"TZ", "MSK-3"};
  std::unique_ptr<engine::PrefsStore> store;
  std::unique_ptr<engine::EncryptedPrefsStore> encrypted;
};

class CountingInt : public IntStorageData {
 public:
  using IntStorageData::IntStorageData;
  // Counts the call and then really saves. Assignments reach this override too, which lets a test
  // tell an automatic save from none.
  void Save() override {
    ++saves;
    IntStorageData::Save();
  }
  int saves = 0;
};

TEST_F(StorageDataTest, BoolIsAPlainIntAndAnyNonZeroReadsTrue) {
  store->SetInt("five", 5);
  EXPECT_TRUE(BoolStorageData("five").Value());
  // The next line reads the same key as false, so falling back to a true default did not store it.
  EXPECT_TRUE(BoolStorageData("absent", true, true).Value());
  EXPECT_FALSE(BoolStorageData("absent").Value());

  BoolStorageData sounds("Sounds");
  sounds.Value(true);
  EXPECT_EQ(store->KindOf("Sounds"), engine::PrefsValueKind::Int);
  EXPECT_EQ(store->GetInt("Sounds"), 1);
  sounds.Value(false);
  // The fallback 9 differs from 0, so this result proves that false was written and the key is not
  // merely missing.
  EXPECT_EQ(store->GetInt("Sounds", 9), 0);
}

TEST_F(StorageDataTest, EncryptedKindsKeepTheirValuesAcrossRunsAndIgnoreNewDefaults) {
  {
    IntStorageData coins("softCoins_GLOBAL_V1", 100, true);
    EXPECT_EQ(coins.Value(), 100);
    coins.Value(5);
    FloatStorageData volume("volume");
    EXPECT_EQ(volume.Value(), 0.0f);
    volume.Value(0.1f);
    StringStorageData weapon("playerWeapons");
    // The two escaped bytes are one non-ASCII UTF-8 character. The hyphen ends the second escape;
    // a hex digit there would have been taken into it.
    weapon.Value("\xCE\xA9-blade");
  }
  EXPECT_FALSE(store->HasKey("softCoins_GLOBAL_V1"));  // only the enciphered key is stored
  EXPECT_TRUE(store->HasKey(encrypted->StoredKey("softCoins_GLOBAL_V1")));
  Restart();
  EXPECT_EQ(IntStorageData("softCoins_GLOBAL_V1", 999, true).Value(), 5);
  // An exact comparison: the float has to come back as the very same value, without rounding
  // through text.
  EXPECT_EQ(FloatStorageData("volume").Value(), 0.1f);
  EXPECT_EQ(StringStorageData("playerWeapons").Value(), "\xCE\xA9-blade");
  EXPECT_EQ(StringStorageData("langPreset", true, "en").Value(), "en");
}

TEST_F(StorageDataTest, ValueLoadsOnceAndOnlyTheKeyOnlyStringLoadsAtConstruction) {
  encrypted->SetString("tag", "first");
  encrypted->SetInt("n", 1);
  // Built from the key alone, this one reads "first" now. The next two wait for their first
  // Value() call and so see what is written after their construction.
  StringStorageData eager("tag");
  StringStorageData lazy("tag", true);
  IntStorageData number("n", 0, true);
  encrypted->SetString("tag", "second");
  encrypted->SetInt("n", 2);
  EXPECT_EQ(eager.Value(), "first");
  EXPECT_EQ(lazy.Value(), "second");
  EXPECT_EQ(number.Value(), 2);
  encrypted->SetInt("n", 3);
  EXPECT_EQ(number.Value(), 2);  // nothing reloads after the first load
}

TEST_F(StorageDataTest, EveryAssignmentNotifiesAndSavesWithoutAnEqualityTest) {
  CountingInt value("level", 1, true);
  int listened = 0;
  value.RegisterSetValueCallback([&] { ++listened; });
  EXPECT_EQ(listened, 1);  // registering calls the listeners at once
  // The two equal assignments both count: one call from registering plus two from assigning gives
  // 3 listener calls, but only 2 saves, since registering does not save.
  value.Value(4);
  value.Value(4);
  EXPECT_EQ(listened, 3);
  EXPECT_EQ(value.saves, 2);

  // With false as the third argument an assignment stays in memory, and the key is absent until
  // Save() is called by hand.
  CountingInt manual("manual", 0, false);
  manual.Value(3);
  EXPECT_EQ(manual.saves, 0);
  EXPECT_FALSE(encrypted->HasKey("manual"));
  manual.Save();
  EXPECT_EQ(encrypted->GetInt("manual"), 3);
}

// One method for each kind of callback: a listener without arguments, a setter that receives the
// new value, and a getter that supplies one.
struct Observer {
  int calls = 0;
  int seen = 0;
  void Changed() { ++calls; }
  void Set(const int& v) { seen = v; }
  int Doubled() { return 2 * seen; }
};

TEST_F(StorageDataTest, RegisteringCallsEveryListenerAndSetterAndTheLastGetterWins) {
  IntStorageData value("score", 7, true);
  Observer a, b;
  value.RegisterSetValueCallback(&a, &Observer::Changed);
  value.RegisterSetValueCallback(&b, &Observer::Changed);
  EXPECT_EQ(a.calls, 2);  // the first listener is called again
  EXPECT_EQ(b.calls, 1);
  // A member callback is found again by the same object and method pair. A lambda has no such
  // identity, so its registration returns a handle to remove it by.
  EXPECT_TRUE(value.UnregisterSetValueCallback(&a, &Observer::Changed));
  value.Value(8);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 2);

  std::vector<int> setterCalls;
  auto first = value.RegisterSetter([&](const int& v) { setterCalls.push_back(v); });
  value.RegisterSetter(&a, &Observer::Set);
  // Registering the lambda pushes the first 8, and registering a's setter runs the lambda again
  // for the second.
  EXPECT_EQ(setterCalls, (std::vector<int>{8, 8}));  // all setters, with the current value
  EXPECT_EQ(a.seen, 8);
  value.UnregisterSetter(first);
  value.Value(9);
  EXPECT_EQ(setterCalls.size(), 2u);
  EXPECT_EQ(a.seen, 9);

  auto ten = value.RegisterGetter([] { return 10; });
  value.RegisterGetter(&a, &Observer::Doubled);
  // The getter overrides what is read, not what is stored: 2 * 9 = 18 from the newest, 10 once
  // that is removed, and the stored 9 when none is left.
  EXPECT_EQ(value.Value(), 18);
  value.UnregisterGetter(&a, &Observer::Doubled);
  EXPECT_EQ(value.Value(), 10);
  value.UnregisterGetter(ten);
  EXPECT_EQ(value.Value(), 9);
}

TEST_F(StorageDataTest, DatesKeepTextKindAndTicksAcrossRuns) {
  // The first two are the same instant, 13:02 at +03:00 and 10:02 UTC. The kind decides the
  // suffix: an offset, "Z" or nothing. The last part counts ticks of a ten-millionth of a second,
  // so 1 is written as .0000001.
  const DateTime local = DateTime::FromParts(2020, 5, 4, 13, 2, 7, 1234567, DateTimeKind::Local).value();
  const DateTime utc = DateTime::FromParts(2020, 5, 4, 10, 2, 7, 1234567, DateTimeKind::Utc).value();
  const DateTime plain = DateTime::FromParts(2020, 5, 4, 13, 2, 7, 1, DateTimeKind::Unspecified).value();
  {
    DateTimeStorageData("firstVisit").Value(local);
    DateTimeStorageData("lastVisit").Value(utc);
    DateTimeStorageData("timerUniqueName").Value(plain);
  }
  EXPECT_EQ(store->GetString("firstVisit"), "2020-05-04T13:02:07.1234567+03:00");
  EXPECT_EQ(store->GetString("lastVisit"), "2020-05-04T10:02:07.1234567Z");
  EXPECT_EQ(store->GetString("timerUniqueName"), "2020-05-04T13:02:07.0000001");
  Restart();
  EXPECT_EQ(DateTimeStorageData("firstVisit").Value(), local);
  EXPECT_EQ(DateTimeStorageData("lastVisit").Value(), utc);
  EXPECT_EQ(DateTimeStorageData("timerUniqueName").Value(), plain);
  EXPECT_EQ(DateTimeStorageData("never").Value(), DateTime());
  // A key that exists with empty text reads the same default as a missing key.
  store->SetString("empty", "");
  EXPECT_EQ(DateTimeStorageData("empty").Value(), DateTime());
}

// An unreadable stored value reads its default with a warning and stays stored until the game
// assigns a different value; saving the default it read changes nothing.
TEST_F(StorageDataTest, UnreadableValuesAreKeptUntilARealChange) {
  store->SetString("lastVisit", "04/05/2020 13:02");
  // Written straight into the plain store under the enciphered key, so the bad text bypasses the
  // encrypted store's own writing.
  store->SetString(encrypted->StoredKey("numberDaysVisited"), "1garbage");
  store->Flush();

  DateTimeStorageData date("lastVisit");
  CountingInt days("numberDaysVisited", 0, true);
  EXPECT_EQ(date.Value(), DateTime());
  EXPECT_EQ(days.Value(), 0);
  EXPECT_EQ(log.Warnings("\"lastVisit\""), 1);
  EXPECT_EQ(log.Warnings("\"numberDaysVisited\""), 1);

  date.Value(DateTime());
  days.Value(0);
  // Save() did run for the assigned default, so the unreadable text is kept by the saving code and
  // not by skipping the call.
  EXPECT_EQ(days.saves, 1);
  store->Flush();
  EXPECT_EQ(store->GetString("lastVisit"), "04/05/2020 13:02");
  EXPECT_EQ(store->GetString(encrypted->StoredKey("numberDaysVisited")), "1garbage");

  const DateTime visit = DateTime::FromParts(2021, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).value();
  date.Value(visit);
  days.Value(1);
  Restart();
  EXPECT_EQ(DateTimeStorageData("lastVisit").Value(), visit);
  EXPECT_EQ(IntStorageData("numberDaysVisited", 0, true).Value(), 1);
}

}  // namespace
