#pragma once
// One running behaviour tree: its variables, its nodes and its queued events.
//
// - Tick(): the events sent since the previous tick become the received ones (seen by
//   HasReceivedEvent during this tick only), then the root runs once (BtTask's contract).
//   A root that ended starts again at the next tick.
// - Restart(): halts every running node, restores every node's fields (OnReset) and starts
//   the root afresh at the next tick; the variables keep their values.
// - SendEvent(name): queued, never handled inside the call, so a task may send an event to
//   another tree (or its own) while a tick runs. A name already queued is queued once.
// - SetVariableValue(name, value): Blackboard::Set's rules (undeclared names are ignored).
// Trees are made by BtLibrary from content; a tree has no engine hooks of its own
// (BehaviourTreeRunner ticks it in the Update pass).

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/BtTask.h"

namespace engine {

class BehaviourTree {
 public:
  BehaviourTree() = default;
  ~BehaviourTree();
  BehaviourTree(const BehaviourTree&) = delete;
  BehaviourTree& operator=(const BehaviourTree&) = delete;

  BtStatus Tick();
  void Restart();
  void SendEvent(const std::string& name);
  bool HasReceived(const std::string& name) const;
  bool SetVariableValue(const std::string& name, const BtValue& value) { return _variables.Set(name, value); }

  Blackboard& Variables() { return _variables; }
  BtTask* Root() const { return _root; }
  // Every node in file order (the root first).
  const std::vector<BtTask*>& Tasks() const { return _tasks; }
  BtTask* FindTask(const std::string& id) const;
  int TickCount() const { return _ticks; }
  BtStatus Status() const { return _root ? _root->Status() : BtStatus::Inactive; }
  const std::string& File() const { return _file; }

 private:
  friend class BtLibrary;
  // Room for `size` bytes (a multiple of 16) in the nodes' block; a separate allocation
  // when the block is full.
  void* Place(std::size_t size);

  std::string _file;
  Blackboard _variables;
  BtTask* _root = nullptr;
  // The nodes (each made in the block, destroyed by the tree) and their names.
  std::vector<BtTask*> _tasks;
  std::deque<BtTask::Names> _names;
  std::unique_ptr<std::byte[]> _block;
  std::size_t _blockSize = 0;
  std::size_t _blockUsed = 0;
  std::vector<std::unique_ptr<std::byte[]>> _spill;
  // The queued and the received events are the first counts of these lists; the strings
  // past them are kept for their storage, so a steady tree's events allocate nothing.
  std::vector<std::string> _pending;
  std::vector<std::string> _received;
  std::size_t _pendingCount = 0;
  std::size_t _receivedCount = 0;
  int _ticks = 0;
};

}  // namespace engine
