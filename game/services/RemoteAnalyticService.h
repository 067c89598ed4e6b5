#pragma once
// The second analytics sender: it follows the remote-data service.
//
// - IsInitialized is the remote-data service's IsInitialized (false without one).
// - Initialize(callback) starts nothing: it calls the callback at once, when there is one,
//   with IsInitialized.
// - SendEvent(eventId, args): nothing while not initialised; otherwise the event goes to the
//   platform's remote channel by name alone (no args) or with one (name, text) pair per
//   parameter, in order: "True"/"False", decimal digits, the text, "" for a missing value.
//   Any error on the way is caught and logged as two warnings: "Remote analytics failed to
//   send event {0}", then the error's message.

#include "engine/platform/AnalyticsSink.h"
#include "game/services/IRemoteAnalyticService.h"

namespace game {

class IRemoteDataService;

class RemoteAnalyticService : public IRemoteAnalyticService {
 public:
  RemoteAnalyticService(IRemoteDataService* remoteDataService, engine::IAnalyticsSink* platform);

  bool IsInitialized() const override;
  void Initialize(std::function<void(bool)> callback) override;
  void SendEvent(const std::string& eventId, const engine::AnalyticsParams* args) override;

  // Logs the two warnings of a failed send.
  static void WarnSendFailed(const std::string& eventId, const char* what);

 private:
  IRemoteDataService* _remoteDataService;
  engine::IAnalyticsSink* _platform;
};

}  // namespace game
