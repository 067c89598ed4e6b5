/*
 * Builds the game's analytics events and passes them to a main SDK and a second, remote sender.
 * The static operations work through `_instance`, which Construct sets and the destructor clears.
 * The event builders go through SendEvent, which merges in the provider's defaults and gives the
 * same list to SdkEvent and then RemoteSenderEvent. Attribution takes a separate path without the
 * defaults. Construct must come first, but Initialize may come later, since the first event picks
 * the provider if none is set.
 */
#include "game/services/Analytics.h"

#include <cmath>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/LoyalPassSettings.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/services/RemoteAnalyticService.h"

namespace game {

namespace {
// The monitor's float as a whole number of frames per second, guarded: not finite or below
// 0 -> 0, above 1000 -> 1000, else the fraction dropped.
int WholeFps(float fps) {
  // The guards also keep the cast below defined, since NaN and huge floats have no int value.
  if (!std::isfinite(fps) || fps < 0) return 0;
  if (fps > 1000) return 1000;
  return static_cast<int>(fps);
}
}  // namespace

Analytics::~Analytics() {
  // When another object has since been constructed and taken over, destroying this one must not
  // clear that registration.
  if (_instance == this) _instance = nullptr;
}

void Analytics::Construct(IntResourcesService* resourcesService, IntResourcesService* statsService,
                          IRemoteAnalyticService* remoteService, IAnalyticProvider* dataProvider,
                          engine::IAnalyticsSink* sdk, const engine::IFpsMonitor* fpsMonitor) {
  _resourcesService = resourcesService;
  _statsService = statsService;
  _remoteService = remoteService;
  _dataProvider = dataProvider;
  _sdk = sdk;
  _fpsMonitor = fpsMonitor;
  _instance = this;
}

void Analytics::Initialize() { InitializeDataProvider(); }

void Analytics::InitializeDataProvider() {
  // The choice is kept: a later Construct changes `_dataProvider`, but the provider in use stays
  // until this runs again.
  _baseAnalyticProvider = _dataProvider ? _dataProvider : static_cast<IAnalyticProvider*>(&_mockProvider);
}

engine::IAnalyticsSink* Analytics::Sdk() { return _instance ? _instance->_sdk : nullptr; }

Analytics* Analytics::Ready(const std::string& eventId) {
  if (!_instance) {
    engine::Debug::LogWarning("Analytics: \"" + eventId + "\" is dropped: the analytics service is not constructed");
    return nullptr;
  }
  return _instance;
}

void Analytics::JoinBaseStatisticParameters(engine::AnalyticsParams& args) {
  Analytics* self = _instance;
  if (!self) return;
  if (!self->_baseAnalyticProvider) self->InitializeDataProvider();
  for (auto& [name, value] : self->_baseAnalyticProvider->GetDefaultStatistic()) args.Add(name, value);
}

void Analytics::SendEvent(const std::string& eventId, std::optional<engine::AnalyticsParams> args, float /*value*/) {
  // Checking first gives a single warning for a dropped event and skips building its list.
  if (!Ready(eventId)) return;
  engine::AnalyticsParams params = args ? std::move(*args) : engine::AnalyticsParams{};
  JoinBaseStatisticParameters(params);
  SdkEvent(eventId, params);
  RemoteSenderEvent(eventId, params);
}

void Analytics::SdkEvent(const std::string& eventId, const engine::AnalyticsParams& args) {
  Analytics* self = Ready(eventId);
  if (!self) return;
  // Only the main SDK's share is dropped here; SendEvent still goes on to the remote sender.
  if (!self->_sdk) {
    engine::Debug::LogWarning("Analytics: \"" + eventId + "\" is dropped: no analytics SDK is bound");
    return;
  }
  self->_sdk->SendEvent(eventId, args);
}

void Analytics::RemoteSenderEvent(const std::string& eventId, const engine::AnalyticsParams& args) {
  Analytics* self = _instance;
  if (!self || !self->_remoteService) return;
  // IsInitialized is inside the try as well, so an exception from either call ends as a warning.
  // The call in SdkEvent has no such guard, and an exception there would reach the caller.
  try {
    if (self->_remoteService->IsInitialized()) self->_remoteService->SendEvent(eventId, &args);
  } catch (const std::exception& ex) {
    RemoteAnalyticService::WarnSendFailed(eventId, ex.what());
  } catch (...) {
    RemoteAnalyticService::WarnSendFailed(eventId, "unknown error");
  }
}

void Analytics::AttributionEvent(const std::string& eventId, const engine::AnalyticsParams& args) {
  Analytics* self = Ready(eventId);
  if (!self || !self->_sdk) return;
  self->_sdk->TrackAttribution(eventId, args.TextPairs());
}

void Analytics::Funnel(InternalStats step) {
  Analytics* self = Ready("StartFunnel");
  if (!self) return;
  if (!self->_resourcesService || !self->_statsService) {
    engine::Debug::LogWarning("Analytics: the start funnel needs the resource and statistics stores");
    return;
  }
  const int level = self->_resourcesService->Amount(GameResourcesList::level);
  // Level 3 still reports. Level 4 returns before the counter is touched, so steps at higher
  // levels do not add to the count.
  if (level > START_FUNNEL_LEVEL_LIMIT) return;
  const std::string name = InternalStatsName(step);
  const ResourceId counter(name);
  // The counter is raised before it is read, so the event includes the current step: at level 2, a
  // counter that stood at 4 sends "2_5_" followed by the step's name.
  self->_statsService->ResourceOperations().Receive(counter, 1);
  const int count = self->_statsService->Amount(counter);
  SendEvent("StartFunnel", engine::AnalyticsParams{{"Action", engine::Format("{0}_{1}_{2}", level, count, name)}});
}

// Dividing by 10.0 keeps the fraction that nearbyint needs: 59 becomes 5.9, then 6, then 60, where
// integer division would give 50. Halves go to even under the default rounding mode.
int Analytics::RoundFPS(int fps) { return static_cast<int>(std::nearbyint(fps / 10.0)) * 10; }

void Analytics::FpsTrack(const std::string& screen) {
  Analytics* self = Ready("FPSTrack");
  if (!self) return;
  const engine::FpsReading reading = self->_fpsMonitor ? self->_fpsMonitor->Read() : engine::FpsReading{};
  // Cutting before rounding can change the result: 45.5 is cut to 45 and sent as 40, though 45.5
  // itself is nearer to 50.
  SendEvent("FPSTrack", engine::AnalyticsParams{{"Average", std::to_string(RoundFPS(WholeFps(reading.average)))},
                                                {"Min", std::to_string(RoundFPS(WholeFps(reading.min)))},
                                                {"Max", std::to_string(RoundFPS(WholeFps(reading.max)))},
                                                {"Screen", screen}});
}

void Analytics::AdWatched(const std::string& screen, bool isRewarded) {
  SendEvent("AdWatched", engine::AnalyticsParams{{"Type", isRewarded ? "Rewarded" : "Interstitial"}, {"Screen", screen}});
}

void Analytics::LevelPlay(const std::string& action, std::optional<engine::AnalyticsParams> args) {
  if (args) args->Set("Action", action);
  SendEvent("LevelPlay", std::move(args));
}

void Analytics::CashMovement(int amount, const std::string& targetType, const std::string& targetSpecific) {
  SendEvent("CashMovement", engine::AnalyticsParams{
                                {"Amount", amount}, {"TargetType", targetType}, {"TargetSpecific", targetSpecific}});
}

void Analytics::TrySkill(const std::string& action, const std::string& skillName) {
  SendEvent("TrySkill", engine::AnalyticsParams{{"Action", action}, {"SkillName", skillName}});
}

void Analytics::CasesScreen(const std::string& action) {
  SendEvent("CasesScreen", engine::AnalyticsParams{{"Action", action}});
}

void Analytics::BossCasesScreen(const std::string& action) {
  SendEvent("BossCasesScreen", engine::AnalyticsParams{{"Action", action}});
}

void Analytics::SkillPurchase(const std::string& skillName, int totalCount) {
  SendEvent("SkillPurchase", engine::AnalyticsParams{{"SkillName", skillName}, {"Count", totalCount}});
}

void Analytics::LoyalPass(int level) {
  // This is an exact match, not a threshold: with a conversion level of 5, levels 4 and 6 send
  // nothing.
  if (level != ConfigData::GetOrDefault<LoyalPassSettings>().conversionLevel) return;
  SendEvent("LoyalPass");
  AttributionEvent("LoyalPass", engine::AnalyticsParams{{"Level", std::to_string(level)}});
}

}  // namespace game
