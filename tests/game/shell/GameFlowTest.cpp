// The game flow end to end, headless: the real installers, scenes and states, with the
// substitutes of the platform, driven through the UI as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/platform/FileAnalyticsSink.h"
#include "engine/platform/FpsMonitor.h"
#include "engine/platform/RecordingAnalyticsSink.h"
#include "engine/platform/RemoteConfigLocal.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/ui/KeyBindings.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/localization/LanguageController.h"
#include "game/foundation/pools/ProgressivePoolObject.h"
#include "game/foundation/time/DailyVisit.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/foundation/screens/UI.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/ResourceServiceType.h"
#include "game/meta/ResourcesStatistic.h"
#include "game/meta/UnitResourcesList.h"
#include "game/services/IAdsService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameStateMachine.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/UnitUtility.h"
#include "game/enemies/EnemyController.h"
#include "game/shell/Scenes.h"
#include "game/shell/RunRecorder.h"
#include "game/shell/ScriptedPlayer.h"
#include "game/ui/BackToLobbyScreen.h"
#include "game/ui/FadeScreen.h"
#include "game/ui/ReviveScreen.h"
#include "engine/ui/Text.h"
#include "game/ui/StartScreen.h"
#include "game/assembly/PlayerController.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/fixtures/UiDriver.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

namespace {

using game::GameContext;
using game::GameContextSettings;
using game::GameStateMachine;
using Lines = std::vector<std::string>;

// An ads network whose interstitial reports ready but whose show is refused.
class RefusingAdsProvider : public game::IAdsProvider {
 public:
  bool IsInitialized() const override { return _initialized; }
  void Initialize(std::function<void(bool)> callback) override {
    _initialized = true;
    if (callback) callback(true);
  }
  engine::Event<bool>& RewardedLoadState() override { return _rewarded; }
  engine::Event<bool>& InterstitialLoadState() override { return _interstitial; }
  void SetAdsEnable(bool) override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void CacheInterstitial(std::function<void(bool)> resultCallback) override {
    if (resultCallback) resultCallback(true);
  }
  bool IsInterstitialReady() override { return true; }
  bool ShowInterstitial(std::function<void()>, std::function<void()>) override {
    ++refusedShows;
    return false;
  }
  void CacheRewarded(std::function<void(bool)> resultCallback) override {
    if (resultCallback) resultCallback(false);
  }
  bool IsRewardedReady() override { return false; }
  bool ShowRewardedVideo(std::function<void()>, std::function<void(bool)>, std::function<void()>) override {
    return false;
  }
  int refusedShows = 0;

 private:
  bool _initialized = false;
  engine::Event<bool> _rewarded;
  engine::Event<bool> _interstitial;
};

class GameFlowTest : public ::testing::Test {
 protected:
  GameFlowTest() { game::DailyVisit::Reset(); }

  // Builds and starts the game; `adjust` changes the settings first.
  void StartGame(const std::function<void(GameContextSettings&)>& adjust = {}) {
    GameContextSettings settings;
    settings.loadSounds = false;
    settings.analyticsSink = &analytics;
    settings.fpsMonitor = &fps;
    settings.levelEnemies.emplace();  // empty levels: they complete on the frame after their start
    if (adjust) adjust(settings);
    context = std::make_unique<GameContext>(world.engine(), settings);
    game::RegisterScenes(world.engine(), *context);
    if (beforeStart) beforeStart();
    context->Start();
    ui = std::make_unique<testing_support::UiDriver>(world);
  }
  GameStateMachine& Flow() { return *context->Container()->Resolve<GameStateMachine>(); }
  game::IntResourcesService& Store(game::ResourceServiceType id) {
    return *context->ProjectContainer().Resolve<game::IntResourcesService>(id);
  }
  int Level() { return Store(game::ResourceServiceType::Resources).Amount(game::GameResourcesList::level); }

