/*
 * Pins the text format and the key handling beneath the encrypted saves. The first two tests work
 * on strings alone. The fixture's tests run ResolveKeyMaterial over a temporary directory and look
 * at the files it leaves there: the key comes from the environment, then from the settings, then
 * from a key file that is made when missing. The fixture therefore unsets the environment key
 * first, or the file would not be consulted.
 */
#include "engine/prefs/PrefsCipher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::PrefsCipher;
using prefs_test::LogCapture;
using prefs_test::ScopedEnv;
using prefs_test::TempDir;

TEST(PrefsCipherTest, Base64EncodesWithPaddingAndDecodesStrictly) {
  const std::pair<std::string, std::string> encoded[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\x05\0\0\0", 4), "BQAAAA=="},
      {"\xff\xfe\xfd", "//79"}};
  for (const auto& [bytes, text] : encoded) {
    EXPECT_EQ(PrefsCipher::Base64Encode(bytes), text);
    EXPECT_EQ(PrefsCipher::Base64Decode(text), bytes) << text;
  }
  // Refuses wrong lengths, padding in the wrong place, white space, characters outside the
  // alphabet, the URL-safe - and _, and two texts joined together.
  for (const char* bad : {"Zg=", "Zg", "Zg=a", "Z===", "====", "Zm9v\n", " Zm9v", "Zm9$", "Zm-_", "Zg==Zg=="}) {
    EXPECT_FALSE(PrefsCipher::Base64Decode(bad).has_value()) << bad;
  }
}

TEST(PrefsCipherTest, EncryptionIsDeterministicAndReversibleOnlyWithTheSameKey) {
  PrefsCipher cipher("material one");
  PrefsCipher other("material two");
  const std::string texts[] = {"", "softCoins_GLOBAL_V1", "\xCE\xA9 sixteen bytes!!", std::string(100, 'x')};
  for (const std::string& text : texts) {
    std::string once = cipher.Encrypt(text);
    // The same text must always encrypt alike, or an encrypted name could not be found again.
    EXPECT_EQ(cipher.Encrypt(text), once);
    EXPECT_EQ(once.size() % 4, 0u);
    EXPECT_EQ(cipher.Decrypt(once), text);
    EXPECT_NE(other.Encrypt(text), once);
  }
  // Damaged or foreign cipher text never throws and never reads.
  std::string good = cipher.Encrypt("BQAAAA==");
  // Dropping the last four of 24 characters leaves valid Base64 for 15 bytes, which is not a whole
  // block. The key texts are fixed, so the result under the other key is the same on every run.
  const std::string bads[] = {"", "not base64!", PrefsCipher::Base64Encode(std::string(15, 'a')),
                              other.Encrypt("BQAAAA=="), good.substr(0, good.size() - 4)};
  for (const std::string& bad : bads) {
    EXPECT_FALSE(cipher.Decrypt(bad).has_value()) << bad;
  }
}

class KeyMaterialTest : public ::testing::Test {
 protected:
  std::string KeyFile() const { return dir.File(PrefsCipher::KeyFileName); }
  TempDir dir;
  LogCapture log;
  ScopedEnv noEnvKey{"SIDEBRAWL_PREFS_KEY", std::nullopt};
};

TEST_F(KeyMaterialTest, FirstRunMakesAnOwnerOnlyKeyFileThatLaterRunsReuse) {
  auto first = PrefsCipher::ResolveKeyMaterial(dir.path());
  ASSERT_TRUE(first);
  // 64 lower-case hex digits stand for 32 bytes.
  EXPECT_EQ(first->size(), 64u);
  EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(KeyFile().c_str(), &st), 0);
  // The mask leaves out the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(PrefsCipher::ResolveKeyMaterial(dir.path()), first);
  EXPECT_EQ(log.AllText().find(*first), std::string::npos);  // never logged
}

TEST_F(KeyMaterialTest, EnvironmentThenSettingsThenFile) {
  // The temporary stream closes at the end of the statement, so the text is in the file before it
  // is read. The final newline is not part of the key.
  std::ofstream(KeyFile()) << "from the file\n";
  chmod(KeyFile().c_str(), 0600);
  EXPECT_EQ(PrefsCipher::ResolveKeyMaterial(dir.path()), "from the file");
  EXPECT_EQ(PrefsCipher::ResolveKeyMaterial(dir.path(), "from settings"), "from settings");
  ScopedEnv env("SIDEBRAWL_PREFS_KEY", "from env");
  EXPECT_EQ(PrefsCipher::ResolveKeyMaterial(dir.path(), "from settings"), "from env");
  // All three keys begin with "from ", so one search covers them.
  EXPECT_EQ(log.AllText().find("from "), std::string::npos);
}

TEST_F(KeyMaterialTest, AKeyFileOthersCanReadIsMadeOwnerOnly) {
  std::ofstream(KeyFile()) << "secret";
  // Sets the mode outright, so the umask of the test run does not matter.
  chmod(KeyFile().c_str(), 0644);
  EXPECT_EQ(PrefsCipher::ResolveKeyMaterial(dir.path()), "secret");
  struct stat st {};
  ASSERT_EQ(stat(KeyFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(log.Warnings("owner-only"), 1);
}

TEST_F(KeyMaterialTest, AnEmptyKeyFileIsAnErrorAndIsNotReplaced) {
  { std::ofstream create(KeyFile()); }
  chmod(KeyFile().c_str(), 0600);
  EXPECT_FALSE(PrefsCipher::ResolveKeyMaterial(dir.path()).has_value());
  EXPECT_EQ(log.Errors("is empty"), 1);
  struct stat st {};
  ASSERT_EQ(stat(KeyFile().c_str(), &st), 0);
  // A new key in its place could not open saves written under the old one.
  EXPECT_EQ(st.st_size, 0);
}

TEST_F(KeyMaterialTest, TemporaryKeyFilesOfAKilledRunAreRemovedAndThoseOfARunningOneKept) {
  const std::string ended = dir.File("prefs.key.tmp." + std::to_string(prefs_test::EndedProcessId()));
  // The suffix is a process id, and the parent process is alive while the test runs, so this file
  // counts as still in use.
  const std::string running = dir.File("prefs.key.tmp." + std::to_string(getppid()));
  std::ofstream(ended) << "half a key";
  std::ofstream(running) << "being written";
  ASSERT_TRUE(PrefsCipher::ResolveKeyMaterial(dir.path()));
  struct stat st {};
  EXPECT_NE(stat(ended.c_str(), &st), 0);
  EXPECT_EQ(stat(running.c_str(), &st), 0);
}

}  // namespace
