/*
 * Runs a tree of nodes and feeds it named events. Events gather in _pending until Tick moves them
 * to _received, where HasReceived finds them during that one run of the root. The nodes sit in
 * storage the tree owns, so the destructor ends their lifetimes by hand.
 */
#include "engine/bt/BehaviourTree.h"

#include <algorithm>
#include <utility>

namespace engine {

BehaviourTree::~BehaviourTree() {
  // In file order, a parent before its children.
  for (BtTask* t : _tasks) t->~BtTask();
}

void* BehaviourTree::Place(std::size_t size) {
  // With 48 of 64 bytes used, a request for 32 goes to _spill and leaves _blockUsed at 48, so 16
  // more still fit.
  if (_block && _blockUsed + size <= _blockSize) {
    void* at = _block.get() + _blockUsed;
    _blockUsed += size;
    return at;
  }
  _spill.push_back(std::make_unique<std::byte[]>(size));
  return _spill.back().get();
}

BtStatus BehaviourTree::Tick() {
  ++_ticks;
  // The swap keeps the strings of both lists for reuse; an event sent while the root runs lands in
  // _pending and is seen next tick.
  _received.swap(_pending);
  _receivedCount = std::exchange(_pendingCount, 0);
  const BtStatus status = _root ? _root->Execute() : BtStatus::Failure;
  _receivedCount = 0;
  return status;
}

void BehaviourTree::SendEvent(const std::string& name) {
  // A tree only asks whether an event came: a second one of a name already queued adds nothing.
  const auto end = _pending.begin() + static_cast<std::ptrdiff_t>(_pendingCount);
  if (std::find(_pending.begin(), end, name) != end) return;
  if (_pendingCount < _pending.size())
    _pending[_pendingCount].assign(name);
  else
    _pending.push_back(name);
  ++_pendingCount;
}

void BehaviourTree::Restart() {
  if (_root) _root->Halt();
  for (BtTask* t : _tasks) t->OnReset();
}

bool BehaviourTree::HasReceived(const std::string& name) const {
  const auto end = _received.begin() + static_cast<std::ptrdiff_t>(_receivedCount);
  return std::find(_received.begin(), end, name) != end;
}

BtTask* BehaviourTree::FindTask(const std::string& id) const {
  for (BtTask* t : _tasks)
    if (t->Id() == id) return t;
  return nullptr;
}

}  // namespace engine