  // Steps frames until `done` holds (at most `maxFrames`).
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world.Step();
    }
    return done();
  }
  bool StepUntilState(const std::string& state, int maxFrames = 2000) {
    return StepUntil([&] { return Flow().ActiveStateName() == state; }, maxFrames);
  }
  // Accepts the consent and waits for the lobby.
  void ReachLobby() {
    ASSERT_TRUE(StepUntil([&] { return ui->Find("AcceptButton") && ui->Find("AcceptButton")->activeInHierarchy(); }));
    ASSERT_TRUE(ui->Click("AcceptButton"));
    ASSERT_TRUE(StepUntilState("GamePreparedState"));
  }
  // The lines of the flow and of its own messages, in order.
  Lines FlowLines() {
    static const char* const kinds[] = {"Game: ", "Services initialize", "Analytics initialize result is",
                                        "Remote config initialize result is", "Again"};
    Lines out;
    for (const auto& m : world.log().messages)
      for (const char* k : kinds)
        if (m.text.rfind(k, 0) == 0) {
          out.push_back(m.text);
          break;
        }
    return out;
  }
  // Errors and warnings of the run.
  Lines Problems() {
    Lines out;
    for (const auto& m : world.log().messages)
      if (m.type != engine::LogType::Info) out.push_back(m.text);
    return out;
  }
  int Entries(const std::string& state) {
    const std::string line = "Game: Enter to state: " + state;
    return static_cast<int>(std::count_if(world.log().messages.begin(), world.log().messages.end(),
                                          [&](const engine::LogMessage& m) { return m.text == line; }));
  }

  engine::RecordingAnalyticsSink analytics;
  engine::FixedFpsMonitor fps{58, 41, 61};
  std::function<void()> beforeStart;
  testing_support::TestWorld world;
  std::unique_ptr<GameContext> context;
  std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(GameFlowTest, RunsFromBootstrapThroughAWonLevelToTheNextBuildInOrder) {
  StartGame();
  ReachLobby();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  ASSERT_TRUE(StepUntil([&] { return Entries("BuildGameState") == 2; }));

  Lines lines = FlowLines();
  const auto second = std::find(lines.begin(), lines.end(), "Game: Enter to state: BuildGameState");
  ASSERT_NE(second, lines.end());
  lines.erase(std::find(second + 1, lines.end(), "Game: Enter to state: BuildGameState") + 1, lines.end());
  EXPECT_EQ(lines, (Lines{
                       "Game: Enter to state: BootstrapState",
                       "Game: Exit from state: BootstrapState",
                       "Game: Enter to state: ServicesInitializeState",
                       "Services initialize",
                       "Analytics initialize result is True",
                       "Remote config initialize result is True",
                       "Game: Exit from state: ServicesInitializeState",
                       "Game: Enter to state: GDPRState",
                       "Game: Exit from state: GDPRState",
                       "Game: Enter to state: PreloadedState",
                       "Game: Exit from state: PreloadedState",
                       "Game: Enter to state: LoadLevelState",
                       "Game: Exit from state: LoadLevelState",
                       "Game: Enter to state: BuildGameState",
                       "Game: Exit from state: BuildGameState",
                       "Game: Enter to state: GamePreparedState",
                       "Game: Exit from state: GamePreparedState",
                       "Game: Enter to state: GameLoopState",
                       "Game: Exit from state: GameLoopState",
                       "Game: Enter to state: GameCompleteState",
                       "Game: Exit from state: GameCompleteState",
                       "Game: Enter to state: MetaAfterLevelState",
                       "Game: Exit from state: MetaAfterLevelState",
                       "Game: Enter to state: RequestNextLevelState",
                       "Game: Exit from state: RequestNextLevelState",
                       "Game: Enter to state: BuildGameState",
                   }));
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Store(game::ResourceServiceType::Resources).Amount(game::GameResourcesList::levelInSession), 1);
  ASSERT_TRUE(StepUntilState("GamePreparedState"));
  EXPECT_EQ(Problems(), Lines{});
}

TEST_F(GameFlowTest, TheEmptyLevelCompletesOnTheFrameAfterItsStart) {
  StartGame();
  ReachLobby();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  EXPECT_EQ(Flow().ActiveStateName(), "GameLoopState");
  world.Step();
  EXPECT_EQ(Flow().ActiveStateName(), "GameCompleteState");
}

