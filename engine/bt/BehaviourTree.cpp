#include "engine/bt/BehaviourTree.h"

#include <algorithm>

namespace engine {

BtStatus BehaviourTree::Tick() {
  ++_ticks;
  _received.swap(_pending);
  _pending.clear();
  const BtStatus status = _root ? _root->Execute() : BtStatus::Failure;
  _received.clear();
  return status;
}

void BehaviourTree::Restart() {
  if (_root) _root->Halt();
  for (BtTask* t : _tasks) t->OnReset();
}

bool BehaviourTree::HasReceived(const std::string& name) const {
  return std::find(_received.begin(), _received.end(), name) != _received.end();
}

BtTask* BehaviourTree::FindTask(const std::string& id) const {
  for (BtTask* t : _tasks)
    if (t->Id() == id) return t;
  return nullptr;
}

}  // namespace engine
