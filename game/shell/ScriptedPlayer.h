#pragma once
// A scripted player for headless runs: it plays through the game flow as a person would,
// with fingers only (ScriptedTouch): every press is a pointer down, drag and up on the
// controls and the screens' buttons, through the event system. It never calls game code to
// move, hit, heal or skip.
// - The consent canvas: taps "AcceptButton".
// - The lobby (GamePreparedState, main screen up): taps "StartGameButton" once per entry,
//   logging "autoplay: starting level N" with the level about to be played.
// - The fight (GameLoopState): runs the fight tactics in order (FightTactics.h): pick up a
//   weapon lying near (WeaponTactic.h), walk to the nearest enemy with the joystick (or, hurt,
//   to health lying near), defend against a close enemy's attack, tap the skill buttons,
//   attack.
// - The revive offer: "ReviveButton" (a rewarded ad) once per level, then "AgainButton".
// - No progress (RunRecorder::Progress) for 60 s of unscaled game time in a fight ends the
//   run: StopReason() says why and the engine is asked to quit.
// Once `levels` levels have ended (won or lost, as the recorder counts them) and the flow is
// back in a lobby, the player is finished and asks the engine to quit. Summary() is the line
// "autoplay: levels=N won=W lost=L hits=H kills=K deaths=D".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/shell/FightTactics.h"
#include "game/shell/ScriptedTouch.h"

namespace game {

class GameStateMachine;
class PlayerController;
class RunRecorder;

class ScriptedPlayer : public engine::Component {
 public:
  static constexpr double NoProgressSeconds = 60;

  ScriptedPlayer() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  // Follows this flow, judging progress by `recorder`; `levels` is how many levels to play
  // (at least 1).
  void Init(GameStateMachine& stateMachine, RunRecorder& recorder, int levels);

  bool Finished() const { return _finished; }
  // Why the player gave up before its levels were played; empty while it plays on.
  const std::string& StopReason() const { return _stopReason; }
  std::string Summary() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StateEntered(const std::string& state);
  void TapScreens();
  bool Tap(const std::string& button);
  void Fight();
  void WatchProgress();
  void EndFight();
  std::string DescribeFight() const;

  GameStateMachine* _stateMachine = nullptr;
  engine::Ref<RunRecorder> _recorder;
  std::optional<ScriptedTouch> _touch;
  std::vector<std::unique_ptr<IFightTactic>> _tactics;
  engine::EventToken _stateToken = 0;
  int _targetLevels = 1;
  bool _inLobby = false;
  bool _inFight = false;
  bool _startPressed = false;
  bool _revivedThisLevel = false;
  bool _finished = false;
  std::string _stopReason;
  long long _lastProgress = -1;
  double _lastProgressTime = 0;
  engine::Ref<engine::RectTransform> _tapped;  // the screen button the index finger is on
  engine::Ref<PlayerController> _hero;          // the hero fought with, found again once gone or off
  std::vector<AbstractUnit*> _enemies;         // the active enemies, a list kept between frames
};

}  // namespace game
