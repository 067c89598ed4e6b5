/*
 * Runs the lobby as a chain of callbacks: Enter leads to ShowLobby, the start button to
 * StartPressed, the end of the meta game to StartLevel, and that to GameLoopState. Any of these
 * steps may run long after the one before it, so each callback is wrapped in WhileActive and does
 * nothing once the state has been left. Beside the chain, SkillLevelUp can run at any time between
 * Enter and Exit and changes the hero and the level of the same GameFactory. Exit undoes the
 * registrations and hides the screens.
 */
#include "game/shell/GamePreparedState.h"

#include "game/foundation/screens/IconsDictionary.h"
#include "game/foundation/sound/MainThemesSettings.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/levels/GameFactory.h"
#include "game/levels/IAvailableUnits.h"
#include "game/levels/LevelsGeneratorConfig.h"
#include "game/levels/LevelsStructureProvider.h"
#include "game/levels/SceneProgressRangeProvider.h"
#include "game/levels/INewEnemiesResearcher.h"
#include "game/meta/IMetaGames.h"
#include "game/services/Analytics.h"
#include "game/services/IRateGameService.h"
#include "game/shell/FlowScreens.h"
#include "game/shell/GameLoopState.h"
#include "game/shell/GameStateMachine.h"
#include "game/skills/progression/SkillsService.h"
#include "game/ui/CashScreen.h"
#include "game/ui/DailyBonusScreen.h"
#include "game/ui/LevelPackProgressScreen.h"
#include "game/ui/LevelPanelScreen.h"
#include "game/ui/MainScreen.h"
#include "game/assembly/PlayerController.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"

