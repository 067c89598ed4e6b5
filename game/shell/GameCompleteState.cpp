/*
 * Closes a won level in two steps: Enter shows the victory screen and starts a timed routine, and
 * the routine calls CompleteLevel, which does the bookkeeping, pays the reward and enters the next
 * state. The game factory kept by Enter links the two, as it supplies the current level and is
 * handed on as the next payload. The order inside CompleteLevel matters because the level number
 * changes halfway through.
 */
#include "game/shell/GameCompleteState.h"

#include <limits>

#include "game/foundation/sound/MainThemesSettings.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/levels/GameFactory.h"
#include "game/levels/INewEnemiesResearcher.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/services/Analytics.h"
#include "game/shell/FlowScreens.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/MetaAfterLevelState.h"
#include "game/skills/progression/SkillsService.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/CashScreen.h"
#include "game/ui/InputScreen.h"
#include "game/ui/LevelCompleteScreen.h"
#include "game/ui/LevelCompleteScreenNew.h"
#include "game/ui/ProgressScreen.h"

namespace game {

GameCompleteState::GameCompleteState(GameStateMachine& stateMachine, SkillsService& skillsService,
                                     INewEnemiesResearcher& newEnemiesResearcher, IRoutineRunner& routineRunner)
    : AbstractGameState(stateMachine),
      _skillsService(&skillsService),
      _newEnemiesResearcher(&newEnemiesResearcher),
      _routineContainer(routineRunner),
      _musicManager(MusicManager::Instance()) {}

void GameCompleteState::Enter(std::shared_ptr<GameFactory> gameFactory) {
  // Subscribed before the wait starts, so level-ups during the banner reach the researcher too;
  // the token is kept for Exit.
  _levelUpToken = _skillsService->SkillLevelUp.Add(
      WhileActive<SkillName, int>([this](SkillName s, int l) { _newEnemiesResearcher->SkillExplored(s, l); }));
  _gameFactory = std::move(gameFactory);
  // The won fight stays on screen under the victory banner until the level moves on.
  FlowScreens::Show<LevelCompleteScreenNew>();
  const float delay = stateMachine.ConfigOrDefault<LevelCompleteScreen::Settings>().showNexLevelDelay;
  // The routine gets a weak pointer, so a pending wait does not keep this state alive.
  _routineContainer.Start(WaitAndComplete(weak_from_this(), delay));
}

engine::Routine GameCompleteState::WaitAndComplete(std::weak_ptr<AbstractGameState> state, float delay) {
  co_await engine::Seconds(delay);
  // The state may have been destroyed or left during the delay; then the level is not completed
  // from here.
  std::shared_ptr<AbstractGameState> self = state.lock();
  if (self && self->IsActive()) static_cast<GameCompleteState&>(*self).CompleteLevel();
}

void GameCompleteState::CompleteLevel() {
  // The flag is never cleared, so one state object completes one level; a second call would
  // advance the number and pay again.
  if (_completed) return;
  _completed = true;
  ICurrentLevelService& currentLevel = *_gameFactory->currentLevelService;
  IntResourcesService& resources = stateMachine.ResourcesService();

  Analytics::LoyalPass(currentLevel.LevelNumber());
  const MainThemesSettings& music = stateMachine.ConfigOrDefault<MainThemesSettings>();
  if (MusicManager* musicManager = _musicManager.Get())
    musicManager->SetVolume(music.LobbyVolume, music.SwitchVolumeDuration);
  currentLevel.Reset();
  _skillsService->RemoveSkillsForTrying();
  // Must come before the number advances: after winning level 7 the researcher is told 7, and the
  // stored number then becomes 8.
  _newEnemiesResearcher->LevelComplete(currentLevel.LevelNumber());
  // The highest level stays the highest: saved data may hold any number.
  const int level = currentLevel.LevelNumber();
  // At the largest int, adding one would overflow, so the number is left as it is.
  currentLevel.SetLevelNumber(level < std::numeric_limits<int>::max() ? level + 1 : level);
  resources.ResourceOperations().Receive(GameResourcesList::levelInSession, 1);
  Analytics::FpsTrack("CompleteLevel");

  CashScreen* cash = UI::GetScreen<CashScreen>();
  if (cash) cash->Show();
  FlowScreens::Hide<BattleHudScreen>();
  FlowScreens::Hide<InputScreen>();
  FlowScreens::Hide<ProgressScreen>();
  const int reward = currentLevel.Reward();
  // With a cash screen the reward goes through AddCoins even when it is zero, with a null label if
  // the victory screen is absent. Without one, only a positive reward is credited.
  if (cash) {
    LevelCompleteScreenNew* complete = UI::GetScreen<LevelCompleteScreenNew>();
    cash->AddCoins(reward, complete ? complete->CoinsLabel() : nullptr);
  } else if (reward > 0) {
    resources.ResourceOperations().Receive(GameResourcesList::softCoins, reward);
  }

  stateMachine.Enter<MetaAfterLevelState>(_gameFactory);
}

void GameCompleteState::Exit() { _skillsService->SkillLevelUp.Remove(_levelUpToken); }

}  // namespace game
