#pragma once
// The cipher of the encrypted saved values, and where its key material comes from.
//
// E(text) = Base64 (standard alphabet, padded) of AES-256-CBC with PKCS#7 padding over the
// text's bytes, with key = SHA-256(key material) and IV = the first 16 bytes of SHA-256(key).
// The IV is fixed on purpose: E is deterministic, because a saved value is found again by
// enciphering its plain key. This keeps casual edits out of the saves; it protects nothing.
// Data written under one key material cannot be read under another.
//
// Key material, in order (ResolveKeyMaterial):
//   1. the environment variable SIDEBRAWL_PREFS_KEY, when not empty;
//   2. the value from the game's settings file, when not empty;
//   3. the text of `prefs.key` beside the store; made on the first run from 32 random bytes
//      (hex), owner-only (0600), and published whole or not at all.
//   A store without a directory gets a random key for the run.
// The key material is never logged.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PrefsCipher {
 public:
  static constexpr const char* KeyFileName = "prefs.key";
  static constexpr const char* KeyEnvironmentVariable = "SIDEBRAWL_PREFS_KEY";

  explicit PrefsCipher(std::string_view keyMaterial);
  ~PrefsCipher();
  PrefsCipher(const PrefsCipher&) = default;
  PrefsCipher& operator=(const PrefsCipher&) = default;

  // E(text). Never fails in practice; an internal cipher failure is logged and gives "".
  std::string Encrypt(std::string_view text) const;
  // The inverse of E: nullopt for text that is not strict Base64, whose length is not a whole
  // number of cipher blocks, or whose padding does not check out (a wrong key, a damaged value).
  std::optional<std::string> Decrypt(std::string_view cipherText) const;

  // Standard alphabet with '=' padding, no line breaks.
  static std::string Base64Encode(std::string_view bytes);
  // Strict: length a multiple of 4, only alphabet characters, at most two '=' and only at the
  // end; no spaces or line breaks. Anything else gives nullopt.
  static std::optional<std::string> Base64Decode(std::string_view text);

  // 32 random bytes as 64 lower-case hex digits; nullopt when the system has no randomness.
  static std::optional<std::string> RandomKeyMaterial();
  // See the order above. `dataDir` empty: a random key for the run. Nullopt when the key file
  // exists but cannot be read or is empty, or cannot be made (logged, never overwritten).
  // `source`, when given, gets where the key came from, for messages ("SIDEBRAWL_PREFS_KEY",
  // "the settings file", "the key file DIR/prefs.key", "the new key file DIR/prefs.key").
  // Temporary key files a killed run left in `dataDir` are removed first.
  static std::optional<std::string> ResolveKeyMaterial(const std::string& dataDir,
                                                       const std::string& settingsKeyMaterial = {},
                                                       std::string* source = nullptr);

 private:
  unsigned char _key[32];
  unsigned char _iv[16];
};

}  // namespace engine
