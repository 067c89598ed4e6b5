/*
 * Checks the encrypted layer over the plain store from both sides: through its own calls, and by
 * reading the SQLite file behind its back. Names and values are both encrypted before they reach
 * the store, so a test finds a row through StoredKey or by building the same text with an
 * independent codec. Most round trips open a run, write, let the run end so that the store
 * flushes, then open another over the same directory and read. The fixture fixes the key in the
 * environment, and a test that needs another key source overrides it for its own scope.
 */
#include "engine/prefs/EncryptedPrefs.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <unistd.h>

#include <climits>
#include <functional>
#include <iterator>
#include <optional>
#include <fstream>
#include <cmath>
#include <memory>

#include "engine/prefs/EncryptedPrefsStore.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::EncryptedPrefsStore;
using engine::PrefsStore;
using prefs_test::LogCapture;
using prefs_test::ScopedEnv;
using prefs_test::TempDir;

// The stored form, built straight on libcrypto and nothing of the game's: SHA-256 key, IV from
// SHA-256 of the key, AES-256-CBC with PKCS#7, standard Base64.
struct IndependentCodec {
  // One SHA-256 digest is exactly the 32 bytes that AES-256 takes.
  unsigned char key[32];
  // Follows from the key alone, so equal texts give equal cipher text. Looking up an encrypted
  // name depends on that.
  unsigned char iv[16];

  explicit IndependentCodec(const std::string& material) {
    unsigned int n = 0;
    EVP_Digest(material.data(), material.size(), key, &n, EVP_sha256(), nullptr);
    unsigned char digest[32];
    // The second digest is taken over the 32 key bytes, not over the material.
    EVP_Digest(key, sizeof key, digest, &n, EVP_sha256(), nullptr);
    // CBC takes an IV of one 16-byte block, so the second half of the digest is dropped.
    std::copy(digest, digest + 16, iv);
  }

  static std::string Base64(const std::string& bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends. Four bytes need 4 * 2 + 1 = 9, and the resize below cuts that to 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
  }
  static std::string Unbase64(const std::string& text) {
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts the padding as zero bytes, so they are taken off by hand: "BQAAAA=="
    // decodes to 6 bytes, of which 4 are real. The text must be valid Base64 and not empty.
    std::size_t padding = text.size() >= 2 && text.substr(text.size() - 2) == "==" ? 2 : (text.back() == '=' ? 1 : 0);
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
  }
  // Works in both directions. A failed final step gives an empty string, which when deciphering is
  // how broken padding shows.
  std::string Run(const std::string& in, bool encrypt) const {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0);
    // Padding adds at most one block of 16 bytes, so 32 spare bytes are enough.
    std::string out(in.size() + 32, '\0');
    int a = 0, b = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &a,
                     reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    // The final block goes behind the bytes that the update wrote. A 19-byte name gives 16 bytes
    // from the update and 16 from here, 32 in all.
    int ok = EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + a, &b);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(ok == 1 ? static_cast<std::size_t>(a + b) : 0);
    return out;
  }
  std::string E(const std::string& text) const { return Base64(Run(text, true)); }
  std::string D(const std::string& text) const { return Run(Unbase64(text), false); }
};

