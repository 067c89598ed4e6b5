#pragma once
// The preferences store's writer: a thread of its own that commits the store's changes to its
// SQLite file, so the frame hands its changes over and never waits for the disk.
//
// - Hand() copies a batch of changes into the writer's queue and wakes it; it never waits for
//   the disk (only for the queue's lock, which the thread holds for a copy, never for I/O).
// - The thread commits everything handed since its last commit in ONE transaction: the file
//   holds whole flushes only, and a crash loses at most what was handed after the last commit.
//   Batches handed while a commit runs are merged (a later change of a key replaces the
//   earlier one; a delete-all drops what came before it) and committed next.
// - A commit that fails (another program holds the file, disk full, I/O error) rolls back and
//   keeps its changes, under anything handed later; they are tried again when more is handed or
//   somebody waits. The thread never spins on a failing file.
// - Wait() blocks until one attempt has covered everything handed so far; true when nothing is
//   left to write (the durable points: a level's result, the data at quit).
// - The counters and the last error are for the store's main thread, which does the logging.
// Destruction stops the thread after the commit in progress; what is left is not written (the
// store's last flush waits before that and names what is lost).

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefsValueKind;

// One key's new value; kind None deletes the key.
struct PrefsChange {
  std::string key;
  PrefsValueKind kind{};
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

// Changes of one or more flushes. Slots are kept between uses, so refilling a batch of the
// same keys allocates nothing.
class PrefsBatch {
 public:
  bool deleteAll = false;
  bool Empty() const { return !deleteAll && _used == 0; }
  std::size_t Size() const { return _used; }
  const PrefsChange& operator[](std::size_t i) const { return _changes[i]; }
  // A slot for `key`: its earlier change when there is one, else a fresh one.
  PrefsChange& Slot(const std::string& key);
  // Applies `later` on top of this batch.
  void Merge(const PrefsBatch& later);
  void Clear() {
    deleteAll = false;
    _used = 0;
  }

 private:
  std::vector<PrefsChange> _changes;
  std::size_t _used = 0;
};

class PrefsWriter {
 public:
  // Takes over `db` (open, with the prefs table) and starts the thread. `filePath` names the
  // file in error texts.
  PrefsWriter(sqlite3* db, std::string filePath);
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // False when the statements could not be prepared (the thread is then not started).
  bool Ready() const { return _ready; }

  // Queues `batch` for the next commit and wakes the thread.
  void Hand(const PrefsBatch& batch);
  // Blocks until an attempt made after this call covered everything handed; true when
  // nothing is left to write.
  bool Wait();

  // Changes handed and not yet committed (a pending delete-all counts as one).
  std::size_t Pending() const;
  // Keys handed and not yet committed, in the order they were first handed.
  std::vector<std::string> PendingKeys(bool* deleteAll) const;
  std::uint64_t Commits() const;
  std::uint64_t FailedCommits() const;
  std::string LastError() const;

 private:
  void Run();
  bool Commit(const PrefsBatch& batch, std::string& error);
  bool Exec(sqlite3_stmt* statement);
  bool Prepare(const char* sql, sqlite3_stmt** statement);

  sqlite3* _db;
  std::string _filePath;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  bool _ready = false;

  mutable std::mutex _mutex;
  std::condition_variable _wake;  // the thread: work handed, a wait, or stop
  std::condition_variable _done;  // waiters: an attempt finished
  PrefsBatch _incoming;           // handed since the thread last took work
  PrefsBatch _working;            // being committed, or kept after a failed commit
  bool _committing = false;
  bool _retry = false;
  bool _stop = false;
  std::uint64_t _attempts = 0;
  std::uint64_t _commits = 0;
  std::uint64_t _failed = 0;
  std::string _lastError;
  std::thread _thread;
};

}  // namespace engine
