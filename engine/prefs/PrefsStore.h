#pragma once
// The player's preferences: a flat store of string keys holding an int, a float or a string.
//
// Storage: `prefs.sqlite3` in a data directory, one table `prefs(key TEXT PRIMARY KEY, value)`
// whose values are SQLite INTEGER (int), REAL (float) or TEXT (string). The file runs in WAL
// mode with synchronous=FULL, so a crash or a power loss keeps every committed flush and never
// leaves a half-written store.
//
// Reads come from memory: every row is loaded when the store opens. Sets change memory at
// once and mark the key; Flush() writes every marked key in ONE transaction (the engine
// flushes at the end of every frame and on quit; Save() flushes now). A flush with nothing
// marked touches nothing. Setting a key to the kind and value it already holds marks nothing.
//
// Typed reads (the engine's convention):
//   GetInt    INTEGER: the value, saturated to the int range; REAL: truncated toward zero and
//             saturated (NaN gives the default); TEXT: the default.
//   GetFloat  REAL: the value (beyond the float range: the largest float of that sign);
//             INTEGER: converted; TEXT: the default.
//   GetString TEXT: the value; INTEGER, REAL: the default.
//   An absent key gives the default.
// SQLite keeps a NaN REAL as NULL, so a NULL value reads as a float NaN.
//
// Bad rows: a value of another kind (a BLOB) is logged once when the store opens and reads as
// the default; HasKey is true for it and it stays in the file untouched until the key is set
// or deleted. A row whose key is not text is logged and left alone.
//
// A failed flush (disk full, file locked, I/O error) rolls back, logs an error (once per run of
// failures) and keeps every marked key for the next flush; memory stays as the game set it.
// The last flush of a run (FinalFlush, which the destructor makes when nobody did) that still
// fails logs one error naming every change that is lost.
//
// A store file that is a symbolic link is refused (logged; OpenDirectory gives null), so its
// target is never written.
//
// Main thread only. One store is current at a time (SetCurrent), for the PlayerPrefs facade.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefsValueKind { None, Int, Float, String, Unreadable };

class PrefsStore {
 public:
  // The store file's name inside the data directory.
  static constexpr const char* FileName = "prefs.sqlite3";

  // Opens (creating when missing) `dir` with mode 0700 and `prefs.sqlite3` in it, and loads
  // every row. Null when the directory or the file cannot be used (logged): the caller should
  // then run on InMemory() so that the player's file is left as it is.
  static std::unique_ptr<PrefsStore> OpenDirectory(const std::string& dir);
  // A store that keeps nothing after the run (tests, or no usable directory).
  static std::unique_ptr<PrefsStore> InMemory();

  // Flushes what is still marked; stops being current if it was.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  PrefsValueKind KindOf(const std::string& key) const;
  // The stored text of a TEXT value, without copying; null when absent or not text. Valid
  // until the key is next set or deleted.
  const std::string* FindString(const std::string& key) const;

  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the marked changes now (same as Flush).
  void Save() { Flush(); }
  // Writes every marked change in one transaction. True when nothing is left marked.
  bool Flush();

  // The last flush of a run: writes what is marked; when that fails, logs one error that names
  // every unsaved key, each through `name` when given (so encrypted keys can be told by their
  // plain names). True when nothing was lost.
  bool FinalFlush(const std::function<std::string(const std::string&)>& name = {});

  // Every key that starts with `prefix`, sorted.
  std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

  // Keys marked and not yet written (a pending DeleteAll counts as one).
  std::size_t PendingChanges() const { return _dirty.size() + (_pendingDeleteAll ? 1 : 0); }
  // Transactions committed by Flush since the store opened.
  std::uint64_t CommittedFlushes() const { return _commits; }
  bool IsPersistent() const { return _db != nullptr; }
  // The data directory and the file; empty for an in-memory store.
  const std::string& Directory() const { return _directory; }
  const std::string& FilePath() const { return _filePath; }

  // The store the PlayerPrefs facade uses (not owned; null when none).
  static void SetCurrent(PrefsStore* store);
  static PrefsStore* Current();

 private:
  struct Entry {
    PrefsValueKind kind = PrefsValueKind::None;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;
  };

  PrefsStore() = default;
  bool Open(const std::string& dir);
  bool Load();
  bool Prepare(const char* sql, sqlite3_stmt** statement);
  bool Exec(sqlite3_stmt* statement);
  bool WriteDirty(std::string& error);
  void Set(const std::string& key, Entry entry);
  const Entry* Find(const std::string& key) const;
  std::string LastError() const;

  std::unordered_map<std::string, Entry> _values;
  std::set<std::string> _dirty;  // ordered, so a flush writes in a repeatable order
  bool _pendingDeleteAll = false;
  std::uint64_t _commits = 0;
  int _failedFlushes = 0;
  bool _finalFlushDone = false;

  std::string _directory;
  std::string _filePath;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
};

}  // namespace engine
