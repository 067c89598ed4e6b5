/*
 * Keeps preferences in a memory map and passes changes to a writer that owns the SQLite
 * connection. Opening checks the path, sets up the table, loads the rows and only then gives the
 * connection to the writer. Setters and deletes change the map and record keys in `_dirty`; a
 * flush turns those keys into a batch of their current values, so several sets between flushes
 * become one change. A store with no writer is the in-memory kind: it marks nothing and its
 * flushes succeed at once.
 */
#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefsWriter.h"

namespace engine {

namespace {

PrefsStore* g_current = nullptr;

// SQLite leaves the handle null when it cannot allocate one, so there is no message to ask for.
std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Milliseconds a flush waits for another process that holds the file before giving up for
// this frame (the changes stay marked).
constexpr int BusyTimeoutMs = 200;

// Stored integers are 64-bit: 3000000000 reads as 2147483647 instead of wrapping to a negative
// number.
int SaturateToInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Converting a double beyond the float range is undefined, so 1e39 becomes the largest float
// first. NaN fails both comparisons and comes through as NaN.
float ClampToFloat(double v) {
  constexpr double maxFloat = std::numeric_limits<float>::max();
  if (v > maxFloat) return std::numeric_limits<float>::max();
  if (v < -maxFloat) return -std::numeric_limits<float>::max();
  return static_cast<float>(v);
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenDirectory(const std::string& dir) {
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  if (!store->Open(dir)) return nullptr;
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

PrefsStore::~PrefsStore() {
  // Skipped when FinalFlush already ran, so a failed last write is not tried and reported twice.
  if (_writer && !_finalFlushDone) FinalFlush();
  _writer.reset();
  if (g_current == this) g_current = nullptr;
}

void PrefsStore::SetCurrent(PrefsStore* store) { g_current = store; }
PrefsStore* PrefsStore::Current() { return g_current; }


bool PrefsStore::Open(const std::string& dir) {
  std::string why;
  if (!EnsureDirectory(dir, &why)) {
    Debug::LogError("Saved data directory cannot be used: " + why);
    return false;
  }
  _directory = dir;
  _filePath = JoinPath(dir, FileName);

  // A linked store would have SQLite write wherever the link points.
  struct stat st {};
  // lstat looks at the link itself, where stat would follow it and hide it.
  if (::lstat(_filePath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    Debug::LogError("Saved data store " + _filePath +
                    " is a symbolic link; it is not opened, and the file it points to is left as it is");
    return false;
  }
  // Make the file owner-only before SQLite creates it (its journal files copy the mode).
  int fd = ::open(_filePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) ::close(fd);

  // NOMUTEX leaves out SQLite's own locking, so one thread at a time may use the connection. Setup
  // and loading finish here before the writer takes it.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(_filePath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    Debug::LogError("Saved data store " + _filePath + " cannot be opened: " + ErrorOf(db));
    // A failed open can still return a handle, which must be closed; closing null does nothing.
    sqlite3_close_v2(db);
    return false;
  }
  // The writer thread waits this long for another program that holds the file; the frame
  // never does.
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  // The value column has no declared type, so SQLite keeps each value's own type, which Load
  // relies on to tell the kinds apart.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";
  char* message = nullptr;
  if (sqlite3_exec(db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
    Debug::LogError("Saved data store " + _filePath + " cannot be opened: " +
                    (message ? std::string(message) : ErrorOf(db)));
    sqlite3_free(message);
    sqlite3_close_v2(db);
    return false;
  }
  // A partial load counts as failure, so the game never runs on half of the saved values.
  if (!Load(db)) {
    Debug::LogError("Saved data store " + _filePath + " cannot be read: " + ErrorOf(db));
    sqlite3_close_v2(db);
    return false;
  }
  auto writer = std::make_unique<PrefsWriter>(db, _filePath);  // owns `db` from here on
  if (!writer->Ready()) {
    Debug::LogError("Saved data store " + _filePath + " cannot be written: " + ErrorOf(db));
    return false;
  }
  _writer = std::move(writer);
  return true;
}

bool PrefsStore::Load(sqlite3* db) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    // The type is checked first because sqlite3_column_text would convert a number to text.
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
      Debug::LogWarning("Saved data store " + _filePath + " has a row whose key is not text; it is left alone");
      continue;
    }
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // The length comes from SQLite, not from a terminator, so a key with a NUL inside survives
    // whole.
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    Entry entry;
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER:
        entry.kind = PrefsValueKind::Int;
        entry.integer = sqlite3_column_int64(select, 1);
        break;
      case SQLITE_FLOAT:
        entry.kind = PrefsValueKind::Float;
        entry.real = sqlite3_column_double(select, 1);
        break;
      case SQLITE_NULL:
        entry.kind = PrefsValueKind::Float;
        entry.real = std::numeric_limits<double>::quiet_NaN();
        break;
      case SQLITE_TEXT: {
        entry.kind = PrefsValueKind::String;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        entry.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        break;
      }
      default:
        entry.kind = PrefsValueKind::Unreadable;
        Debug::LogWarning("Saved value \"" + key +
                          "\" is not an int, a float or a text; it reads as the default and is kept "
                          "until it is set again");
        break;
    }
    _values[std::move(key)] = std::move(entry);
  }
  sqlite3_finalize(select);
  // The loop also ends on an error, and only SQLITE_DONE means that every row was seen.
  return rc == SQLITE_DONE;
}

// The pointer stays good while other keys are added, since the map does not move its elements, but
// not once this key is erased.
const PrefsStore::Entry* PrefsStore::Find(const std::string& key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (e->kind == PrefsValueKind::Int) return SaturateToInt(e->integer);
  if (e->kind == PrefsValueKind::Float) {
    double v = e->real;
    // NaN would fail both range checks below and reach the cast, which is undefined for it.
    if (std::isnan(v)) return defaultValue;
    if (v >= 2147483648.0) return std::numeric_limits<int>::max();
    // The bound lies one below the smallest int because the cast drops the fraction: -2147483648.5
    // still truncates to -2147483648.
    if (v <= -2147483649.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);  // truncates toward zero
  }
  return defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (e->kind == PrefsValueKind::Float) return ClampToFloat(e->real);
  if (e->kind == PrefsValueKind::Int) return static_cast<float>(e->integer);
  return defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const Entry* e = Find(key);
  if (!e || e->kind != PrefsValueKind::String) return defaultValue;
  return e->text;
}

const std::string* PrefsStore::FindString(const std::string& key) const {
  const Entry* e = Find(key);
  return e && e->kind == PrefsValueKind::String ? &e->text : nullptr;
}

bool PrefsStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

PrefsValueKind PrefsStore::KindOf(const std::string& key) const {
  const Entry* e = Find(key);
  return e ? e->kind : PrefsValueKind::None;
}

void PrefsStore::Set(const std::string& key, Entry entry) {
  auto it = _values.find(key);
  if (it != _values.end()) {
    const Entry& old = it->second;
    // 0.0 and -0.0 compare equal, so the sign is checked too and a change between them is saved.
    // An Unreadable entry matches none of the cases, so setting it always replaces it.
    bool same = old.kind == entry.kind &&
                ((old.kind == PrefsValueKind::Int && old.integer == entry.integer) ||
                 (old.kind == PrefsValueKind::Float && old.real == entry.real &&
                  std::signbit(old.real) == std::signbit(entry.real)) ||  // NaN is never the same
                 (old.kind == PrefsValueKind::String && old.text == entry.text));
    if (same) return;
    it->second = std::move(entry);
  } else {
    _values.emplace(key, std::move(entry));
  }
  // The mark holds only the key; its value is looked up when the flush builds the batch.
  if (_writer) _dirty.insert(key);
}

void PrefsStore::SetInt(const std::string& key, int value) {
  Entry e;
  e.kind = PrefsValueKind::Int;
  e.integer = value;
  Set(key, std::move(e));
}

void PrefsStore::SetFloat(const std::string& key, float value) {
  Entry e;
  e.kind = PrefsValueKind::Float;
  e.real = value;
  Set(key, std::move(e));
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  Entry e;
  e.kind = PrefsValueKind::String;
  e.text = value;
  Set(key, std::move(e));
}

void PrefsStore::DeleteKey(const std::string& key) {
  if (_values.erase(key) == 0) return;
  // The key is now marked but absent from the map, which HandToWriter reads as a deletion.
  if (_writer) _dirty.insert(key);
}

void PrefsStore::DeleteAll() {
  _values.clear();
  // The wipe covers the earlier marks. Keys set afterwards are marked again and travel in the same
  // batch as the wipe.
  _dirty.clear();
  if (_writer) _pendingDeleteAll = true;
}

std::size_t PrefsStore::PendingChanges() const {
  // Three marked keys, a pending wipe and two changes still with the writer give 3 + 1 + 2 = 6.
  return _dirty.size() + (_pendingDeleteAll ? 1 : 0) + (_writer ? _writer->Pending() : 0);
}

std::uint64_t PrefsStore::CommittedFlushes() const { return _writer ? _writer->Commits() : 0; }

void PrefsStore::HandToWriter() {
  if (!_writer || (_dirty.empty() && !_pendingDeleteAll)) return;
  _batch.Clear();
  _batch.deleteAll = _pendingDeleteAll;
  for (const std::string& key : _dirty) {
    const Entry* e = Find(key);
    if (e && (e->kind == PrefsValueKind::Unreadable || e->kind == PrefsValueKind::None)) continue;  // never marked
    PrefsChange& change = _batch.Slot(key);
    // An absent entry is sent as None, which stands for deleting the key.
    change.kind = e ? e->kind : PrefsValueKind::None;
    change.integer = e ? e->integer : 0;
    change.real = e ? e->real : 0.0;
    if (e) change.text.assign(e->text);
    else change.text.clear();
  }
  _writer->Hand(_batch);
  // The marks go even though nothing may be committed yet; from here the writer's own pending
  // count covers these changes.
  _dirty.clear();
  _pendingDeleteAll = false;
}

// What the writer did since the last look, told on this thread: the first failure of a run of
// failures, and the commit that ends it.
void PrefsStore::ReportWriter() {
  // The writer's counters only show totals, so each look compares them with the last ones seen. If
  // 2 failures were seen before a run and 5 are seen when it ends, the log says 5 - 2 = 3 failed
  // attempts.
  const std::uint64_t failed = _writer->FailedCommits();
  if (failed > _failedSeen) {
    if (!_failing) {
      Debug::LogError("Saved data could not be written to " + _filePath + ": " + _writer->LastError() +
                      "; the changes are kept and written by a later flush");
      _failing = true;
      _failedAtStart = _failedSeen;
    }
    _failedSeen = failed;
  }
  const std::uint64_t commits = _writer->Commits();
  if (commits > _commitsSeen) {
    _commitsSeen = commits;
    // A commit that leaves changes pending does not end the run of failures.
    if (_failing && _writer->Pending() == 0) {
      Debug::Log("Saved data written to " + _filePath + " after " + std::to_string(_failedSeen - _failedAtStart) +
                 " failed attempts");
      _failing = false;
    }
  }
}

void PrefsStore::FlushInBackground() {
  if (!_writer) return;
  HandToWriter();
  // This does not wait for the batch just handed over, so its outcome may be reported only by a
  // later flush.
  ReportWriter();
}

bool PrefsStore::Flush() {
  if (!_writer) return true;
  HandToWriter();
  // Waiting comes before the report, so a failure of this very flush is logged now.
  const bool written = _writer->Wait();
  ReportWriter();
  return written;
}

bool PrefsStore::FinalFlush(const std::function<std::string(const std::string&)>& name) {
  // Set before the outcome is known, so the destructor does not flush again even after a failure.
  _finalFlushDone = true;
  if (!_writer) return true;
  HandToWriter();
  if (_writer->Wait()) return true;
  ReportWriter();
  // Say what is lost, by name, a bounded number of them.
  bool deleteAll = false;
  const std::vector<std::string> keys = _writer->PendingKeys(&deleteAll);
  // With 25 keys the message names 20 and adds "and 5 more". A pending wipe takes one of the 20
  // places, so 19 keys are named and 6 are left over.
  constexpr std::size_t shown = 20;
  std::string lost;
  std::size_t listed = 0;
  if (deleteAll) {
    lost = "the deletion of every value";
    ++listed;
  }
  for (const std::string& key : keys) {
    if (listed == shown) break;
    if (!lost.empty()) lost += ", ";
    // An empty `name` tests false, and the stored key is then shown as it is.
    lost += name ? name(key) : key;
    ++listed;
  }
  const std::size_t count = keys.size() + (deleteAll ? 1 : 0);
  if (count > listed) lost += " and " + std::to_string(count - listed) + " more";
  Debug::LogError("Saved data could not be written to " + _filePath + " at exit (" + _writer->LastError() + "); " +
                  std::to_string(count) + (count == 1 ? " change of this run is" : " changes of this run are") +
                  " not saved: " + lost);
  return false;
}

std::vector<std::string> PrefsStore::KeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : _values) {
    // A key shorter than the prefix compares unequal, and an empty prefix matches every key.
    if (key.compare(0, prefix.size(), prefix) == 0) keys.push_back(key);
  }
  // The map has no fixed order, so sorting makes the result repeatable.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace engine