namespace game {

// The services come in as references and are kept as bare pointers, so they must outlive this
// state. The music manager is taken from its singleton instead, and its Ref is checked for null
// before use.
GamePreparedState::GamePreparedState(GameStateMachine& stateMachine, IRateGameService& rateGameService,
                                     INewEnemiesResearcher& newEnemiesResearcher, IAvailableUnits& availableUnits,
                                     SkillsService& skillsService, IMetaGames& metaGames, UnitFactory& unitFactory)
    : AbstractGameState(stateMachine),
      _rateGameService(&rateGameService),
      _newEnemiesResearcher(&newEnemiesResearcher),
      _availableUnits(&availableUnits),
      _skillsService(&skillsService),
      _metaGames(&metaGames),
      _unitFactory(&unitFactory),
      _musicManager(MusicManager::Instance()) {}

void GamePreparedState::Enter(std::shared_ptr<GameFactory> gameFactory) {
  _gameFactory = std::move(gameFactory);
  Analytics::Funnel(InternalStats::LobbyLoaded);
  // Subscribed before the daily bonus is offered, so a level-up that happens while the bonus is
  // open is handled too.
  _levelUpToken =
      _skillsService->SkillLevelUp.Add(WhileActive<SkillName, int>([this](SkillName s, int l) { SkillLevelUp(s, l); }));
  if (DailyBonusScreen* bonus = UI::GetScreen<DailyBonusScreen>()) {
    // ShowLobby runs only from this callback when the bonus screen exists; until then the start
    // button has no action from this state.
    bonus->TryShow(WhileActive<>([this] { ShowLobby(); }));
  } else {
    ShowLobby();
  }
}

void GamePreparedState::ShowLobby() {
  _rateGameService->TryShowRate();
  if (MainScreen* main = UI::GetScreen<MainScreen>())
    main->startGameBtn.RegisterAction(WhileActive<>([this] { StartPressed(); }));
  if (LevelPackProgressScreen* strip = UI::GetScreen<LevelPackProgressScreen>()) {
    // The strip asks for the levels around the current one each time it shows, with the
    // next scene's first level last.
    strip->icons = stateMachine.ConfigOrDefault<IconsDictionary>();
    // The structure is shared into the lambda below because the strip calls it after ShowLobby has
    // returned. The level number is read inside the lambda, so each call uses the current one.
    auto structure = std::make_shared<LevelsStructureProvider>(stateMachine.ConfigOrDefault<LevelsGeneratorConfig>().Levels);
    strip->levelsRange = [structure, levels = _gameFactory->currentLevelService](int& index) {
      std::vector<LevelPackEntry> out;
      for (const LevelStructure& level :
           SceneProgressRangeProvider(*structure, true).GetLevelsRange(levels->LevelNumber(), index))
        out.push_back({level.Scene.ToString(), level.IsBoss});
      return out;
    };
  }
  FlowScreens::Show<LevelPackProgressScreen>();
  if (LevelPanelScreen* panel = UI::GetScreen<LevelPanelScreen>()) {
    // The level panel is filled before it is shown further down, so it does not open with the
    // number of an earlier level.
    ICurrentLevelService& levels = *_gameFactory->currentLevelService;
    panel->lvlPanel.SetLevel(levels.LevelNumber(), levels.Current().BossLevel);
  }
  FlowScreens::Show<LevelPanelScreen>();
  FlowScreens::Show<CashScreen>();
  FlowScreens::Show<MainScreen>();
}

void GamePreparedState::StartPressed() {
  // Guards the button, whose action stays registered while the meta game is open. A second press
  // would otherwise ask for another meta game.
  if (_startPressed) return;
  _startPressed = true;
  const int level = _gameFactory->currentLevelService->LevelNumber();
  _metaGames->TryShow(level, MetaType::TrySkill, WhileActive<>([this] { StartLevel(); }));
}

void GamePreparedState::StartLevel() {
  // A separate guard from _startPressed: that one stops repeated presses, this one stops a
  // completion callback that arrives more than once from starting the level twice.
  if (_levelStarted) return;
  _levelStarted = true;
  Analytics::Funnel(InternalStats::Play);
  _gameFactory->StartLevel();
  // The hero is looked up after StartLevel, and its object is made active before the controller
  // itself is switched on.
  if (PlayerController* hero = _gameFactory->player.Get()) {
    hero->gameObject().SetActive(true);
    hero->IsActive(true);
  }
  const MainThemesSettings& music = stateMachine.ConfigOrDefault<MainThemesSettings>();
  if (MusicManager* musicManager = _musicManager.Get()) musicManager->SetVolume(music.BattleVolume, music.SwitchVolumeDuration);
  Analytics::FpsTrack("StartLevel");
  // Keep this last: the call runs this state's Exit and then the whole Enter of GameLoopState
  // before it returns. The payload is passed as a copy of the shared pointer, so both states hold
  // the same GameFactory.
  stateMachine.Enter<GameLoopState>(_gameFactory);
}

void GamePreparedState::SkillLevelUp(SkillName skill, int level) {
  // The researcher is told first, so that HasNew below is asked only after the new skill level has
  // been taken into account.
  _newEnemiesResearcher->SkillExplored(skill, level);
  if (PlayerController* hero = _gameFactory->player.Get())
    _unitFactory->InitUnitSkillsManagers(hero, stateMachine.ConfigOrDefault<UnitPreset>());
  if (_availableUnits->HasNew()) _gameFactory->RegenerateLevel();
}

void GamePreparedState::Exit() {
  _skillsService->SkillLevelUp.Remove(_levelUpToken);
  if (MainScreen* main = UI::GetScreen<MainScreen>()) main->startGameBtn.UnregisterAction();
  FlowScreens::Hide<LevelPackProgressScreen>();
  // Clearing the function releases the level structure it captured and keeps the strip from asking
  // for levels through a lobby that has ended.
  if (LevelPackProgressScreen* strip = UI::GetScreen<LevelPackProgressScreen>()) strip->levelsRange = nullptr;
  FlowScreens::Hide<LevelPanelScreen>();
  FlowScreens::Hide<CashScreen>();
  FlowScreens::Hide<MainScreen>();
}

}  // namespace game
