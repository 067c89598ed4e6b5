/*
 * Keeps typed values enciphered in a PrefsStore, with one cached Entry per plain key. Getters and
 * Write first call Sync, which compares the cached text with the stored one and deciphers only on
 * a difference. Values that cannot be read stay stored until a different value is written, and
 * Entry::heldBack carries that rule from a getter to the next Write. Open decides whether the
 * given store is used at all or a memory-only one takes its place.
 */
#include "engine/prefs/EncryptedPrefsStore.h"

#include <bit>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

EncryptedPrefsStore* g_current = nullptr;

// Shifts fix the byte order whatever the machine uses: 258 (0x102) becomes 02 01 00 00 before
// Base64.
std::string EncodeBits(std::uint32_t bits) {
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
  return PrefsCipher::Base64Encode(std::string_view(bytes, 4));
}

std::optional<std::uint32_t> DecodeBits(const std::string& payload) {
  auto bytes = PrefsCipher::Base64Decode(payload);
  if (!bytes || bytes->size() != 4) return std::nullopt;
  std::uint32_t bits = 0;
  // Going through unsigned char matters: a byte such as 0xFF in a signed char would widen to
  // 0xFFFFFFFF and set the higher bits too.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[i])) << (8 * i);
  return bits;
}

// Decodes each sequence to its code point, since well-formed lead and continuation bytes alone do
// not make valid UTF-8. An empty string passes.
bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      length = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + length > n) return false;
    for (std::size_t k = 1; k < length; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point for each sequence length, indexed by length, refuses overlong forms:
    // C0 80 decodes to 0, below 0x80. Surrogates and values above 0x10FFFF are refused as well.
    static const std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

EncryptedPrefsStore::EncryptedPrefsStore(PrefsStore& store, std::string_view keyMaterial)
    : _store(&store), _cipher(keyMaterial) {}

EncryptedPrefsStore::~EncryptedPrefsStore() {
  // Keeps the facade from reaching a destroyed store; another store that has become current since
  // is left alone.
  if (g_current == this) g_current = nullptr;
}

std::unique_ptr<EncryptedPrefsStore> EncryptedPrefsStore::Open(PrefsStore& store,
                                                               const std::string& settingsKeyMaterial) {
  std::string source;
  auto material = PrefsCipher::ResolveKeyMaterial(store.Directory(), settingsKeyMaterial, &source);
  if (material) {
    auto result = std::make_unique<EncryptedPrefsStore>(store, *material);
    if (result->KeyOpensStore()) {
      // Only noted here, so that opening a store writes nothing; Write adds the row with the first
      // value.
      result->_writeCheck = !store.HasKey(CheckKey);
      return result;
    }
    Debug::LogError("Encrypted saved values in " + store.FilePath() + " cannot be opened with the key from " + source +
                    ": it is not the key they were saved with. This run starts them from their defaults and keeps "
                    "them in memory only; the saved values are left as they are. To play on from them, bring back "
                    "the key they were saved with (the file " + PrefsCipher::KeyFileName +
                    " beside the store, or the same " + PrefsCipher::KeyEnvironmentVariable +
                    " as before) and start the game again");
  } else {
    Debug::LogError("Encrypted saved values have no key; this run keeps them in memory only");
  }
  auto memory = PrefsStore::InMemory();
  auto result = std::make_unique<EncryptedPrefsStore>(*memory, PrefsCipher::RandomKeyMaterial().value_or(""));
  // Moving the unique_ptr leaves the PrefsStore where it is, so the pointer taken by the
  // constructor stays valid. A set _ownedStore is also what makes Persistent() false.
  result->_ownedStore = std::move(memory);
  return result;
}

bool EncryptedPrefsStore::KeyOpensStore() const {
  if (const std::string* check = _store->FindString(CheckKey)) {
    auto plain = _cipher.Decrypt(*check);
    // A check row that is text decides alone; the stored keys are not counted then.
    return plain && *plain == CheckText;
  }
  // No check row (or a damaged one): a store from before the check, or a new one. The right
  // key deciphers every stored key to text; a wrong one almost none.
  std::size_t total = 0;
  std::size_t opened = 0;
  for (const std::string& stored : _store->KeysWithPrefix(KeyPrefix)) {
    // CheckKey starts with KeyPrefix too, but what follows is not an enciphered key and would
    // count against the right key.
    if (stored == CheckKey) continue;
    ++total;
    auto plain = _cipher.Decrypt(std::string_view(stored).substr(std::string_view(KeyPrefix).size()));
    if (plain && IsUtf8(*plain)) ++opened;
  }
  // More than half must open: 3 of 5 is enough, 2 of 4 is not. Some damaged rows therefore do not
  // lock the player out.
  return total == 0 || opened * 2 > total;
}

std::string EncryptedPrefsStore::PlainKeyOf(const std::string& storedKey) const {
  if (storedKey == CheckKey) return "the key check";
  // A walk over the keys used so far, since the map is indexed by plain key.
  for (const auto& [plain, entry] : _entries) {
    if (entry.storedKey == storedKey) return plain;
  }
  return storedKey;
}

void EncryptedPrefsStore::SetCurrent(EncryptedPrefsStore* store) { g_current = store; }
EncryptedPrefsStore* EncryptedPrefsStore::Current() { return g_current; }

// A new entry starts as Unknown, so callers that need the value must Sync it. References into an
// unordered_map survive later insertions, so callers may hold the result. Finding a saved value
// again relies on Encrypt giving the same text for the same key.
EncryptedPrefsStore::Entry& EncryptedPrefsStore::EntryFor(const std::string& key) {
  auto it = _entries.find(key);
  if (it != _entries.end()) return it->second;
  Entry entry;
  entry.storedKey = std::string(KeyPrefix) + _cipher.Encrypt(key);
  return _entries.emplace(key, std::move(entry)).first->second;
}

const std::string& EncryptedPrefsStore::StoredKey(const std::string& plainKey) { return EntryFor(plainKey).storedKey; }

void EncryptedPrefsStore::WarnOnce(const std::string& key, Entry& entry, const char* why) {
  if (entry.warned) return;
  // Sync clears this by building a new Entry when the stored text changes, so a newly damaged
  // value is reported again.
  entry.warned = true;
  Debug::LogWarning("Encrypted saved value \"" + key + "\" cannot be read (" + why +
                    "); it reads as its default and stays stored until the game changes it");
}

// Brings the entry in line with the stored text, deciphering only when that text changed.
void EncryptedPrefsStore::Sync(const std::string& key, Entry& entry) {
  const std::string* raw = _store->FindString(entry.storedKey);
  if (!raw) {
    if (_store->HasKey(entry.storedKey)) {
      // An Unreadable entry with an empty raw already stands for a value that is not text.
      // Rebuilding it on every read would lose warned and heldBack, repeating the warning and
      // letting a default overwrite the value.
      if (entry.state != State::Unreadable || !entry.raw.empty()) {
        entry = Entry{entry.storedKey, State::Unreadable, {}, {}, {}, false, {}};
      }
      WarnOnce(key, entry, "not a text");
    } else if (entry.state != State::Absent) {
      entry = Entry{entry.storedKey, State::Absent, {}, {}, {}, false, {}};
    }
    return;
  }
  if (raw->empty()) {
    if (entry.state != State::Absent) entry = Entry{entry.storedKey, State::Absent, {}, {}, {}, false, {}};
    return;
  }
  // Unchanged text keeps the whole entry, including warned and heldBack.
  if ((entry.state == State::Readable || entry.state == State::Unreadable) && entry.raw == *raw) return;

  // Set to Unreadable first, so the early return below leaves the right state, with raw kept to
  // avoid deciphering the same bad text again.
  entry = Entry{entry.storedKey, State::Unreadable, *raw, {}, {}, false, {}};
  ++_decipherCount;
  // Skips the type mark; raw is not empty here, so there is a character to drop.
  auto plain = _cipher.Decrypt(std::string_view(*raw).substr(1));
  if (!plain) {
    WarnOnce(key, entry, "it does not decipher");
    return;
  }
  entry.state = State::Readable;
  // Must come before the move below, which empties *plain.
  entry.bits = DecodeBits(*plain);
  entry.plain = std::move(*plain);
}

int EncryptedPrefsStore::GetInt(const std::string& key, int defaultValue) {
  Entry& e = EntryFor(key);
  Sync(key, e);
  // As the mark is not checked, a stored float reads as its bit pattern: 1.0f gives 1065353216.
  if (e.state == State::Readable && e.bits) return static_cast<int>(*e.bits);
  if (e.state == State::Absent) return defaultValue;
  if (e.state == State::Readable) WarnOnce(key, e, "not an int");
  // Remembers what was handed out. After a default of 0 this is "1" + "AAAAAA==", so SetInt(key,
  // 0) leaves the stored text alone and SetInt(key, 5) replaces it.
  e.heldBack = IntMark + EncodeBits(static_cast<std::uint32_t>(defaultValue));
  return defaultValue;
}

float EncryptedPrefsStore::GetFloat(const std::string& key, float defaultValue) {
  Entry& e = EntryFor(key);
  Sync(key, e);
  if (e.state == State::Readable && e.bits) return std::bit_cast<float>(*e.bits);
  if (e.state == State::Absent) return defaultValue;
  if (e.state == State::Readable) WarnOnce(key, e, "not a float");
  e.heldBack = FloatMark + EncodeBits(std::bit_cast<std::uint32_t>(defaultValue));
  return defaultValue;
}

std::string EncryptedPrefsStore::GetString(const std::string& key, const std::string& defaultValue) {
  Entry& e = EntryFor(key);
  Sync(key, e);
  // A stored int reads here as its Base64 payload, such as "BQAAAA==" for 5.
  if (e.state == State::Readable && IsUtf8(e.plain)) return e.plain;
  if (e.state == State::Absent) return defaultValue;
  if (e.state == State::Readable) WarnOnce(key, e, "not a text");
  e.heldBack = StringMark + defaultValue;
  return defaultValue;
}

void EncryptedPrefsStore::Write(const std::string& key, char mark, std::string payload) {
  Entry& e = EntryFor(key);
  // Both comparisons below need the entry to match what is stored now, not what was last read.
  Sync(key, e);
  // The mark has to match too: the string "BQAAAA==" has the same payload as the int 5 but is
  // stored differently. A Readable entry has a non-empty raw, so front() is valid.
  if (e.state == State::Readable && e.plain == payload && e.raw.front() == mark) return;  // already stored
  // heldBack also covers text that deciphers but did not fit the type it was read as, where the
  // state is Readable.
  bool unreadable = e.state == State::Unreadable || e.heldBack.has_value();
  if (e.heldBack && e.heldBack->size() == payload.size() + 1 && e.heldBack->front() == mark &&
      e.heldBack->compare(1, std::string::npos, payload) == 0) {
    return;  // the default read from an unreadable value: keep the stored text as it is
  }
  if (unreadable) {
    Debug::LogWarning("Encrypted saved value \"" + key + "\" that could not be read is replaced by a new value");
  }
  if (_writeCheck) {
    // Written ahead of the first value, so later runs can test their key against it.
    _store->SetString(CheckKey, _cipher.Encrypt(CheckText));
    _writeCheck = false;
  }
  std::string stored(1, mark);
  stored += _cipher.Encrypt(payload);
  _store->SetString(e.storedKey, stored);
  // The entry now mirrors the stored text, so the next read finds raw equal and deciphers nothing.
  // bits is taken before payload is moved.
  e.state = State::Readable;
  e.raw = std::move(stored);
  e.bits = DecodeBits(payload);
  e.plain = std::move(payload);
  e.warned = false;
  e.heldBack.reset();
}

void EncryptedPrefsStore::SetInt(const std::string& key, int value) {
  Write(key, IntMark, EncodeBits(static_cast<std::uint32_t>(value)));
}

void EncryptedPrefsStore::SetFloat(const std::string& key, float value) {
  Write(key, FloatMark, EncodeBits(std::bit_cast<std::uint32_t>(value)));
}

void EncryptedPrefsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, StringMark, value);
}

// Asks the store without Sync, so an unreadable value counts as present although getters return
// the default.
bool EncryptedPrefsStore::HasKey(const std::string& key) { return _store->HasKey(EntryFor(key).storedKey); }

void EncryptedPrefsStore::DeleteKey(const std::string& key) {
  Entry& e = EntryFor(key);
  _store->DeleteKey(e.storedKey);
  // Dropping heldBack as well lets a later write of that same default be stored.
  e = Entry{e.storedKey, State::Absent, {}, {}, {}, false, {}};
}

}  // namespace engine
