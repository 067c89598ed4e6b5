/*
 * Commits key changes to SQLite on a background thread, with two batches between callers and disk.
 * Handed changes merge into _incoming under _mutex; Run moves them to _working and commits that
 * with the mutex released. _working changes only on that thread and under the mutex, so others may
 * read it under the mutex even during a commit. A failed commit leaves it filled, and newer
 * changes are laid over it.
 */
#include "engine/prefs/PrefsWriter.h"

#include <sqlite3.h>

#include <utility>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// A fresh slot may be a reused one still holding old values; just the key is set here, so the
// caller must overwrite the rest. The reference lasts until a later call grows the vector.
PrefsChange& PrefsBatch::Slot(const std::string& key) {
  for (std::size_t i = 0; i < _used; ++i)
    if (_changes[i].key == key) return _changes[i];
  if (_used == _changes.size()) _changes.emplace_back();
  PrefsChange& slot = _changes[_used++];
  slot.key.assign(key);
  return slot;
}

void PrefsBatch::Merge(const PrefsBatch& later) {
  // Must come before the loop, since later's own changes follow its delete: {a=1} merged with
  // {deleteAll, b=2} leaves deleteAll and b=2.
  if (later.deleteAll) {
    Clear();
    deleteAll = true;
  }
  for (std::size_t i = 0; i < later._used; ++i) {
    const PrefsChange& change = later._changes[i];
    PrefsChange& slot = Slot(change.key);
    slot.kind = change.kind;
    slot.integer = change.integer;
    slot.real = change.real;
    slot.text.assign(change.text);
  }
}

PrefsWriter::PrefsWriter(sqlite3* db, std::string filePath) : _db(db), _filePath(std::move(filePath)) {
  _ready = Prepare("BEGIN IMMEDIATE", &_begin) && Prepare("COMMIT", &_commit) && Prepare("ROLLBACK", &_rollback) &&
           Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", &_upsert) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", &_delete) && Prepare("DELETE FROM prefs", &_deleteAll);
  if (_ready) _thread = std::thread([this] { Run(); });
}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Set under the mutex so the thread cannot miss it between testing its condition and going to
    // sleep.
    _stop = true;
  }
  _wake.notify_all();
  // The join must precede finalizing, because a running commit still uses the statements.
  if (_thread.joinable()) _thread.join();
  for (sqlite3_stmt* s : {_begin, _commit, _rollback, _upsert, _delete, _deleteAll}) sqlite3_finalize(s);
  sqlite3_close_v2(_db);
}

bool PrefsWriter::Prepare(const char* sql, sqlite3_stmt** statement) {
  return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

bool PrefsWriter::Exec(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void PrefsWriter::Hand(const PrefsBatch& batch) {
  if (batch.Empty()) return;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _incoming.Merge(batch);
  }
  _wake.notify_one();
}

bool PrefsWriter::Wait() {
  std::unique_lock<std::mutex> lock(_mutex);
  auto nothingLeft = [this] { return _incoming.Empty() && _working.Empty() && !_committing; };
  // Without a thread no attempt would ever signal _done, so the answer is given at once.
  if (nothingLeft() || !_thread.joinable()) return nothingLeft();
  // The attempt in progress may have started before the latest hand-over: wait for the next.
  const std::uint64_t target = _attempts + (_committing ? 2 : 1);
  // Wakes the thread for changes kept after a failure. With _attempts at 5, an idle thread gives
  // target 6; during a commit it is 7.
  _retry = true;
  _wake.notify_one();
  _done.wait(lock, [&] { return nothingLeft() || _attempts >= target; });
  return nothingLeft();
}

void PrefsWriter::Run() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_incoming.Empty() || (_retry && !_working.Empty()); });
    if (_stop) return;
    _retry = false;
    if (_working.Empty()) {
      // Swapping also gives _incoming the emptied batch's slots to reuse.
      std::swap(_working, _incoming);
    } else {
      _working.Merge(_incoming);
      _incoming.Clear();
    }
    _committing = true;
    lock.unlock();
    std::string error;
    const bool ok = Commit(_working, error);
    lock.lock();
    _committing = false;
    ++_attempts;
    if (ok) {
      _working.Clear();
      ++_commits;
    } else {
      ++_failed;
      _lastError = std::move(error);
    }
    _done.notify_all();
  }
}

bool PrefsWriter::Commit(const PrefsBatch& batch, std::string& error) {
  // IMMEDIATE takes the write lock here, so a competing writer fails the attempt before any row
  // changes.
  if (!Exec(_begin)) {
    error = sqlite3_errmsg(_db);
    return false;
  }
  bool ok = !batch.deleteAll || Exec(_deleteAll);
  for (std::size_t i = 0; ok && i < batch.Size(); ++i) {
    const PrefsChange& c = batch[i];
    if (c.kind == PrefsValueKind::None) {
      // SQLITE_STATIC makes no copy: the batch must stay unchanged through the step, and the
      // bindings are cleared afterwards.
      sqlite3_bind_text(_delete, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
      ok = Exec(_delete);
      sqlite3_clear_bindings(_delete);
      continue;
    }
    sqlite3_bind_text(_upsert, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
    switch (c.kind) {
      case PrefsValueKind::Int: sqlite3_bind_int64(_upsert, 2, c.integer); break;
      case PrefsValueKind::Float: sqlite3_bind_double(_upsert, 2, c.real); break;
      default: sqlite3_bind_text(_upsert, 2, c.text.data(), static_cast<int>(c.text.size()), SQLITE_STATIC); break;
    }
    ok = Exec(_upsert);
    sqlite3_clear_bindings(_upsert);
  }
  if (ok) ok = Exec(_commit);
  if (!ok) {
    // Read before the rollback, which would replace the message.
    error = sqlite3_errmsg(_db);
    // Some errors make SQLite roll back by itself; autocommit is then on again and no transaction
    // is left to end.
    if (!sqlite3_get_autocommit(_db)) Exec(_rollback);
    return false;
  }
  return true;
}

// With a, b in _working and b, c in _incoming the result is a, b, c.
std::vector<std::string> PrefsWriter::PendingKeys(bool* deleteAll) const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<std::string> keys;
  auto add = [&keys](const PrefsBatch& b) {
    for (std::size_t i = 0; i < b.Size(); ++i) {
      bool seen = false;
      for (const std::string& k : keys) seen = seen || k == b[i].key;
      if (!seen) keys.push_back(b[i].key);
    }
  };
  // A delete-all handed later hides the older batch's keys.
  if (!_incoming.deleteAll) add(_working);
  add(_incoming);
  if (deleteAll) *deleteAll = _working.deleteAll || _incoming.deleteAll;
  return keys;
}

std::size_t PrefsWriter::Pending() const {
  bool deleteAll = false;
  // PendingKeys takes the non-recursive mutex itself, so it must not be held here.
  const std::size_t keys = PendingKeys(&deleteAll).size();
  return keys + (deleteAll ? 1 : 0);
}

std::uint64_t PrefsWriter::Commits() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _commits;
}

std::uint64_t PrefsWriter::FailedCommits() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _failed;
}

std::string PrefsWriter::LastError() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // A later successful commit does not clear this text.
  return _lastError;
}

}  // namespace engine