// Reads through a connection of its own, so it sees what was committed to the file and not what
// the store still holds in memory. A missing row gives "<absent>", which cannot be confused with
// an empty value.
std::string StoredValue(const std::string& dbPath, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(dbPath.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  std::string out = "<absent>";
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

// How many rows of the store file hold encrypted values (the key check included).
int EncryptedRows(const std::string& dbPath) {
  sqlite3* db = nullptr;
  sqlite3_open(dbPath.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  // Stays -1 when the query yields no row, for example without a prefs table, so a failed read
  // does not look like an empty store.
  int rows = -1;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key LIKE 'ENC-%'", -1, &s, nullptr);
  if (sqlite3_step(s) == SQLITE_ROW) rows = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

class EncryptedPrefsTest : public ::testing::Test {
 protected:
  // One "engine run" over the temporary data directory.
  struct Run {
    std::unique_ptr<PrefsStore> store;
    // Declared after the store it works on, so it is destroyed first.
    std::unique_ptr<EncryptedPrefsStore> prefs;
  };
  Run Start() {
    Run run;
    // The store lives on the heap, so the reference given to Open below stays good when the Run is
    // moved.
    run.store = PrefsStore::OpenDirectory(dir.path());
    run.prefs = EncryptedPrefsStore::Open(*run.store);
    return run;
  }
  std::string DbPath() const { return dir.File(PrefsStore::FileName); }

  TempDir dir;
  LogCapture log;
  // A fixed key makes the stored text predictable, which a generated key file would not.
  ScopedEnv key{"SIDEBRAWL_PREFS_KEY", "test-key"};
};

TEST_F(EncryptedPrefsTest, TestVectorSoftCoinsFive) {
  {
    Run run = Start();
    run.prefs->SetInt("softCoins_GLOBAL_V1", 5);
  }
  IndependentCodec codec("test-key");
  std::string storedKey = "ENC-" + codec.E("softCoins_GLOBAL_V1");
  // The literals pin the format itself. Comparing with the codec alone would not notice both sides
  // changing together.
  EXPECT_EQ(storedKey, "ENC-Vh8vleHBCrqvYCKXiFYThYU0pdFe7w+fsALaKcLS/+U=");
  std::string stored = StoredValue(DbPath(), storedKey);
  EXPECT_EQ(stored, "1HT6bdz7lKRqXCqrays+SQA==");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored[0], '1');
  // The leading mark is not part of the cipher text and must come off before decoding.
  std::string payload = codec.D(stored.substr(1));
  EXPECT_EQ(payload, "BQAAAA==");
  // Inside the encryption is the Base64 of the int's four bytes, lowest first, so 5 is 05 00 00
  // 00. The explicit length keeps the zero bytes, where a plain literal would end at the first.
  EXPECT_EQ(IndependentCodec::Unbase64(payload), std::string("\x05\0\0\0", 4));

  Run next = Start();
  EXPECT_EQ(next.prefs->GetInt("softCoins_GLOBAL_V1"), 5);
  EXPECT_TRUE(next.prefs->HasKey("softCoins_GLOBAL_V1"));
  // Names match only as a whole, so the start of a saved name is not found.
  EXPECT_FALSE(next.prefs->HasKey("softCoins"));
  EXPECT_EQ(log.AllText().find("test-key"), std::string::npos);
}

TEST_F(EncryptedPrefsTest, ValuesRoundTripAcrossRunsWithTheirMarks) {
  ScopedEnv noKey("SIDEBRAWL_PREFS_KEY", std::nullopt);  // the key file made by the first run
  {
    Run run = Start();
    run.prefs->SetInt("minusOne", -1);
    run.prefs->SetInt("min", INT_MIN);
    run.prefs->SetFloat("tenth", 0.1f);
    run.prefs->SetFloat("negZero", -0.0f);
    run.prefs->SetString("empty", "");
    run.prefs->SetString("omega", "\xCE\xA9");
    run.prefs->SetString("json", R"([{"id":"a"}])");
    for (const char* k : {"minusOne", "tenth", "omega"}) {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(run.prefs->StoredKey(k).rfind("ENC-", 0), 0u);
    }
    // The first character stays outside the encryption and tells the kind: 1 for an int, 0 for a
    // float, 2 for a string.
    EXPECT_EQ(run.store->GetString(run.prefs->StoredKey("minusOne"))[0], '1');
    EXPECT_EQ(run.store->GetString(run.prefs->StoredKey("tenth"))[0], '0');
    EXPECT_EQ(run.store->GetString(run.prefs->StoredKey("omega"))[0], '2');
  }
  Run run = Start();
  EXPECT_EQ(run.prefs->GetInt("minusOne"), -1);
  EXPECT_EQ(run.prefs->GetInt("min"), INT_MIN);
  EXPECT_EQ(run.prefs->GetFloat("tenth"), 0.1f);
  // -0.0f == 0.0f is true, so only the sign bit shows that the exact bits came back.
  EXPECT_TRUE(std::signbit(run.prefs->GetFloat("negZero")));
  // A saved empty string is a value, so the default must not take its place.
  EXPECT_EQ(run.prefs->GetString("empty", "default"), "");
  EXPECT_EQ(run.prefs->GetString("omega"), "\xCE\xA9");
  EXPECT_EQ(run.prefs->GetString("json"), R"([{"id":"a"}])");
  EXPECT_EQ(run.prefs->GetInt("never", 42), 42);
  EXPECT_EQ(log.Warnings() + log.Errors(), 0);
}

TEST_F(EncryptedPrefsTest, AbsentOrEmptyStoredTextReadsTheDefaultQuietly) {
  Run run = Start();
  // Written beneath the encrypted layer. Empty text counts as nothing saved rather than as damage,
  // so the reads below must not warn; "name" has no row at all.
  run.store->SetString(run.prefs->StoredKey("coins"), "");
  EXPECT_EQ(run.prefs->GetInt("coins", 9), 9);
  EXPECT_EQ(run.prefs->GetString("name", "d"), "d");
  EXPECT_EQ(log.Warnings(), 0);
}

// Each corrupt stored value: one warning, the default, the stored text untouched, a write of
// that same default held back, and the first different write replacing it.
TEST_F(EncryptedPrefsTest, AnUnreadableValueReadsTheDefaultAndIsKeptUntilARealChange) {
  engine::PrefsCipher cipher("test-key");
  engine::PrefsCipher otherKey("another key");
  const std::string corrupt[] = {
      "1not base64!",
      "1" + engine::PrefsCipher::Base64Encode(std::string(15, 'a')),  // not whole blocks
      "1" + otherKey.Encrypt("BQAAAA=="),                              // written under another key
      "1" + cipher.Encrypt("hello"),                                   // deciphers, but is no int
      "1" + cipher.Encrypt("BQAAAAA="),                                // five bytes, not four
  };
  for (const std::string& raw : corrupt) {
    SCOPED_TRACE(raw);
    // Warnings are counted for each value, so those of the round before must go.
    log.recorder().Clear();
    {
      Run run = Start();
      const std::string& storedKey = run.prefs->StoredKey("coins");
      // Puts the damaged text in place through the plain store, and the flush brings it into the
      // file where StoredValue can read it.
      run.store->SetString(storedKey, raw);
      run.store->Flush();

      EXPECT_EQ(run.prefs->GetInt("coins", 7), 7);
      // The second read must not warn again; the count below covers both reads.
      EXPECT_EQ(run.prefs->GetInt("coins", 7), 7);
      EXPECT_EQ(log.Warnings("\"coins\""), 1);
      run.prefs->SetInt("coins", 7);  // the game saving what it read: held back
      run.store->Flush();
      EXPECT_EQ(StoredValue(DbPath(), storedKey), raw);
    }
    Run run = Start();
    // A new run has only the file to go by, so this read meets the damaged text afresh and still
    // falls back to 7.
    EXPECT_EQ(run.prefs->GetInt("coins", 7), 7);
    // 8 differs from the 7 that was read, so it counts as a real change: the damaged text is given
    // up, with a warning that says so.
    run.prefs->SetInt("coins", 8);
    EXPECT_EQ(log.Warnings("is replaced"), 1);
    EXPECT_EQ(run.prefs->GetInt("coins", 7), 8);
  }
}

TEST_F(EncryptedPrefsTest, UnreadableTextsAndNonTextValues) {
  engine::PrefsCipher cipher("test-key");
  Run run = Start();
  // The byte FF never occurs in UTF-8, so this deciphers correctly and is refused only as text.
  run.store->SetString(run.prefs->StoredKey("name"), "2" + cipher.Encrypt("\xff\xfe not UTF-8"));
  // A plain int stands where encrypted text belongs, with neither mark nor cipher text to read.
  run.store->SetInt(run.prefs->StoredKey("count"), 5);
  EXPECT_EQ(run.prefs->GetString("name", "d"), "d");
  EXPECT_EQ(run.prefs->GetInt("count", 3), 3);
  EXPECT_EQ(run.prefs->GetFloat("count", 1.5f), 1.5f);
  EXPECT_EQ(log.Warnings("\"name\""), 1);
  // The int read and the float read failed on the same key, yet only one warning is given.
  EXPECT_EQ(log.Warnings("\"count\""), 1);
  EXPECT_EQ(run.store->GetInt(run.prefs->StoredKey("count")), 5);
}

TEST_F(EncryptedPrefsTest, ALoadedValueIsNotDecipheredAgainButAChangeBehindItsBackIs) {
  engine::PrefsCipher cipher("test-key");
  Run run = Start();
  run.prefs->SetInt("coins", 10);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(run.prefs->GetInt("coins"), 10);
  // The write already left the plain value in memory, so none of the hundred reads had to
  // decipher.
  EXPECT_EQ(run.prefs->DecipherCount(), 0u);

  // The same key rewritten through the plain facade (another writer): noticed on the next read.
  run.store->SetString(run.prefs->StoredKey("coins"), "1" + cipher.Encrypt("CwAAAA=="));  // 11
  EXPECT_EQ(run.prefs->GetInt("coins"), 11);
  EXPECT_EQ(run.prefs->GetInt("coins"), 11);
  // The first read after the outside change deciphers, and the second uses the remembered 11.
  EXPECT_EQ(run.prefs->DecipherCount(), 1u);
  // Deleting beneath the layer must also end the remembered value, or 11 would outlive its row.
  run.store->DeleteAll();
  EXPECT_EQ(run.prefs->GetInt("coins", -1), -1);
  EXPECT_FALSE(run.prefs->HasKey("coins"));
}

TEST_F(EncryptedPrefsTest, WithoutAUsableKeyValuesStayInMemory) {
  ScopedEnv noKey("SIDEBRAWL_PREFS_KEY", std::nullopt);
  { std::ofstream emptyKeyFile(dir.File("prefs.key")); }
  // The empty key file counts as a key that cannot be used, so the run reports it and keeps its
  // values in memory.
  Run run = Start();
  EXPECT_EQ(log.Errors("no key"), 1);
  run.prefs->SetInt("coins", 3);
  EXPECT_EQ(run.prefs->GetInt("coins"), 3);
  EXPECT_EQ(run.store->PendingChanges(), 0u);  // the saved file is never written under a wrong key
}

// A key that is not the one the saves were written with: said once, the run starts from the
// defaults in memory only, nothing is written under the wrong key, and the right key brings
// the saves back.
TEST_F(EncryptedPrefsTest, AKeyThatDoesNotOpenTheSavesIsToldAndNeverWritesASecondSet) {
  using Env = std::optional<std::string>;
  struct Case {
    const char* what;
    Env firstEnv;   // SIDEBRAWL_PREFS_KEY of the run that saves
    Env wrongEnv;   // of the run with the wrong key
    // May be null when only the environment changes between the runs.
    std::function<void(const std::string& keyFile)> spoil;  // done to the key file in between
    bool beforeTheCheck = false;  // the saves were written before stores kept a key check
  };
  auto writeFile = [](const std::string& text) {
    // The text is captured by value because the function is called long after writeFile's argument
    // is gone.
    return [text](const std::string& keyFile) { std::ofstream(keyFile, std::ios::trunc) << text; };
  };
  const Case cases[] = {
      {"key file replaced by garbage", std::nullopt, std::nullopt, writeFile("garbage")},
      {"key file truncated", std::nullopt, std::nullopt,
       [](const std::string& keyFile) { ::truncate(keyFile.c_str(), 10); }},
      {"environment key set for the first run only", Env("first-key"), std::nullopt, nullptr},
      {"environment key set for the second run only", std::nullopt, Env("second-key"), nullptr},
      {"saves from before the key check", Env("old-key"), Env("new-key"), nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own directory, so no key file or save carries over to the next.
    TempDir d;
    const std::string db = d.File(PrefsStore::FileName);
    const std::string keyFile = d.File(engine::PrefsCipher::KeyFileName);
    {
      ScopedEnv env("SIDEBRAWL_PREFS_KEY", c.firstEnv);
      auto store = PrefsStore::OpenDirectory(d.path());
      // Building the store directly with a key, instead of through Open, gives saves without a key
      // check. Such a case must set firstEnv, since it is dereferenced here.
      auto prefs = c.beforeTheCheck ? std::make_unique<EncryptedPrefsStore>(*store, *c.firstEnv)
                                    : EncryptedPrefsStore::Open(*store);
      prefs->SetInt("level", 7);
      prefs->SetString("name", "hero");
    }
    std::ifstream savedKeyIn(keyFile);
    // Stays empty when the first run left no key file. The extra parentheses stop the line from
    // being parsed as a function declaration.
    const std::string savedKey((std::istreambuf_iterator<char>(savedKeyIn)), std::istreambuf_iterator<char>());
    if (c.spoil) c.spoil(keyFile);
    // Counted before the run with the wrong key, as the mark to compare with afterwards.
    const int rows = EncryptedRows(db);
    log.recorder().Clear();
    {
      ScopedEnv env("SIDEBRAWL_PREFS_KEY", c.wrongEnv);
      auto store = PrefsStore::OpenDirectory(d.path());
      auto prefs = EncryptedPrefsStore::Open(*store);
      EXPECT_EQ(log.Errors("cannot be opened with the key from"), 1);
      EXPECT_EQ(log.Errors(db), 1);
      EXPECT_EQ(log.Errors("bring back the key they were saved with"), 1);
      // The run goes on without saving: level reads as its default 1 instead of the saved 7, and
      // the 2 set next leaves no pending change.
      EXPECT_FALSE(prefs->Persistent());
      EXPECT_EQ(prefs->GetInt("level", 1), 1);
      prefs->SetInt("level", 2);  // kept for this run only
      EXPECT_EQ(prefs->GetInt("level", 1), 2);
      EXPECT_EQ(store->PendingChanges(), 0u);
    }
    // An unchanged count shows that no second set of rows was added under the other key.
    EXPECT_EQ(EncryptedRows(db), rows);
    // Puts the first run's key file back. Where there was none, the environment key is enough, as
    // it is asked before any file.
    if (!savedKey.empty()) writeFile(savedKey)(keyFile);
    {
      ScopedEnv env("SIDEBRAWL_PREFS_KEY", c.firstEnv);
      auto store = PrefsStore::OpenDirectory(d.path());
      auto prefs = EncryptedPrefsStore::Open(*store);
      EXPECT_TRUE(prefs->Persistent());
      EXPECT_EQ(prefs->GetInt("level", 1), 7);
      EXPECT_EQ(prefs->GetString("name"), "hero");
      prefs->SetInt("level", 8);
      EXPECT_TRUE(store->HasKey(EncryptedPrefsStore::CheckKey));  // written with the first value
    }
  }
}

TEST(EncryptedPrefsFacadeTest, UsesTheCurrentStoreElseAMemoryStoreWithOneError) {
  LogCapture log;
  // With no current store the facade falls back to memory, and the set and the get together give
  // one error.
  EncryptedPrefsStore::SetCurrent(nullptr);
  engine::EncryptedPrefs::SetInt("a", 1);
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("a"), 1);
  EXPECT_EQ(log.Errors("no encrypted saved data store"), 1);

  auto store = PrefsStore::InMemory();
  auto prefs = std::make_unique<EncryptedPrefsStore>(*store, "k");
  EncryptedPrefsStore::SetCurrent(prefs.get());
  engine::EncryptedPrefs::SetFloat("f", 0.5f);
  engine::EncryptedPrefs::SetString("s", "x");
  // A value set through the facade is read from the store object, which shows that both work on
  // the same data.
  EXPECT_EQ(prefs->GetFloat("f"), 0.5f);
  EXPECT_EQ(engine::EncryptedPrefs::GetString("s"), "x");
  EXPECT_TRUE(engine::EncryptedPrefs::HasKey("s"));
  engine::EncryptedPrefs::DeleteKey("s");
  // The delete has to remove the row under its encrypted name in the plain store too.
  EXPECT_FALSE(store->HasKey(prefs->StoredKey("s")));
  // Destroying the current store also clears the pointer to it, so the facade is not left with a
  // dead object.
  prefs.reset();
  EXPECT_EQ(EncryptedPrefsStore::Current(), nullptr);
}

}  // namespace
