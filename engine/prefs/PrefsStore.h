#pragma once
// The player's preferences: a flat store of string keys holding an int, a float or a string.
//
// Storage: `prefs.sqlite3` in a data directory, one table `prefs(key TEXT PRIMARY KEY, value)`
// whose values are SQLite INTEGER (int), REAL (float) or TEXT (string). The file runs in WAL
// mode with synchronous=FULL, so a crash or a power loss keeps every committed flush and never
// leaves a half-written store.
//
// Reads come from memory: every row is loaded when the store opens. Sets change memory at
// once and mark the key. The file is written by the store's writer thread (PrefsWriter.h), one
// transaction per commit holding whole flushes, so the file never holds half a flush:
//   FlushInBackground  hands every marked key to the writer and returns at once; the engine
//                      does this at the end of every frame, so a frame never waits for the
//                      disk (nor for another program holding the file).
//   Flush, Save        the same, then wait until it is on disk: the durable points (a level's
//                      result before the next level starts; quit).
// A crash loses at most what was handed after the writer's last commit. A flush with nothing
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
// A failed commit (disk full, file locked, I/O error) rolls back and keeps every change for the
// next one; memory stays as the game set it. The error is logged on the main thread (once per
// run of failures) by the next flush call after the writer met it.
// The last flush of a run (FinalFlush, which the destructor makes when nobody did) that still
// fails logs one error naming every change that is lost.
//
// A store file that is a symbolic link is refused (logged; OpenDirectory gives null), so its
// target is never written.
//
// Main thread only (the writer is internal). One store is current at a time (SetCurrent), for the PlayerPrefs facade.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/PrefsWriter.h"

struct sqlite3;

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

  // Writes the marked changes now and waits for them (same as Flush).
  void Save() { Flush(); }
  // Hands every marked change to the writer and waits until the writer has tried to commit
  // all it holds. True when nothing is left unwritten.
  bool Flush();
  // Hands every marked change to the writer; never waits for the disk.
  void FlushInBackground();

  // The last flush of a run: writes what is marked; when that fails, logs one error that names
  // every unsaved key, each through `name` when given (so encrypted keys can be told by their
  // plain names). True when nothing was lost.
  bool FinalFlush(const std::function<std::string(const std::string&)>& name = {});

  // Every key that starts with `prefix`, sorted.
  std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

  // Changes marked or handed and not yet written (a pending DeleteAll counts as one).
  std::size_t PendingChanges() const;
  // Transactions the writer committed since the store opened.
  std::uint64_t CommittedFlushes() const;
  bool IsPersistent() const { return _writer != nullptr; }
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
  bool Load(sqlite3* db);
  void HandToWriter();
  void ReportWriter();
  void Set(const std::string& key, Entry entry);
  const Entry* Find(const std::string& key) const;

  std::unordered_map<std::string, Entry> _values;
  std::set<std::string> _dirty;  // ordered, so a flush writes in a repeatable order
  bool _pendingDeleteAll = false;
  bool _finalFlushDone = false;
  // What the main thread last saw of the writer (for its log lines).
  std::uint64_t _failedSeen = 0;
  std::uint64_t _failedAtStart = 0;
  std::uint64_t _commitsSeen = 0;
  bool _failing = false;

  std::string _directory;
  std::string _filePath;
  PrefsBatch _batch;  // kept, so handing the same keys again allocates nothing
  std::unique_ptr<PrefsWriter> _writer;
};

}  // namespace engine