TEST_F(GameFlowTest, WithRemoteConfigurationUnavailableTheFlowStillReachesTheLobby) {
  engine::RemoteConfigLocal remote(engine::RemoteConfigLocal::Values{});
  remote.ScriptDependencyCheck(engine::RemoteDependencyScript::Status(engine::RemoteDependencyStatus::UnavailableOther));
  StartGame([&](GameContextSettings& s) {
    s.BuildLoadRemoteData = true;
    s.remoteConfig = &remote;
  });
  ReachLobby();
  const Lines lines = FlowLines();
  const auto result = std::find(lines.begin(), lines.end(), "Remote config initialize result is False");
  ASSERT_NE(result, lines.end());
  EXPECT_EQ(*(result + 1), "Game: Exit from state: ServicesInitializeState");
  EXPECT_EQ(*(result + 2), "Game: Enter to state: GDPRState");
}

TEST_F(GameFlowTest, TheAnalyticsFileHoldsTheFlowsEventsWithTheirDefaultsInOrder) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sidebrawl-flow-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    engine::FileAnalyticsSink file(dir.string());
    StartGame([&](GameContextSettings& s) { s.analyticsSink = &file; });
    ReachLobby();
    ASSERT_TRUE(ui->Click("StartGameButton"));
    ASSERT_TRUE(StepUntil([&] { return Entries("GamePreparedState") == 2; }));
    context.reset();
  }
  std::ifstream in(dir / engine::FileAnalyticsSink::FileName);
  std::vector<std::string> events;
  std::string line;
  while (std::getline(in, line)) {
    engine::Json json = engine::Json::parse(line);
    if (json["ch"] != "main") continue;
    std::string text = json["event"].get<std::string>();
    const engine::Json& params = json["params"];
    if (params.contains("Action")) text += " " + params["Action"].get<std::string>();
    if (params.contains("Screen")) text += " " + params["Screen"].get<std::string>();
    // The defaults follow the event's own parameters, in the provider's order.
    std::vector<std::string> names;
    for (auto it = params.begin(); it != params.end(); ++it) names.push_back(it.key());
    ASSERT_GE(names.size(), 4u) << line;
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string>{"session_count", "session_isFirst", "config_version", "CurrentLevel"}))
        << line;
    events.push_back(text);
  }
  EXPECT_EQ(events, (std::vector<std::string>{
                        "StartFunnel 1_1_LobbyLoaded",
                        "StartFunnel 1_1_Play",
                        "LevelPlay Start",
                        "FPSTrack StartLevel",
                        "LevelPlay Complete",
                        "FPSTrack CompleteLevel",
                        "StartFunnel 2_1_NextButton",
                        "AdWatched AfterLevel",
                        "StartFunnel 2_2_NextButton",
                        "StartFunnel 2_2_LobbyLoaded",
                    }));
  std::filesystem::remove_all(dir);
}

TEST_F(GameFlowTest, ALostLevelGivesUpOnceAndRebuildsTheSameLevel) {
  StartGame();
  ReachLobby();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  game::PlayerController* hero = world.engine().FindObjectOfType<game::PlayerController>();
  ASSERT_NE(hero, nullptr);
  hero->Death();
  EXPECT_EQ(Flow().ActiveStateName(), "ContinueGameState");
  ASSERT_TRUE(StepUntil([&] { return game::UI::GetScreen<game::ReviveScreen>()->IsShow(); }));
  // Both presses land before the flow has moved on: the give-up runs once.
  game::ReviveScreen* revive = game::UI::GetScreen<game::ReviveScreen>();
  revive->Again();
  revive->Again();
  EXPECT_EQ(Entries("RequestNextLevelState"), 1);
  EXPECT_EQ(world.log().Count(engine::LogType::Info, "Again ads"), 1);
  EXPECT_EQ(analytics.Count("AdWatched"), 1u);
  ASSERT_TRUE(StepUntilState("GamePreparedState"));
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(Entries("GameCompleteState"), 0);
  EXPECT_EQ(Problems(), Lines{});
}

