/*
 * Takes the player from a won level through an optional meta game and an optional ad to the next
 * level. Enter stores the factory first, because LevelNumber and Meta read the level service
 * through it. Each later step is handed on as a WhileActive callback, and two flags let each step
 * run once. The flags are not reset, so one instance serves one entry.
 */
#include "game/shell/MetaAfterLevelState.h"

#include "game/foundation/config/Settings.h"
#include "game/levels/GameFactory.h"
#include "game/levels/INewEnemiesResearcher.h"
#include "game/meta/IMetaGames.h"
#include "game/meta/MetaOnLevelsDatabase.h"
#include "game/services/Analytics.h"
#include "game/services/IAdsService.h"
#include "game/services/IRateGameService.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/InterstitialTest.h"
#include "game/shell/RequestNextLevelState.h"
#include "game/skills/progression/SkillsService.h"

namespace game {

// With the service already at level 8, this gives 7, the level just won.
int MetaAfterLevelState::LevelNumber() const { return _gameFactory->currentLevelService->LevelNumber() - 1; }

MetaType MetaAfterLevelState::Meta() const {
  return stateMachine.ConfigOrDefault<MetaOnLevelsDatabase>().GetTypeOnLevel(LevelNumber());
}

void MetaAfterLevelState::Enter(std::shared_ptr<GameFactory> gameFactory) {
  _gameFactory = std::move(gameFactory);
  _levelUpToken = _skillsService->SkillLevelUp.Add(
      WhileActive<SkillName, int>([this](SkillName s, int l) { _newEnemiesResearcher->SkillExplored(s, l); }));
  _metaGames->TryShow(LevelNumber(), Meta(), WhileActive<>([this] { NextLevelRequest(); }));
}

void MetaAfterLevelState::NextLevelRequest() {
  if (_requested) return;
  _requested = true;
  Analytics::Funnel(InternalStats::NextButton);
  if (_rateGameService->NeedShowRate() ||
      !InterstitialTest::Passes(stateMachine.ConfigOrDefault<Settings>(), *_adsService, LevelNumber())) {
    LoadNextLevel();
    return;
  }
  const bool shown = _adsService->ShowInterstitial(nullptr, WhileActive<>([this] {
    Analytics::AdWatched("AfterLevel", false);
    LoadNextLevel();
  }));
  // A refused ad goes on from here; if its close callback ran as well, _loading would stop the
  // second call.
  if (!shown) LoadNextLevel();
}

void MetaAfterLevelState::LoadNextLevel() {
  if (_loading) return;
  _loading = true;
  Analytics::Funnel(InternalStats::NextButton);
  stateMachine.Enter<RequestNextLevelState>(_gameFactory);
}

void MetaAfterLevelState::Exit() { _skillsService->SkillLevelUp.Remove(_levelUpToken); }

}  // namespace game
