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

namespace engine {

namespace {

PrefsStore* g_current = nullptr;

// Milliseconds a flush waits for another process that holds the file before giving up for
// this frame (the changes stay marked).
constexpr int BusyTimeoutMs = 200;

int SaturateToInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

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
  if (_db) {
    if (!_finalFlushDone) FinalFlush();
    for (sqlite3_stmt* s : {_begin, _commit, _rollback, _upsert, _delete, _deleteAll}) sqlite3_finalize(s);
    sqlite3_close_v2(_db);
  }
  if (g_current == this) g_current = nullptr;
}

void PrefsStore::SetCurrent(PrefsStore* store) { g_current = store; }
PrefsStore* PrefsStore::Current() { return g_current; }

std::string PrefsStore::LastError() const { return _db ? sqlite3_errmsg(_db) : "no database"; }

bool PrefsStore::Prepare(const char* sql, sqlite3_stmt** statement) {
  return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

bool PrefsStore::Exec(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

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
  if (::lstat(_filePath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    Debug::LogError("Saved data store " + _filePath +
                    " is a symbolic link; it is not opened, and the file it points to is left as it is");
    return false;
  }
  // Make the file owner-only before SQLite creates it (its journal files copy the mode).
  int fd = ::open(_filePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) ::close(fd);

  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(_filePath.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
    Debug::LogError("Saved data store " + _filePath + " cannot be opened: " + LastError());
    sqlite3_close_v2(_db);
    _db = nullptr;
    return false;
  }
  sqlite3_busy_timeout(_db, BusyTimeoutMs);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";
  char* message = nullptr;
  if (sqlite3_exec(_db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
    Debug::LogError("Saved data store " + _filePath + " cannot be opened: " +
                    (message ? std::string(message) : LastError()));
    sqlite3_free(message);
    sqlite3_close_v2(_db);
    _db = nullptr;
    return false;
  }
  bool prepared = Prepare("BEGIN IMMEDIATE", &_begin) && Prepare("COMMIT", &_commit) &&
                  Prepare("ROLLBACK", &_rollback) &&
                  Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", &_upsert) &&
                  Prepare("DELETE FROM prefs WHERE key = ?1", &_delete) &&
                  Prepare("DELETE FROM prefs", &_deleteAll);
  if (!prepared || !Load()) {
    Debug::LogError("Saved data store " + _filePath + " cannot be read: " + LastError());
    for (sqlite3_stmt* s : {_begin, _commit, _rollback, _upsert, _delete, _deleteAll}) sqlite3_finalize(s);
    sqlite3_close_v2(_db);
    _db = nullptr;
    return false;
  }
  return true;
}

bool PrefsStore::Load() {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
      Debug::LogWarning("Saved data store " + _filePath + " has a row whose key is not text; it is left alone");
      continue;
    }
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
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
  return rc == SQLITE_DONE;
}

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
    if (std::isnan(v)) return defaultValue;
    if (v >= 2147483648.0) return std::numeric_limits<int>::max();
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
  if (_db) _dirty.insert(key);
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
  if (_db) _dirty.insert(key);
}

void PrefsStore::DeleteAll() {
  _values.clear();
  _dirty.clear();
  if (_db) _pendingDeleteAll = true;
}

bool PrefsStore::WriteDirty(std::string& error) {
  if (!Exec(_begin)) {
    error = LastError();
    return false;
  }
  bool ok = true;
  if (_pendingDeleteAll) ok = Exec(_deleteAll);
  for (auto it = _dirty.begin(); ok && it != _dirty.end(); ++it) {
    const std::string& key = *it;
    const Entry* e = Find(key);
    if (!e) {
      sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      ok = Exec(_delete);
      sqlite3_clear_bindings(_delete);
      continue;
    }
    if (e->kind == PrefsValueKind::Unreadable || e->kind == PrefsValueKind::None) continue;  // never marked
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (e->kind) {
      case PrefsValueKind::Int: sqlite3_bind_int64(_upsert, 2, e->integer); break;
      case PrefsValueKind::Float: sqlite3_bind_double(_upsert, 2, e->real); break;
      default:
        sqlite3_bind_text(_upsert, 2, e->text.data(), static_cast<int>(e->text.size()), SQLITE_STATIC);
        break;
    }
    ok = Exec(_upsert);
    sqlite3_clear_bindings(_upsert);
  }
  if (ok) ok = Exec(_commit);
  if (!ok) {
    error = LastError();
    if (!sqlite3_get_autocommit(_db)) Exec(_rollback);
    return false;
  }
  return true;
}

bool PrefsStore::Flush() {
  if (!_db || PendingChanges() == 0) return true;
  std::string error;
  if (!WriteDirty(error)) {
    if (_failedFlushes++ == 0) {
      Debug::LogError("Saved data could not be written to " + _filePath + ": " + error +
                      "; the changes are kept and written by a later flush");
    }
    return false;
  }
  if (_failedFlushes > 0) {
    Debug::Log("Saved data written to " + _filePath + " after " + std::to_string(_failedFlushes) +
               " failed attempts");
    _failedFlushes = 0;
  }
  _dirty.clear();
  _pendingDeleteAll = false;
  ++_commits;
  return true;
}

bool PrefsStore::FinalFlush(const std::function<std::string(const std::string&)>& name) {
  _finalFlushDone = true;
  if (!_db || PendingChanges() == 0) return true;
  std::string error;
  if (WriteDirty(error)) {
    _dirty.clear();
    _pendingDeleteAll = false;
    ++_commits;
    return true;
  }
  // Say what is lost, by name, a bounded number of them.
  constexpr std::size_t shown = 20;
  std::string lost;
  std::size_t listed = 0;
  if (_pendingDeleteAll) {
    lost = "the deletion of every value";
    ++listed;
  }
  for (const std::string& key : _dirty) {
    if (listed == shown) break;
    if (!lost.empty()) lost += ", ";
    lost += name ? name(key) : key;
    ++listed;
  }
  if (PendingChanges() > listed) lost += " and " + std::to_string(PendingChanges() - listed) + " more";
  const std::size_t count = PendingChanges();
  Debug::LogError("Saved data could not be written to " + _filePath + " at exit (" + error + "); " +
                  std::to_string(count) + (count == 1 ? " change of this run is" : " changes of this run are") +
                  " not saved: " + lost);
  return false;
}

std::vector<std::string> PrefsStore::KeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : _values) {
    if (key.compare(0, prefix.size(), prefix) == 0) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace engine