// The lobby's level panel names the level to play in the player's language and goes with
// the lobby.
TEST_F(GameFlowTest, TheLobbyShowsTheLevelsNumber) {
  StartGame();
  ReachLobby();
  engine::GameObject* label = ui->Find("LevelLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->activeInHierarchy());
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Level 1");
  EXPECT_FALSE(ui->Find("BossLevel")->activeInHierarchy()) << "the first level is no boss level";
  ASSERT_TRUE(ui->Click("StartGameButton"));
  ASSERT_TRUE(StepUntilState("GameLoopState"));
  EXPECT_FALSE(label->activeInHierarchy());
}

// With the continue timer on, the revive offer counts its seconds down and, at the end,
// plays the level again as the again button would.
TEST_F(GameFlowTest, TheReviveCountdownCountsDownAndThenPlaysAgain) {
  StartGame();
  ReachLobby();
  game::ReviveScreen::Settings& settings = context->Config().reviveScreenSettings;
  settings.enableContinueTimer = true;
  settings.continueTimerDuration = 3;
  settings.invokeAgainOnContinueFinish = true;
  ASSERT_TRUE(ui->Click("StartGameButton"));
  world.engine().FindObjectOfType<game::PlayerController>()->Death();
  ASSERT_TRUE(StepUntil([&] { return game::UI::GetScreen<game::ReviveScreen>()->IsShow(); }));
  auto timer = [&] { return ui->Find("Timer")->GetComponent<engine::Text>()->text(); };
  ASSERT_EQ(analytics.Count("RespawnScreen"), 1u);
  EXPECT_EQ(engine::AnalyticsValueText(*analytics.Last("RespawnScreen")->params.Find("Action")), "Show");
  EXPECT_EQ(timer(), "4");
  world.StepSeconds(1.5);
  EXPECT_EQ(timer(), "2");
  EXPECT_EQ(Entries("RequestNextLevelState"), 0);
  world.StepSeconds(1.6);
  EXPECT_EQ(timer(), "");
  EXPECT_EQ(engine::AnalyticsValueText(*analytics.Last("RespawnScreen")->params.Find("Action")), "Skip");
  EXPECT_EQ(Entries("RequestNextLevelState"), 1);
  EXPECT_EQ(Problems(), Lines{});
}

TEST_F(GameFlowTest, ARevivePressedTwiceAsksForOneAdAndReturnsToTheFight) {
  StartGame();
  ReachLobby();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  world.engine().FindObjectOfType<game::PlayerController>()->Death();
  ASSERT_TRUE(StepUntil([&] { return game::UI::GetScreen<game::ReviveScreen>()->IsShow(); }));
  game::ReviveScreen* revive = game::UI::GetScreen<game::ReviveScreen>();
  revive->Revive();
  revive->Revive();
  EXPECT_EQ(analytics.Count("StartReviveAds"), 1u);
  EXPECT_EQ(Entries("GameLoopState"), 2);
  ASSERT_TRUE(analytics.Last("AdWatched"));
  EXPECT_EQ(analytics.Last("AdWatched")->params.Find("Screen") ? engine::AnalyticsValueText(*analytics.Last("AdWatched")->params.Find("Screen")) : "",
            "Revive");
  EXPECT_FALSE(world.engine().FindObjectOfType<game::PlayerController>()->IsDead());
  EXPECT_EQ(Problems(), Lines{});
}

TEST_F(GameFlowTest, AnInterstitialRefusedAfterAWonLevelLoadsTheNextLevelAtOnce) {
  RefusingAdsProvider ads;
  StartGame([&](GameContextSettings& s) { s.adsProvider = &ads; });
  ReachLobby();
  context->ProjectContainer().Resolve<game::IAdsService>()->IsInterstitialReady();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  ASSERT_TRUE(StepUntilState("RequestNextLevelState"));
  EXPECT_EQ(ads.refusedShows, 1);
  EXPECT_EQ(analytics.Count("AdWatched"), 0u);
  const auto funnel = analytics.Events("StartFunnel");
  ASSERT_EQ(funnel.size(), 4u);  // LobbyLoaded, Play, and NextButton twice
  EXPECT_EQ(engine::AnalyticsValueText(*funnel[3].params.Find("Action")), "2_2_NextButton");
  EXPECT_TRUE(game::MusicManager::Instance()->enabled());
  EXPECT_TRUE(StepUntilState("GamePreparedState"));
  context.reset();
}

TEST_F(GameFlowTest, AnInterstitialRefusedAfterItsTestLetsTheFlowGoOnWithTheMusicBack) {
  RefusingAdsProvider ads;
  StartGame([&](GameContextSettings& s) { s.adsProvider = &ads; });
  ReachLobby();
  // Asking once loads the placement, so the next test finds the ad ready.
  context->ProjectContainer().Resolve<game::IAdsService>()->IsInterstitialReady();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  world.engine().FindObjectOfType<game::PlayerController>()->Death();
  ASSERT_TRUE(StepUntil([&] { return game::UI::GetScreen<game::ReviveScreen>()->IsShow(); }));
  game::UI::GetScreen<game::ReviveScreen>()->Again();
  EXPECT_EQ(ads.refusedShows, 1);
  EXPECT_EQ(Flow().ActiveStateName(), "RequestNextLevelState");
  // The test passed: "Again ads" and nothing more, though no ad played.
  EXPECT_EQ(world.log().Count(engine::LogType::Info, "Again"), 1);
  EXPECT_TRUE(world.log().Contains(engine::LogType::Info, "Again ads"));
  ASSERT_NE(game::MusicManager::Instance(), nullptr);
  EXPECT_TRUE(game::MusicManager::Instance()->enabled());
  EXPECT_TRUE(StepUntilState("GamePreparedState"));
  context.reset();  // before the provider goes
}

TEST_F(GameFlowTest, StartPressedTwiceStartsTheLevelOnce) {
  StartGame();
  ReachLobby();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  ui->Click("StartGameButton");
  EXPECT_EQ(Entries("GameLoopState"), 1);
  EXPECT_EQ(analytics.Count("StartFunnel"), 2u);  // LobbyLoaded, Play
}

TEST_F(GameFlowTest, TheCollectedCashStatisticAddsOnlyRisesAfterTheFirstLook) {
  StartGame();
  ReachLobby();
  game::IntResourcesService& store = Store(game::ResourceServiceType::Resources);
  const auto collected = [] { return game::ResourcesStatistic::GetResource(game::CollectedResource::CollectCash); };
  EXPECT_EQ(collected(), 0);
  store.ResourceOperations().Receive(game::GameResourcesList::softCoins, 40);
  world.Step();
  EXPECT_EQ(collected(), 40);
  store.ResourceOperations().Spend(game::GameResourcesList::softCoins, 10);
  world.Step();
  EXPECT_EQ(collected(), 40);
  store.ResourceOperations().Receive(game::GameResourcesList::softCoins, 5);
  world.Step();
  EXPECT_EQ(collected(), 45);
}

TEST_F(GameFlowTest, EveryStartResetsTheHerosRankAndLevelAndKeepsTheFunnelCounts) {
  {
    game::IntResourcesService stats("_STATS_V1", {}, false);
    stats.ResourceOperations().Set(game::UnitResourcesList::unitRank, 4);
    stats.ResourceOperations().Set(game::UnitResourcesList::unitLevel, 9);
    game::IntResourcesService inner("INNER_STATS_V1", {}, false);
    inner.ResourceOperations().Set(game::ResourceId("Play"), 7);
    world.StepFrames(2);
  }
  StartGame();
  game::IntResourcesService& stats = Store(game::ResourceServiceType::Stats);
  EXPECT_EQ(stats.Amount(game::UnitResourcesList::unitRank), 1);
  EXPECT_EQ(stats.Amount(game::UnitResourcesList::unitLevel), 1);
  EXPECT_EQ(Store(game::ResourceServiceType::InternalStats).Amount(game::ResourceId("Play")), 7);
}

TEST_F(GameFlowTest, ALevelSceneWithoutWallsUsesTheFallbackStripAndReportsOnce) {
  beforeStart = [&] {
    world.engine().Scenes().Register("Arena", 3, [](const engine::Scene&) {
      engine::Engine::Current()->CreateGameObject("Empty arena");
    });
  };
  StartGame();
  ReachLobby();
  const engine::Vector2 strip = context->Container()->Resolve<game::IGameBordersService>()->VerticalAxis();
  EXPECT_FLOAT_EQ(strip.x, -3.7f);
  EXPECT_FLOAT_EQ(strip.y, 2.8f);
  const auto errors = analytics.Of(engine::RecordingAnalyticsSink::Channel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].name, "BuildGameState");
  EXPECT_EQ(errors[0].message, "Border colliders: c1 = , c2 = . _gameBorders is GameBordersService");
}

