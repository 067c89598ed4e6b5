/*
 * Checks how a list of records keeps track of the current one and of which are open. The current
 * record is found from a key saved in the encrypted preferences under the database's tag, and
 * falls back to the first record that is open from the start. Selecting another record saves its
 * key and notifies subscribers, while reading never writes. The open state is kept apart from
 * this, as a number in the plain preferences under the record's own key. Records are therefore
 * tied to saved data by their keys alone, which is why loading fills in a missing one.
 */
#include "game/foundation/storage/Database.h"

#include <gtest/gtest.h>

#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/storage/DBObject.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::LogType;

// The smallest record type, with the base fields and none of its own. The field table is built on
// first use and then shared by later reads.
struct Skin : game::DBObject {
  static const engine::FieldTable<Skin>& JsonFields() {
    static const auto table = [] {
      engine::FieldTable<Skin> t;
      game::DBObject::AddFields(t);
      return t;
    }();
    return table;
  }
};

struct SkinsDatabase : game::Database<Skin> {
  // The tag is the name of the saved entry, so databases with the same tag share one selection.
  std::string GetCurrentObjectTag() const override { return "playerSkins"; }
};

Skin MakeSkin(const std::string& key, bool openOnStart) {
  Skin s;
  s.SecretUniqueKey = key;
  s.isOpenOnStart = openOnStart;
  return s;
}

class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest() {
    // The first record is locked and the other two are open from the start. The fallback therefore
    // has to skip index 0, and index 2 is left as a different record to select.
    db.objectsList = {MakeSkin("aaaaaaaa-0000-4000-8000-000000000001", false),
                      MakeSkin("aaaaaaaa-0000-4000-8000-000000000002", true),
                      MakeSkin("aaaaaaaa-0000-4000-8000-000000000003", true)};
    db.SubscribeToUpdateObject([this] { ++events; });
  }
  testing_support::TestWorld w;
  SkinsDatabase db;
  int events = 0;
};

TEST_F(DatabaseTest, AFreshInstallStartsOnTheFirstRecordOpenFromTheStart) {
  EXPECT_EQ(db.CurrentObject(), &db.objectsList[1]);
  EXPECT_EQ(db.CurrentObjectIndex(), 1);
  EXPECT_EQ(db.CurrentObjectKey(), db.objectsList[1].SecretUniqueKey);
  // Falling back to a record does not save it, so the entry is still missing after three reads.
  EXPECT_FALSE(engine::EncryptedPrefs::HasKey("playerSkins"));
}

TEST_F(DatabaseTest, SelectingSavesTheKeyAndRaisesOnceAndReselectingDoesNothing) {
  // This record is already current through the fallback, so selecting it counts as no change:
  // nothing is raised or saved.
  db.CurrentObject(db.objectsList[1]);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(engine::EncryptedPrefs::HasKey("playerSkins"));

  db.CurrentObject(db.objectsList[2]);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(engine::EncryptedPrefs::GetString("playerSkins"), db.objectsList[2].SecretUniqueKey);
  EXPECT_EQ(db.CurrentObjectIndex(), 2);
  db.CurrentObject(db.objectsList[2]);
  EXPECT_EQ(events, 1);

  SkinsDatabase other;  // the same tag reads the same saved key
  // The records are copies with equal keys, so index 2 is found by comparing keys and not
  // addresses.
  other.objectsList = db.objectsList;
  EXPECT_EQ(other.CurrentObjectIndex(), 2);
}

TEST_F(DatabaseTest, NoRecordOpenFromTheStartAndNothingSavedMeansNoCurrentRecord) {
  for (Skin& s : db.objectsList) s.isOpenOnStart = false;
  EXPECT_EQ(db.CurrentObject(), nullptr);
  EXPECT_EQ(db.CurrentObjectIndex(), -1);
  EXPECT_EQ(db.CurrentObjectKey(), "");
}

TEST_F(DatabaseTest, ASavedKeyOfARemovedRecordFallsBackWithoutWriting) {
  engine::EncryptedPrefs::SetString("playerSkins", "removed-record");
  EXPECT_EQ(db.CurrentObject(), &db.objectsList[1]);
  EXPECT_EQ(db.CurrentObjectIndex(), 1);
  // The old key stays saved, so the player's choice would count again if its record came back.
  EXPECT_EQ(engine::EncryptedPrefs::GetString("playerSkins"), "removed-record");
}

TEST_F(DatabaseTest, OpenRecordsAreSavedPlainUnderTheirKey) {
  Skin& locked = db.objectsList[0];
  Skin& open = db.objectsList[1];
  EXPECT_FALSE(locked.IsOpen());
  locked.IsOpen(true);
  EXPECT_TRUE(locked.IsOpen());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(locked.SecretUniqueKey), 1);
  // Any value other than 0 should count as open, not just the 1 that is written by the game.
  engine::PlayerPrefs::SetInt(locked.SecretUniqueKey, 5);
  EXPECT_TRUE(locked.IsOpen());

  open.IsOpen(false);
  // A record that is open from the start stays open even though the 0 is saved. The default of 9
  // shows that the 0 is really stored.
  EXPECT_TRUE(open.IsOpen());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(open.SecretUniqueKey, 9), 0);
}

TEST_F(DatabaseTest, RecordsLoadFromContentAndARecordWithoutAKeyIsAContentError) {
  Skin skin;
  engine::JsonReader reader("skins.json");
  ASSERT_TRUE(Skin::JsonFields().Read(engine::Json::parse(R"({"SecretUniqueKey": "k1", "icon": "red", "isOpenOnStart": true})"),
                                      skin, reader));
  EXPECT_EQ(skin.SecretUniqueKey, "k1");
  EXPECT_EQ(skin.icon, "red");
  EXPECT_TRUE(skin.isOpenOnStart);

  // Clears the key of one record only. Loading must give it a fresh one and log a single error
  // with its index, and must leave the keys of the other records alone, since saved data hangs on
  // them.
  db.objectsList[0].SecretUniqueKey.clear();
  db.OnLoaded("skins.json: $");
  EXPECT_TRUE(game::GuidObject::IsGuidText(db.objectsList[0].SecretUniqueKey));
  EXPECT_EQ(db.objectsList[0].SecretUniqueKey[14], '4');  // version 4
  EXPECT_EQ(db.objectsList[1].SecretUniqueKey, "aaaaaaaa-0000-4000-8000-000000000002");
  EXPECT_EQ(w.log().Count(LogType::Error, "skins.json: $.objectsList[0] has no SecretUniqueKey"), 1);
  EXPECT_EQ(w.log().Count(LogType::Error), 1);
  EXPECT_NE(game::GuidObject::NewGuid(), game::GuidObject::NewGuid());
}

}  // namespace
