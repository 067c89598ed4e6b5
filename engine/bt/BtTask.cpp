/*
 * Gives a node's status and names as text and carries out the halt of a running one.
 */
#include "engine/bt/BtTask.h"

namespace engine {

const char* BtStatusName(BtStatus status) {
  switch (status) {
    case BtStatus::Inactive: return "Inactive";
    case BtStatus::Failure: return "Failure";
    case BtStatus::Success: return "Success";
    case BtStatus::Running: return "Running";
  }
  return "Inactive";
}

namespace {
// Static because the accessors below return it by reference.
const std::string kNoName;
}  // namespace

const std::string& BtTask::TypeName() const { return _names ? _names->typeName : kNoName; }

const std::string& BtTask::Id() const { return _names ? _names->id : kNoName; }

// OnEnd comes first, so it still sees Running in Status().
void BtTask::HaltRunning() {
  OnEnd();
  _status = BtStatus::Inactive;
}

}  // namespace engine
