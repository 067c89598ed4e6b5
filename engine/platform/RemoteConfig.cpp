/*
 * Gives the remote-configuration enums fixed names, spelled like their enumerators. The results
 * are string literals, so they stay valid for the whole run and must not be freed. The switches
 * have no default label, which lets a compiler warn when a new enumerator lacks a case.
 */
#include "engine/platform/RemoteConfig.h"

namespace engine {

const char* RemoteDependencyStatusName(RemoteDependencyStatus status) {
  switch (status) {
    case RemoteDependencyStatus::Available: return "Available";
    case RemoteDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case RemoteDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case RemoteDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case RemoteDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case RemoteDependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case RemoteDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case RemoteDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "UnavailableOther";
}

const char* RemoteFetchTaskResultName(RemoteFetchTaskResult result) {
  switch (result) {
    case RemoteFetchTaskResult::Completed: return "Completed";
    case RemoteFetchTaskResult::Canceled: return "Canceled";
    case RemoteFetchTaskResult::Faulted: return "Faulted";
  }
  // An unknown result is named as a fault, so it cannot be mistaken for completion.
  return "Faulted";
}

const char* RemoteLastFetchStatusName(RemoteLastFetchStatus status) {
  switch (status) {
    case RemoteLastFetchStatus::Success: return "Success";
    case RemoteLastFetchStatus::Failure: return "Failure";
    case RemoteLastFetchStatus::Pending: return "Pending";
  }
  // An unknown status gets the name of the state RemoteConfigInfo starts in, not that of a
  // finished fetch.
  return "Pending";
}

const char* RemoteFetchFailureReasonName(RemoteFetchFailureReason reason) {
  switch (reason) {
    case RemoteFetchFailureReason::None: return "None";
    case RemoteFetchFailureReason::Throttled: return "Throttled";
    case RemoteFetchFailureReason::Error: return "Error";
    case RemoteFetchFailureReason::Other: return "Other";
  }
  return "Other";
}

}  // namespace engine
