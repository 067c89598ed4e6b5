#pragma once
// Encrypted saved values over a PrefsStore (the EncryptedPrefs facade reaches the current one).
//
// Stored form, with E from PrefsCipher:
//   key    "ENC-" + E(plain key)
//   value  a type mark, then E(payload):
//            int     "1" + E(Base64 of the 4 bytes, two's complement, little-endian)
//            float   "0" + E(Base64 of the 4 bytes of the IEEE 754 single, little-endian)
//            string  "2" + E(the string's bytes)
//   e.g. int 5: bytes 05 00 00 00 -> "BQAAAA==" -> "1" + E("BQAAAA==").
// Reading: an absent or empty stored text gives the default; otherwise the first character is
// dropped (the mark is not checked), the rest deciphered and converted back. HasKey is true
// when the store holds "ENC-" + E(plain key).
//
// Unreadable values: a stored value that does not decipher, is not Base64 of 4 bytes for an
// int or a float, is not valid UTF-8 for a string, or is not text at all, logs one warning (the
// plain key is named, never the key material) and reads as the default. Its stored text stays
// as it is: a write of exactly the default that the read returned is held back, and the first
// write of another value replaces it (logged).
//
// Cost: each plain key is enciphered once per run; a read of a value already read or written
// is two hash look-ups and a compare of the stored text, with no deciphering (a change made
// to the stored text behind this object's back is noticed and deciphered again).
//
// Main thread only. Keeps a reference to its PrefsStore, which must outlive it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/prefs/PrefsCipher.h"

namespace engine {

class PrefsStore;

class EncryptedPrefsStore {
 public:
  static constexpr const char* KeyPrefix = "ENC-";
  static constexpr char IntMark = '1';
  static constexpr char FloatMark = '0';
  static constexpr char StringMark = '2';

  // The row that tells whether a key opens the store: E(CheckText) under the first key that
  // wrote an encrypted value. '-' is not Base64, so no encrypted key can be this one.
  static constexpr const char* CheckKey = "ENC-key-check";
  static constexpr const char* CheckText = "sidebrawl saved data";

  EncryptedPrefsStore(PrefsStore& store, std::string_view keyMaterial);

  // Over `store` with the key material PrefsCipher::ResolveKeyMaterial finds for the store's
  // directory. The encrypted values of this run are kept in memory only, and the saved file
  // is never written under a wrong key, when (each logged as an error saying what to do):
  // - no key can be had (an unreadable key file);
  // - the key does not open the store's values: the check row does not decipher to
  //   CheckText, or, in a store without one, most encrypted keys do not decipher (a store
  //   with no encrypted values fits any key).
  // Otherwise the check row is written with the first encrypted value, when it is missing.
  static std::unique_ptr<EncryptedPrefsStore> Open(PrefsStore& store, const std::string& settingsKeyMaterial = {});

  // False when this run's encrypted values are kept in memory only (no key, or a wrong one).
  bool Persistent() const { return !_ownedStore; }

  int GetInt(const std::string& key, int defaultValue = 0);
  float GetFloat(const std::string& key, float defaultValue = 0.0f);
  std::string GetString(const std::string& key, const std::string& defaultValue = {});
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key);
  void DeleteKey(const std::string& key);

  // "ENC-" + E(plainKey), as stored.
  const std::string& StoredKey(const std::string& plainKey);
  // The plain key of a stored key this object has used ("the key check" for CheckKey); the
  // stored key itself when it is none of them.
  std::string PlainKeyOf(const std::string& storedKey) const;
  PrefsStore& Store() { return *_store; }
  // How many stored values this object has deciphered (diagnostics; reads of a value already
  // loaded do not add to it).
  std::uint64_t DecipherCount() const { return _decipherCount; }

  // The store the EncryptedPrefs facade uses (not owned; null when none).
  static void SetCurrent(EncryptedPrefsStore* store);
  static EncryptedPrefsStore* Current();

  ~EncryptedPrefsStore();
  EncryptedPrefsStore(const EncryptedPrefsStore&) = delete;
  EncryptedPrefsStore& operator=(const EncryptedPrefsStore&) = delete;

 private:
  enum class State { Unknown, Absent, Readable, Unreadable };
  struct Entry {
    std::string storedKey;
    State state = State::Unknown;
    std::string raw;                      // the stored text `plain` came from
    std::string plain;                    // deciphered payload
    std::optional<std::uint32_t> bits;    // payload as 4 little-endian bytes, when it is that
    bool warned = false;                  // the warning for `raw` was logged
    std::optional<std::string> heldBack;  // mark + payload of a default read from an unreadable value
  };

  // Whether the key opens the values already in the store (see Open).
  bool KeyOpensStore() const;
  Entry& EntryFor(const std::string& key);
  void Sync(const std::string& key, Entry& entry);
  void WarnOnce(const std::string& key, Entry& entry, const char* why);
  void Write(const std::string& key, char mark, std::string payload);

  std::unique_ptr<PrefsStore> _ownedStore;  // memory-only fallback (Open without a key)
  PrefsStore* _store;
  PrefsCipher _cipher;
  std::unordered_map<std::string, Entry> _entries;
  std::uint64_t _decipherCount = 0;
  bool _writeCheck = false;  // the check row is missing and goes with the first write
};

}  // namespace engine
