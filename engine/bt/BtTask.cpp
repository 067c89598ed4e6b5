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

BtStatus BtTask::Execute() {
  if (_status != BtStatus::Running) OnStart();
  _status = OnUpdate();
  if (_status != BtStatus::Running) OnEnd();
  return _status;
}

void BtTask::Halt() {
  if (_status != BtStatus::Running) return;
  OnEnd();
  _status = BtStatus::Inactive;
}

}  // namespace engine
