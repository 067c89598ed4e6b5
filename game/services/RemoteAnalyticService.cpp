/*
 * Forwards events to the platform sink, with the remote-data service acting as the gate. Nothing
 * is queued: an event sent before that service is ready is dropped, not delayed. Exceptions raised
 * while converting or sending become warnings, so analytics trouble does not interrupt the caller.
 */
#include "game/services/RemoteAnalyticService.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/foundation/remote/IRemoteDataService.h"

namespace game {

RemoteAnalyticService::RemoteAnalyticService(IRemoteDataService* remoteDataService, engine::IAnalyticsSink* platform)
    : _remoteDataService(remoteDataService), _platform(platform) {}

bool RemoteAnalyticService::IsInitialized() const { return _remoteDataService && _remoteDataService->IsInitialized(); }

void RemoteAnalyticService::Initialize(std::function<void(bool)> callback) {
  if (callback) callback(IsInitialized());
}

void RemoteAnalyticService::WarnSendFailed(const std::string& eventId, const char* what) {
  engine::Debug::LogWarning(engine::Format("Remote analytics failed to send event {0}", eventId));
  engine::Debug::LogWarning(what);
}

void RemoteAnalyticService::SendEvent(const std::string& eventId, const engine::AnalyticsParams* args) {
  // Without a platform sink the event is dropped silently, with no warning logged.
  if (!IsInitialized() || !_platform) return;
  try {
    if (!args) {
      _platform->SendRemoteEvent(eventId, nullptr);
      return;
    }
    // The pairs are a local object and the sink gets only a pointer to them, so the pointer is
    // valid just for the duration of the call.
    const engine::AnalyticsTextParams pairs = args->TextPairs();
    _platform->SendRemoteEvent(eventId, &pairs);
  } catch (const std::exception& ex) {
    WarnSendFailed(eventId, ex.what());
  } catch (...) {
    // Reached for thrown objects not derived from std::exception, which carry no message to log.
    WarnSendFailed(eventId, "unknown error");
  }
}

}  // namespace game
