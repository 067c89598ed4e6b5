#pragma once
// The one door through which the game reports what players do. Game code calls the static
// operations (`Analytics::Funnel(InternalStats::Play)`); they reach the one Analytics
// object the services installer binds and constructs.
//
// Sending an event (SendEvent and every operation built on it):
// 1. the caller's parameters (none: an empty list; the caller's list is never changed);
// 2. then every default parameter of the provider whose name the caller did not set, in the
//    provider's order (a caller's parameter wins over a default of the same name);
// 3. to the main SDK with the values' own types;
// 4. to the second sender when it says it is initialised; an error there is caught and
//    becomes two warnings, and never reaches the caller.
// Events are handed over at once; nothing is queued. Before Construct, or without a main
// SDK, events are dropped with a warning.
//
// Events built here (own parameters in order; every event also carries the defaults):
//   Funnel(step)          "StartFunnel" "Action" = "{level}_{count}_{step}", only while the
//                         level ("currentGameLevelIndex1") is at most START_FUNNEL_LEVEL_LIMIT;
//                         the step's counter in the internal-statistics store is raised first
//   FpsTrack(screen)      "FPSTrack" "Average", "Min", "Max" (decimal text of RoundFPS of the
//                         monitor's values, each first cut to a whole number; a value that is
//                         not finite or below 0 counts as 0, one above 1000 as 1000), "Screen"
//   AdWatched             "AdWatched" "Type" ("Rewarded"/"Interstitial"), "Screen"
//   LevelPlay(action, a)  "LevelPlay" with the caller's list plus "Action" (only when a list
//                         is given)
//   CashMovement          "CashMovement" "Amount" (int), "TargetType", "TargetSpecific"
//   TrySkill              "TrySkill" "Action", "SkillName"
//   CasesScreen           "CasesScreen" "Action";  BossCasesScreen: "BossCasesScreen" "Action"
//   SkillPurchase         "SkillPurchase" "SkillName", "Count" (int)
//   LoyalPass(level)      only when level == LoyalPassSettings.conversionLevel: "LoyalPass"
//                         with no own parameters, then the attribution SDK's "LoyalPass" with
//                         only "Level" (decimal text; no defaults go to attribution)
// RoundFPS(n) = 10 x (n / 10 rounded to the nearest whole number, halves to even):
// 54 -> 50, 55 -> 60, 45 -> 40, 25 -> 20, 35 -> 40.
// Main thread only.

#include <optional>
#include <string>

#include "engine/di/IInitializable.h"
#include "engine/platform/AnalyticsParams.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/FpsMonitor.h"
#include "game/meta/InternalStats.h"
#include "game/services/IAnalyticProvider.h"
#include "game/services/IRemoteAnalyticService.h"
#include "game/services/MockAnalyticProvider.h"

namespace game {

class IntResourcesService;

class Analytics : public engine::IInitializable {
 public:
  static constexpr int START_FUNNEL_LEVEL_LIMIT = 3;

  Analytics() = default;
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Injection: the global store (for the level), the internal-statistics store (the funnel
  // counters), the second sender, the bound default-parameter provider, and the platform's
  // main SDK and frame-rate monitor. Makes this object the one the static operations use.
  void Construct(IntResourcesService* resourcesService, IntResourcesService* statsService,
                 IRemoteAnalyticService* remoteService, IAnalyticProvider* dataProvider, engine::IAnalyticsSink* sdk,
                 const engine::IFpsMonitor* fpsMonitor);
  // Picks the provider used from now on (InitializeDataProvider).
  void Initialize() override;
  // The bound provider, or an empty one when none is bound.
  void InitializeDataProvider();

  IAnalyticProvider* BaseAnalyticProvider() const { return _baseAnalyticProvider; }
  // The object the static operations use; null before Construct.
  static Analytics* Instance() { return _instance; }

  static void SendEvent(const std::string& eventId, std::optional<engine::AnalyticsParams> args = std::nullopt,
                        float value = 0);
  static void Funnel(InternalStats step);
  static void FpsTrack(const std::string& screen);
  static int RoundFPS(int fps);
  static void AdWatched(const std::string& screen, bool isRewarded);
  static void LevelPlay(const std::string& action, std::optional<engine::AnalyticsParams> args);
  static void CashMovement(int amount, const std::string& targetType, const std::string& targetSpecific);
  static void TrySkill(const std::string& action, const std::string& skillName);
  static void CasesScreen(const std::string& action);
  static void BossCasesScreen(const std::string& action);
  static void SkillPurchase(const std::string& skillName, int totalCount);
  static void LoyalPass(int level);

  // The main SDK's event call, with the list as it is.
  static void SdkEvent(const std::string& eventId, const engine::AnalyticsParams& args);
  // The second sender, when it is initialised.
  static void RemoteSenderEvent(const std::string& eventId, const engine::AnalyticsParams& args);
  // The attribution SDK, with every value as text.
  static void AttributionEvent(const std::string& eventId, const engine::AnalyticsParams& args);

  // The main SDK of the constructed object (null before Construct); error reports use it.
  static engine::IAnalyticsSink* Sdk();

 private:
  // Adds the provider's defaults that `args` lacks, in the provider's order.
  static void JoinBaseStatisticParameters(engine::AnalyticsParams& args);
  static Analytics* Ready(const std::string& eventId);

  static inline Analytics* _instance = nullptr;

  IAnalyticProvider* _dataProvider = nullptr;
  IAnalyticProvider* _baseAnalyticProvider = nullptr;
  MockAnalyticProvider _mockProvider;
  IRemoteAnalyticService* _remoteService = nullptr;
  IntResourcesService* _resourcesService = nullptr;
  IntResourcesService* _statsService = nullptr;
  engine::IAnalyticsSink* _sdk = nullptr;
  const engine::IFpsMonitor* _fpsMonitor = nullptr;
};

}  // namespace game
