#pragma once
// After the hero's death: the revive offer.
// Enter(factory): keep the payload; follow the revive screen's "again" and revive buttons;
// after ReviveScreen.Settings.showScreenDelay seconds (scaled) make the battle HUD
// transparent and show the revive screen (without a revive screen, or when no revive is
// possible, give up at once).
// Revive (once per entry): the rewarded ad of the continue service; granted: the hero
// revived, "AdWatched" ("Revive", rewarded), GameLoopState with the same payload; refused:
// give up. No answer (an ad closed without reward) leaves the revive screen up.
// Give up (once per entry): when the interstitial test passes, log "Again ads" and play an
// interstitial; play again when it closes (after "AdWatched" ("Again", interstitial)).
// Otherwise, and when the ad is refused after the test, log "Again" and play again at once.
// Play again: the continue service reset, then RequestNextLevelState (the same level).
// Exit: both button handlers removed, the revive screen hidden.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/foundation/routines/RoutineContainer.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IPayloadState.h"

namespace game {

class GameFactory;
class IContinueService;
class IAdsService;
class ReviveScreen;

class ContinueGameState : public AbstractGameState, public IPayloadState<std::shared_ptr<GameFactory>> {
 public:
  static constexpr const char* StateName = "ContinueGameState";

  ContinueGameState(GameStateMachine& stateMachine, IContinueService& continueService, IRoutineRunner& routineRunner,
                    IAdsService& adsService)
      : AbstractGameState(stateMachine),
        _continueService(&continueService),
        _adsService(&adsService),
        _showScreenRoutine(routineRunner) {}

  void Enter(std::shared_ptr<GameFactory> factory) override;
  void Exit() override;

 private:
  static engine::Routine ShowScreen(std::weak_ptr<AbstractGameState> state, float delay);
  void Revive();
  void Revived(bool granted);
  void GiveUp();
  void PlayAgain();

  IContinueService* _continueService;
  IAdsService* _adsService;
  RoutineContainer _showScreenRoutine;
  std::shared_ptr<GameFactory> _factory;
  engine::Ref<ReviveScreen> _reviveScreen;
  engine::EventToken _againToken = 0;
  engine::EventToken _reviveToken = 0;
  bool _reviveRequested = false;
  bool _gaveUp = false;
  bool _playingAgain = false;
};

}  // namespace game