TEST_F(GameFlowTest, ANewPlayerStartsWithTheCoinsAndGemsOfTheCashSettings) {
  StartGame();
  const game::CashSettings& cash = context->Config().cashSettings;
  ASSERT_GT(cash.softCoins, 0);
  game::IntResourcesService& store = Store(game::ResourceServiceType::Resources);
  EXPECT_EQ(store.Amount(game::GameResourcesList::softCoins), cash.softCoins);
  EXPECT_EQ(store.Amount(game::GameResourcesList::hardCoins), cash.hardCoins);
  EXPECT_EQ(Problems(), Lines{});
}

TEST_F(GameFlowTest, TheScriptedPlayerPlaysTheLevelsAndCountsThem) {
  StartGame();
  engine::GameObject* runObject = world.engine().CreateGameObject("ScriptedPlayer");
  auto* recorder = runObject->AddComponent<game::RunRecorder>();
  recorder->Init(Flow());
  auto* player = runObject->AddComponent<game::ScriptedPlayer>();
  player->Init(Flow(), *recorder, 2);
  ASSERT_TRUE(StepUntil([&] { return player->Finished(); }, 4000));
  EXPECT_TRUE(world.engine().QuitRequested());
  EXPECT_EQ(player->Summary(), "autoplay: levels=2 won=2 lost=0 hits=0 kills=0 deaths=0");
  EXPECT_EQ(Level(), 3);
  EXPECT_TRUE(world.log().Contains(engine::LogType::Info, "autoplay: starting level 2"));
}

}  // namespace

