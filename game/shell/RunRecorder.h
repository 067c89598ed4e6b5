#pragma once
// Counts what happens in a run for its summary (RunSummary), from the game's own events; it
// never changes the game.
//
// - Levels: a won level is an entry to GameCompleteState; a lost one is the revive offer
//   given up (ContinueGameState left for RequestNextLevelState; a revive goes back to the
//   fight and the level plays on).
// - The hero: hits are the rise of the hero's hit counter in the global store since Init;
//   kills every enemy death; deaths the hero's death event, revives a dead hero up again;
//   from the hero's health events, hitsTaken (frames in which its health fell), damageTaken
//   and healed (rises while alive); damageDealt is the health every enemy lost.
// - Weapons: every shot a weapon fired (WeaponController::ShotFired), every weapon a unit
//   picked up from the ground and every one it dropped to lie loose (WeaponsManager).
// - Skills: every use that started (AbstractActiveSkillBase::SkillStarted), by class name;
//   reactions: every reaction that started, by ReactionType name; both of every unit.
// - Enemies: each one that enters a stage's wave (by preset name) and each death.
// - Stages and waves: each that started, each that was completed (every enemy dead).
// - Loot: every coin thrown (dropped) and every coin a unit collected (picked).
// - Props: every hit a breakable prop or a training dummy took, every prop broken, every
//   item a prop dropped (on a hit or on its destruction), every health pickup a hero took.
// - Screens: each time a screen is shown (UI::OnShowScreen), by type name.
// - Progress(): a count that grows with every health change, spawn, kill, reaction, skill
//   use and finished level, so a watcher can tell a run that still moves from a stuck one.
// Counters of parts of the game that do not report yet stay 0.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/shell/RunSummary.h"

namespace game {

class AbstractUnit;
class GameStateMachine;
class PlayerController;
class UI;

class RunRecorder : public engine::Component {
 public:
  RunRecorder() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
  }

  void Init(GameStateMachine& stateMachine);

  long long Won() const { return _summary.won; }
  long long Lost() const { return _summary.lost; }
  long long Levels() const { return _summary.won + _summary.lost; }
  long long Progress() const { return _progress; }
  // The counts so far (the run's own fields, seed, frames and times, are the caller's).
  RunSummary Summary() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void StateEntered(const std::string& state);
  void HealthChanged(AbstractUnit* unit);
  void UnitSpawned(AbstractUnit* unit);
  void WatchUi();
  void WatchHero();

  RunSummary _summary;
  long long _progress = 0;
  int _hitsAtStart = 0;
  std::map<std::uint64_t, float> _lastHealth;  // by unit instance id
  engine::Ref<UI> _ui;
  engine::Ref<PlayerController> _hero;
  engine::EventToken _heroDeathToken = 0;
  bool _heroDown = false;  // dead, not revived yet
  engine::EventToken _showToken = 0;
  engine::EventToken _stateToken = 0;
  GameStateMachine* _stateMachine = nullptr;
  std::string _state;  // the state entered last
};

}  // namespace game
