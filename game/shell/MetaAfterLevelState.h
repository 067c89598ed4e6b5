#pragma once
// After a won level (its number already advanced): the post-level meta game, an
// interstitial, and the next level.
// LevelNumber = the current number - 1 (the level just won); Meta = its meta-game type.
// Enter(gameFactory): follow skill level-ups like GameCompleteState; offer the meta game of
// LevelNumber; when it is over (or nothing is shown) the next-level request follows, once:
// the funnel step NextButton; when the rate-us prompt is due or the interstitial test fails,
// the next level loads at once; otherwise an interstitial whose close sends "AdWatched"
// ("AfterLevel", interstitial) and loads it (an ad refused after the test loads it at once).
// Loading the next level: NextButton counted again (twice per request, as designed), then
// RequestNextLevelState with the same payload.
// Exit: the level-up handler removed.

#include <memory>

#include "engine/core/Event.h"
#include "game/meta/MetaType.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IPayloadState.h"

namespace game {

class GameFactory;
class IMetaGames;
class IAdsService;
class INewEnemiesResearcher;
class SkillsService;
class IRateGameService;

class MetaAfterLevelState : public AbstractGameState, public IPayloadState<std::shared_ptr<GameFactory>> {
 public:
  static constexpr const char* StateName = "MetaAfterLevelState";

  MetaAfterLevelState(GameStateMachine& stateMachine, IMetaGames& metaGames, IAdsService& adsService,
                      INewEnemiesResearcher& newEnemiesResearcher, SkillsService& skillsService,
                      IRateGameService& rateGameService)
      : AbstractGameState(stateMachine),
        _metaGames(&metaGames),
        _adsService(&adsService),
        _newEnemiesResearcher(&newEnemiesResearcher),
        _skillsService(&skillsService),
        _rateGameService(&rateGameService) {}

  void Enter(std::shared_ptr<GameFactory> gameFactory) override;
  void Exit() override;

  int LevelNumber() const;
  MetaType Meta() const;

 private:
  void NextLevelRequest();
  void LoadNextLevel();

  IMetaGames* _metaGames;
  IAdsService* _adsService;
  INewEnemiesResearcher* _newEnemiesResearcher;
  SkillsService* _skillsService;
  IRateGameService* _rateGameService;
  std::shared_ptr<GameFactory> _gameFactory;
  engine::EventToken _levelUpToken = 0;
  bool _requested = false;
  bool _loading = false;
};

}  // namespace game
