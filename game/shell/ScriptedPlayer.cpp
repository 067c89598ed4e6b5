#include "game/shell/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "game/units/EnemyManager.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/screens/UI.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/ResourcesStatistic.h"
#include "game/services/GDPRpreloader.h"
#include "game/shell/GameStateMachine.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ReviveScreen.h"
#include "game/units/InputManager.h"
#include "game/units/InputStates.h"
#include "game/assembly/PlayerController.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// Presses a wrapped button as a click would; false when there is nothing to press.
bool Press(ButtonAndAction& button) {
  engine::Button* b = button.btn.Get();
  if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
  b->onClick.Raise();
  return true;
}

}  // namespace

void ScriptedPlayer::Awake() { gameObject().engine().DontDestroyOnLoad(&gameObject()); }

void ScriptedPlayer::Init(GameStateMachine& stateMachine, int levels) {
  _stateMachine = &stateMachine;
  _targetLevels = std::max(1, levels);
  _stateToken = stateMachine.StateEntered.Add([this](const std::string& state) { StateEntered(state); }, GetAliveFlag());
  _enemyDeathToken = EnemyManager::EnemyDeath.Add([this](AbstractUnit*) { ++_kills; }, GetAliveFlag());
  _hitsAtStart = ResourcesStatistic::GetResource(CollectedResource::MakeHits);
}

int ScriptedPlayer::Hits() const {
  return std::max(0, ResourcesStatistic::GetResource(CollectedResource::MakeHits) - _hitsAtStart);
}

std::string ScriptedPlayer::Summary() const {
  return engine::Format("autoplay: levels={0} won={1} lost={2} hits={3} kills={4} deaths={5}", Levels(), _won, _lost,
                        Hits(), _kills, _deaths);
}

void ScriptedPlayer::StateEntered(const std::string& state) {
  _inLobby = state == "GamePreparedState";
  _inFight = state == "GameLoopState";
  if (_inLobby) _startPressed = false;
  if (state == "GameCompleteState") ++_won;
  if (state == "ContinueGameState") ++_lost;
  if (_inLobby && Levels() >= _targetLevels && !_finished) {
    _finished = true;
    gameObject().engine().Quit();
  }
}

void ScriptedPlayer::Update() {
  if (!_stateMachine || _finished) return;
  engine::Engine& engine = gameObject().engine();

  if (GDPRpreloader* consent = engine.FindObjectOfType<GDPRpreloader>())
    if (consent->Outcome() == ConsentOutcome::Pending) Press(consent->acept);

  WatchHero();

  if (_inLobby && !_startPressed) PressStart();

  if (_inFight) Fight();

  if (ReviveScreen* revive = UI::GetScreen<ReviveScreen>())
    if (revive->IsShow()) Press(revive->againBtn);
}

void ScriptedPlayer::PressStart() {
  MainScreen* main = UI::GetScreen<MainScreen>();
  if (!main || !main->IsShow() || !main->startGameBtn.action) return;
  IntResourcesService* store = ConfigData::Resources;
  const int level = store ? store->Amount(GameResourcesList::level) : 0;
  engine::Debug::Log(engine::Format("autoplay: starting level {0}", level));
  _startPressed = Press(main->startGameBtn);
}

void ScriptedPlayer::WatchHero() {
  PlayerController* hero = gameObject().engine().FindObjectOfType<PlayerController>(true);
  if (hero == _hero.Get()) return;
  if (PlayerController* old = _hero.Get()) old->OnUnitDeath.Remove(_heroDeathToken);
  _hero = hero;
  if (hero) _heroDeathToken = hero->OnUnitDeath.Add([this](AbstractUnit*) { ++_deaths; }, GetAliveFlag());
}

void ScriptedPlayer::Fight() {
  PlayerController* hero = _hero.Get();
  InputManager* input = InputManager::Instance();
  InputStates* states = input ? input->States() : nullptr;
  if (!hero || !states || !hero->IsActive()) return;
  AbstractUnit* target = UnitUtility::ClosestEnemy(hero, EnemyManager::activeEnemies());
  if (!target) {
    if (_walking) InputManager::DirectionEvent(engine::Vector2::zero());
    _walking = false;
    return;
  }
  const float dx = target->transform().position().x - hero->transform().position().x;
  const bool close = std::abs(dx) < 1.1f;
  if (!close) {
    // The joystick's x is mirrored onto the world: right moves the hero toward decreasing x.
    InputManager::DirectionEvent(engine::Vector2(dx < 0 ? 1.0f : -1.0f, 0));
    _walking = true;
    if (_attackFrame % 6 < 3 && _attackFrame > 0) states->Release("Attack");
    _attackFrame = 0;
    return;
  }
  if (_walking) {
    InputManager::DirectionEvent(engine::Vector2::zero());
    _walking = false;
  }
  // A tap: pressed for 3 frames, then released once and left for 3.
  if (_attackFrame % 6 < 3)
    states->Press("Attack");
  else if (_attackFrame % 6 == 3)
    states->Release("Attack");
  ++_attackFrame;
}

// The flow's subscription ends with this component (its owner flag); the flow may be gone.
void ScriptedPlayer::OnDestroy() {
  EnemyManager::EnemyDeath.Remove(_enemyDeathToken);
  if (PlayerController* hero = _hero.Get()) hero->OnUnitDeath.Remove(_heroDeathToken);
}

}  // namespace game