namespace {

TEST_F(GameFlowTest, WhileTheDemoIsNotCompleteTheFlowEndsInTheBuiltDemo) {
  StartGame([](GameContextSettings& s) { s.completeDemo = false; });
  ASSERT_TRUE(StepUntil([&] { return ui->Find("AcceptButton") && ui->Find("AcceptButton")->activeInHierarchy(); }));
  ASSERT_TRUE(ui->Click("AcceptButton"));
  ASSERT_TRUE(StepUntilState("BuildDemoState"));
  world.StepFrames(30);
  EXPECT_EQ(Flow().ActiveStateName(), "BuildDemoState");
  EXPECT_EQ(Entries("LoadLevelState"), 0);
  EXPECT_EQ(Entries("LoadDemoLevelState"), 1);
  const engine::Vector2 range = context->Container()->Resolve<game::IGameBordersService>()->HorizontalAxis();
  const auto& demo = context->Config().demoSettings;
  EXPECT_FLOAT_EQ(range.x, demo.levelRange.x);
  EXPECT_FLOAT_EQ(range.y, demo.levelRange.y);
  EXPECT_NE(world.engine().FindObjectOfType<game::PlayerController>(true), nullptr);
}

}  // namespace

namespace {

TEST_F(GameFlowTest, TheLobbyButtonRebuildsTheSameLevelEvenWithoutAFadeScreen) {
  StartGame();
  ReachLobby();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  world.engine().Destroy(&game::UI::GetScreen<game::FadeScreen>()->gameObject());
  world.Step();  // the fade goes; the empty level completes only on this frame's routines
  ASSERT_EQ(game::UI::GetScreen<game::FadeScreen>(), nullptr);
  ASSERT_EQ(Flow().ActiveStateName(), "GameCompleteState");
  // The next attempt leaves the fight through the pause popup's lobby button.
  ASSERT_TRUE(StepUntilState("GamePreparedState"));
  ASSERT_TRUE(ui->Click("StartGameButton"));
  game::UI::GetScreen<game::BackToLobbyScreen>()->toLobbyBtn.btn->onClick.Raise();
  EXPECT_EQ(Flow().ActiveStateName(), "RequestNextLevelState");
  EXPECT_TRUE(world.log().Contains(engine::LogType::Error, "RequestNextLevelState: the UI has no fade screen"));
  ASSERT_TRUE(StepUntilState("GamePreparedState"));
  EXPECT_EQ(Level(), 2);  // the won level's advance only
}

}  // namespace

