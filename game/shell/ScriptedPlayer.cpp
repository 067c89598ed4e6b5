/*
 * Plays the game through a simulated touch: it taps the buttons that lead into a level and hands
 * each frame of a fight to a list of tactics. Init must run first, as Update does nothing without
 * the state machine and the touch. The flow's state events set the lobby and fight flags; Update
 * then taps, fights and watches progress, in that order. The recorder's counts decide both
 * endings: enough levels played, or a fight that no longer moves.
 */
#include "game/shell/ScriptedPlayer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/assembly/PlayerController.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/screens/UI.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/RunRecorder.h"
#include "game/shell/WeaponTactic.h"
#include "game/ui/MainScreen.h"
#include "game/units/EnemyManager.h"
#include "game/units/UnitUtility.h"
#include "game/combat/CombatManager.h"
#include "game/combat/ReactionQueries.h"
#include "game/units/AbstractMovement.h"
#include "game/core/IActiveSkill.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"

namespace game {

// Loading a level in single mode replaces the loaded scenes; this object has to outlive that to
// play on.
void ScriptedPlayer::Awake() { gameObject().engine().DontDestroyOnLoad(&gameObject()); }

void ScriptedPlayer::Init(GameStateMachine& stateMachine, RunRecorder& recorder, int levels) {
  _stateMachine = &stateMachine;
  _recorder = &recorder;
  // A request for 0 or fewer levels still plays one.
  _targetLevels = std::max(1, levels);
  _touch.emplace(gameObject().engine());
  // The order is the priority: Fight asks the tactics in this order and stops at the first that
  // takes the right thumb, so the attack comes last.
  _tactics.push_back(std::make_unique<WeaponTactic>());
  _tactics.push_back(std::make_unique<ApproachTactic>());
  _tactics.push_back(std::make_unique<PickupTactic>());
  _tactics.push_back(std::make_unique<DefendTactic>());
  _tactics.push_back(std::make_unique<SkillButtonsTactic>());
  _tactics.push_back(std::make_unique<AttackTactic>());
  _stateToken = stateMachine.StateEntered.Add([this](const std::string& state) { StateEntered(state); }, GetAliveFlag());
}

std::string ScriptedPlayer::Summary() const {
  const RunRecorder* recorder = _recorder.Get();
  if (!recorder) return "autoplay: levels=0 won=0 lost=0 hits=0 kills=0 deaths=0";
  const RunSummary s = recorder->Summary();
  return engine::Format("autoplay: levels={0} won={1} lost={2} hits={3} kills={4} deaths={5}", s.levels, s.won,
                        s.lost, s.hero.hits, s.hero.kills, s.hero.deaths);
}

void ScriptedPlayer::StateEntered(const std::string& state) {
  const bool wasFighting = _inFight;
  _inLobby = state == "GamePreparedState";
  _inFight = state == "GameLoopState";
  // Leaving the fight for whatever state lets go of the tactics' touches, so none stays held into
  // the next screen.
  if (wasFighting && !_inFight) EndFight();
  if (_inLobby) {
    // These marks last from lobby to lobby. A revive returns to the fight without passing here, so
    // a second defeat in the level still finds the revive used.
    _startPressed = false;
    _revivedThisLevel = false;
  }
  const RunRecorder* recorder = _recorder.Get();
  // Lost levels count too: with a target of 3, two won and one lost are enough. The test waits for
  // the lobby, so the last level's flow ends before the run quits.
  if (_inLobby && recorder && recorder->Levels() >= _targetLevels && !_finished) {
    _finished = true;
    gameObject().engine().Quit();
  }
}

void ScriptedPlayer::Update() {
  // Either ending stops all further input, even if frames still run after Quit.
  if (!_stateMachine || !_touch || _finished || !_stopReason.empty()) return;
  TapScreens();
  if (_inFight) Fight();
  WatchProgress();
}

// A tap with the index finger: down on one frame, up on the next.
bool ScriptedPlayer::Tap(const std::string& button) {
  // One finger serves every button, so after a tap lands, further calls in that frame return
  // false. Callers set their marks only on true.
  if (_touch->IsDown(ScriptedTouch::Finger::Index)) return false;
  engine::RectTransform* widget = _touch->Find(button);
  if (!_touch->Down(ScriptedTouch::Finger::Index, widget)) return false;
  _tapped = widget;
  return true;
}

void ScriptedPlayer::TapScreens() {
  // The release uses up its frame, so a new tap starts on the next frame at the earliest.
  if (_touch->IsDown(ScriptedTouch::Finger::Index)) {
    _touch->Up(ScriptedTouch::Finger::Index);
    return;
  }
  Tap("AcceptButton");
  if (_inLobby && !_startPressed) {
    MainScreen* main = UI::GetScreen<MainScreen>();
    // Until the main screen is shown, its action is set and the button can be reached, nothing is
    // pressed and the next free frame tries again.
    if (main && main->IsShow() && main->startGameBtn.action && _touch->Reachable(_touch->Find("StartGameButton"))) {
      IntResourcesService* store = ConfigData::Resources;
      const int level = store ? store->Amount(GameResourcesList::level) : 0;
      engine::Debug::Log(engine::Format("autoplay: starting level {0}", level));
      // The mark takes the result of the tap: if the finger is already busy with another button,
      // the start is tried again later.
      _startPressed = Tap("StartGameButton");
    }
  }
  // One revive per level. The tap that takes it sets the mark, and the else leaves "AgainButton"
  // to a later frame.
  if (!_revivedThisLevel && Tap("ReviveButton")) {
    _revivedThisLevel = true;
  } else if (_revivedThisLevel) {
    Tap("AgainButton");
  }
}

namespace {
constexpr float kAirborneHeight = 0.3f;  // metres above the hero's feet that count as in the air
}  // namespace

void ScriptedPlayer::Fight() {
  // The hero is looked up again only when the remembered one is gone or inactive, as after a scene
  // change.
  if (!_hero.IsUsable() || !_hero->gameObject().activeInHierarchy()) {
    const auto& heroes = gameObject().engine().ObjectsOfType<PlayerController>();
    _hero = heroes.empty() ? nullptr : heroes.front();
  }
  PlayerController* hero = _hero.Get();
  FightView view;
  view.touch = &*_touch;
  // For a hero who is missing or not active, view.hero stays null, which leads to EndFight below.
  if (hero && hero->IsActive()) {
    view.hero = hero;
    EnemyManager::activeEnemies(_enemies);
    view.target = UnitUtility::ClosestEnemy(hero, _enemies);
    if (AbstractUnit* target = view.target) {
      // The distance keeps its sign: a hero at x -2 and a target at x -5 give -3.
      view.dx = target->transform().position().x - hero->transform().position().x;
      view.targetWebbed = IsReactionRunning(target, ReactionType::WebDisable);
      AbstractMovement* movement = target->Movement();
      // Both tests must hold: off the ground and more than 0.3 above the hero. With the hero at y
      // 0, a target at 0.2 does not count, one at 0.5 does.
      view.targetAirborne = movement && !movement->IsOnGround() &&
                            target->transform().position().y - hero->transform().position().y > kAirborneHeight;
      UnitStatsManager* stats = target->StatsManager();
      UnitState* state = target->State();
      // Open means in a hitable state, not already in HIT and not knocked down. A target without a
      // stats manager counts as not knocked down; one without a state is never open.
      view.targetOpen = state && target->IsInState(target->HitableStates) && state->State() != UNITSTATE::HIT &&
                        !(stats && stats->IsKnockDowned());
    }
  }
  if (!view.hero) {
    EndFight();
    return;
  }
  bool rightThumbTaken = false;
  // A tactic that returns false lets the next one act in the same frame; after the first true the
  // rest are skipped.
  for (const auto& tactic : _tactics)
    if (!rightThumbTaken) rightThumbTaken = tactic->Act(view);
}

namespace {
std::string DescribeUnit(AbstractUnit* unit) {
  // DescribeFight passes null when there is no hero or no enemy left.
  if (!unit) return "none";
  std::string text = engine::Format("{0} at x {1} y {2}", unit->UnitName(), unit->transform().position().x,
                                    unit->transform().position().y);
  if (UnitState* state = unit->State()) text += std::string(" state ") + UnitStateName(state->State());
  if (CombatManager* hub = CombatManager::Of(unit)) {
    if (hub->HasActiveReactions()) text += " reacting";
    if (IActiveSkillsManager* skills = hub->ActiveSkills())
      for (IActiveSkill* skill : skills->ActiveSkills()) text += " skill " + skill->Key();
  }
  return text;
}
}  // namespace

// What held the fight when the run gives up: the hero, the enemy closest to him, how many
// enemies are left.
std::string ScriptedPlayer::DescribeFight() const {
  // The hero is searched for afresh, so the text does not depend on what Fight last remembered.
  // The const_cast serves only this lookup.
  const auto& heroes = const_cast<ScriptedPlayer*>(this)->gameObject().engine().ObjectsOfType<PlayerController>();
  PlayerController* hero = heroes.empty() ? nullptr : heroes.front();
  AbstractUnit* target = hero ? UnitUtility::ClosestEnemy(hero, EnemyManager::activeEnemies()) : nullptr;
  return engine::Format("hero: {0}; closest enemy: {1}; enemies active {2}", DescribeUnit(hero), DescribeUnit(target),
                        EnemyManager::activeEnemies().size());
}

void ScriptedPlayer::EndFight() {
  for (const auto& tactic : _tactics) tactic->Release(*_touch);
}

void ScriptedPlayer::WatchProgress() {
  // Unscaled time runs on when the game's time is slowed or stopped, so a frozen fight also
  // reaches the limit.
  const double now = engine::Time::unscaledTime();
  const RunRecorder* recorder = _recorder.Get();
  const long long progress = recorder ? recorder->Progress() : 0;
  // Outside a fight the clock restarts every frame, so time in menus does not count and each fight
  // begins with the full allowance. Without a recorder the count stays 0 and only that allowance
  // is left.
  if (!_inFight || progress != _lastProgress) {
    _lastProgress = progress;
    _lastProgressTime = now;
    return;
  }
  if (now - _lastProgressTime < NoProgressSeconds) return;
  // Setting the reason also makes Update return early from now on, so the stop is reported once.
  _stopReason = engine::Format("no progress in the fight for {0} s", static_cast<int>(NoProgressSeconds));
  engine::Debug::LogError("autoplay: " + _stopReason + "; the run ends");
  engine::Debug::Log("autoplay: at the stop " + DescribeFight());
  // The tactics release their touches first, then Lift ends the scripted touch before the engine
  // is told to quit.
  EndFight();
  _touch->Lift();
  gameObject().engine().Quit();
}

// The flow's subscription ends with this component (its owner flag); the flow may be gone.
void ScriptedPlayer::OnDestroy() {
  // The touch exists only after Init, so a component destroyed earlier has nothing to lift.
  if (_touch) _touch->Lift();
}

}  // namespace game
