#pragma once
// A scripted player for headless runs: it plays through the game flow the way a finger would,
// pressing the screens' buttons.
// - The consent canvas: accept.
// - The lobby (GamePreparedState, main screen up): press start once per entry, logging
//   "autoplay: starting level N" with the level about to be played.
// - The fight (GameLoopState): walks the hero to the nearest active enemy with the joystick
//   direction and, once close, taps the "Attack" button (a press held for a few frames, then a
//   release, again and again), so the hero plays its full combos until the enemy dies.
// - The revive offer: give up ("again").
// Each level ends either won (GameCompleteState) or lost (ContinueGameState). Once `levels`
// levels have ended and the flow is back in a lobby, the player is finished and asks the
// engine to quit. Summary() is the line "autoplay: levels=N won=W lost=L hits=H kills=K
// deaths=D", counted from the game's own events: hits from the hero's hit counter in the
// global store (its rise since the start), kills from the enemy-death event, deaths from the
// hero's death event.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace game {

class GameStateMachine;
class PlayerController;

class ScriptedPlayer : public engine::Component {
 public:
  ScriptedPlayer() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  // Follows this flow; `levels` is how many levels to play (at least 1).
  void Init(GameStateMachine& stateMachine, int levels);

  bool Finished() const { return _finished; }
  int Levels() const { return _won + _lost; }
  int Won() const { return _won; }
  int Lost() const { return _lost; }
  int Hits() const;
  int Kills() const { return _kills; }
  int Deaths() const { return _deaths; }
  std::string Summary() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StateEntered(const std::string& state);
  void PressStart();
  void WatchHero();
  void Fight();

  GameStateMachine* _stateMachine = nullptr;
  engine::EventToken _stateToken = 0;
  engine::EventToken _enemyDeathToken = 0;
  engine::Ref<PlayerController> _hero;
  bool _inFight = false;
  bool _walking = false;
  int _attackFrame = 0;
  engine::EventToken _heroDeathToken = 0;
  int _targetLevels = 1;
  int _won = 0;
  int _lost = 0;
  int _kills = 0;
  int _deaths = 0;
  int _hitsAtStart = 0;
  bool _inLobby = false;
  bool _startPressed = false;
  bool _finished = false;
};

}  // namespace game