namespace {

TEST_F(GameFlowTest, ThePhrasesLanguagesAndKeysOfContentAreThereAtStart) {
  StartGame();
  ReachLobby();
  game::LanguageController* language = game::LanguageController::Instance();
  ASSERT_NE(language, nullptr);
  ASSERT_EQ(language->databases.size(), 1u);
  auto play = language->databases[0]->GetFrase("play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->GetValueByLang(engine::SystemLanguage::Russian), "Играть");
  EXPECT_EQ(language->GetFontByLang(engine::SystemLanguage::Russian), "DejaVuSerif");
  EXPECT_GE(context->Languages().objectsList.size(), 2u);

  // Return in the lobby presses Play.
  ui->input().KeyDown("Return");
  world.Step();
  ui->input().KeyUp("Return");
  ASSERT_TRUE(StepUntilState("GameLoopState", 10)) << Flow().ActiveStateName();

  // Every key of content presses a widget the game has (the start screen's own too).
  game::StartScreen::Build(context->Phrases());
  auto keys = engine::ReadJsonFile(engine::ContentPath(game::ContentFiles::Keys));
  ASSERT_TRUE(keys.has_value());
  auto* bindings = world.engine().GetModule<engine::KeyBindings>();
  ASSERT_NE(bindings, nullptr);
  for (const auto& [key, widget] : (*keys)["keys"].items()) {
    EXPECT_EQ(bindings->BoundTo(key), widget.get<std::string>()) << key;
    EXPECT_NE(ui->Find(widget.get<std::string>()), nullptr) << key << " -> " << widget;
  }
  EXPECT_EQ(Problems(), Lines{});
}

TEST_F(GameFlowTest, ABrokenLocalizationFileIsNamedAndTheGameStillStarts) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sidebrawl-localization-" + std::to_string(::getpid()));
  for (const char* broken : {"ui.json", "fonts.json", "languages.json"}) {
    SCOPED_TRACE(broken);
    std::filesystem::remove_all(dir);
    std::filesystem::copy(game::LocalizedFrasesDatabase::DefaultFolder(), dir);
    std::ofstream(dir / broken, std::ios::trunc) << "{\"frases\": [ {\"fraseKey\": ";
    world.log().messages.clear();
    GameContextSettings settings;
    settings.loadSounds = false;
    settings.localizationFolder = dir.string();
    GameContext loaded(world.engine(), settings);
    const std::string file = (dir / broken).string();
    EXPECT_TRUE(std::any_of(world.log().messages.begin(), world.log().messages.end(), [&](const engine::LogMessage& m) {
      return m.type == engine::LogType::Error && m.text.find(file + ": not valid JSON") != std::string::npos;
    }));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(GameFlowTest, TheHerosAnimatorEffectsShowFromThePoolsAndGoBack) {
  StartGame([](GameContextSettings& s) { s.levelEnemies = {"melee_enemy"}; });
  ReachLobby();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  ASSERT_TRUE(StepUntilState("GameLoopState"));
  world.StepFrames(30);
  game::PlayerController* hero = world.engine().FindObjectOfType<game::PlayerController>();
  ASSERT_NE(hero, nullptr);
  game::AbstractUnitAnimator* animator = hero->UnitAnimator();
  ASSERT_NE(animator, nullptr);
  auto shown = [&] {
    std::vector<game::ProgressivePoolObject*> out;
    for (auto* e : world.engine().FindObjectsOfType<game::ProgressivePoolObject>())
      if (e->gameObject().activeInHierarchy()) out.push_back(e);
    return out;
  };
  ASSERT_TRUE(shown().empty());

  struct Case {
    const char* name;
    std::function<void()> show;
    engine::Vector3 at;
  };
  const Case cases[] = {
      {"jump dust", [&] { animator->ShowDustEffectJump(); }, animator->FootPosition()},
      {"land dust", [&] { animator->ShowDustEffectLand(); }, animator->FootPosition()},
      {"defend", [&] { animator->ShowDefendEffect(); }, animator->BodyPosition()},
      {"heal", [&] { hero->Health()->AddHealth(1, game::RestoreHealthMethod::PickUp); }, animator->BodyPosition()},
      {"life steal", [&] { hero->Health()->AddHealth(1, game::RestoreHealthMethod::Vampirism); }, animator->BodyPosition()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    const auto effects = shown();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_LT(engine::Vector3::Distance(effects[0]->transform().position(), c.at), 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return shown().empty(); }, 90)) << "back in its pool after its lifetime";
  }
  EXPECT_EQ(Problems(), Lines{});
}

}  // namespace

namespace {

// The units of a built level keep to its borders: the hero's dashes and the enemies' moves
// read them, and an enemy beyond the fought stage takes the layer that walks in through the
// stage wall, back to its own once inside.
TEST_F(GameFlowTest, TheHeroAndTheEnemiesOfALevelKeepToItsBorders) {
  StartGame([](GameContextSettings& s) { s.levelEnemies = {"melee_enemy"}; });
  ReachLobby();
  ASSERT_TRUE(ui->Click("StartGameButton"));
  ASSERT_TRUE(StepUntilState("GameLoopState"));
  world.StepFrames(30);
  const engine::Vector2 range = context->Container()->Resolve<game::IGameBordersService>()->HorizontalAxis();
  ASSERT_NE(range.x, range.y);
  game::PlayerController* hero = world.engine().FindObjectOfType<game::PlayerController>();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(hero->GameBordersService(), nullptr);
  EXPECT_EQ(hero->GameBordersService()->HorizontalAxis(), range);
  game::EnemyController* enemy = world.engine().FindObjectOfType<game::EnemyController>();
  ASSERT_NE(enemy, nullptr);
  const float beyond = std::min(range.x, range.y) - 2;
  enemy->transform().setPosition({beyond, 0, 0});
  EXPECT_FALSE(enemy->InBattleground());
  EXPECT_EQ(enemy->gameObject().layer(), game::UnitUtils::OutOfStageLayer());
  enemy->transform().setPosition({(range.x + range.y) / 2, 0, 0});
  EXPECT_TRUE(enemy->InBattleground());
  EXPECT_EQ(enemy->gameObject().layer(), game::UnitUtils::EnemyLayer());
}

TEST_F(GameFlowTest, TheHighestLevelNumberStaysTheHighestWhenWon) {
  StartGame();
  ReachLobby();
  const int highest = std::numeric_limits<int>::max();
  Store(game::ResourceServiceType::Resources).ResourceOperations().Set(game::GameResourcesList::level, highest);
  ASSERT_TRUE(ui->Click("StartGameButton"));
  ASSERT_TRUE(StepUntil([&] { return Entries("BuildGameState") == 2; }));
  ASSERT_TRUE(StepUntilState("GamePreparedState"));
  EXPECT_EQ(Level(), highest);
}

}  // namespace

namespace {

TEST_F(GameFlowTest, CoinsWonInTheLastFrameReachTheSavedCounterAtQuit) {
  StartGame();
  ReachLobby();
  // The first coins of a run register the counter inside the frame's check; the game
  // quits in that frame.
  Store(game::ResourceServiceType::Resources).ResourceOperations().Receive(game::GameResourcesList::softCoins, 40);
  world.Step();
  ASSERT_EQ(game::ResourcesStatistic::GetResource(game::CollectedResource::CollectCash), 40);
  context.reset();
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("resource_CollectCash_GLOBAL_V1", -1), 40);
}

}  // namespace
