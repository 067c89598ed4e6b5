/*
 * Runs one stage of a level from building its walls to clearing it away. Init places walls, props
 * and weapons and prepares the waves; StartStage launches the first wave; after that, health and
 * death events start later waves and detect completion. The stage extends toward smaller x:
 * _range.x is the entry edge and _range.y the inner face of the far wall. The Stage record belongs
 * to the caller, is changed through its waves, and must stay alive until Destroy lets go of it.
 */
#include "game/levels/AbstractLevelStage.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/routine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/enemies/EnemyTasks.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/services/AnalyticsErrorReport.h"
#include "game/units/AbstractUnit.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"

namespace game {

namespace {
constexpr float kWallMargin = 1.0f;  // enemies enter at least this far inside the stage's walls
constexpr float kPropMargin = 0.75f;  // props stand at least this far inside the walls and the depth band
}

// Both events are static, so the handlers can be called for any unit, even before Init; their
// _isStarted test keeps them idle until StartStage.
AbstractLevelStage::AbstractLevelStage(StageContext context) : _context(std::move(context)) {
  _healthToken = HealthSystem::onHealthChanged.Add([this](float, AbstractUnit* unit) { HealthChanged(unit); });
  _deathToken = EnemyManager::EnemyDeath.Add([this](AbstractUnit* unit) { EnemyDeath(unit); });
}

// Clearing the shared flag tells a waiting coroutine, or a Complete still on the call stack, that
// this object is gone.
AbstractLevelStage::~AbstractLevelStage() {
  *_alive = false;
  HealthSystem::onHealthChanged.Remove(_healthToken);
  EnemyManager::EnemyDeath.Remove(_deathToken);
}

// Returns the far end of the stage. With position.x = 0, stageWidth = 20 and a wall half width of
// 1, the wall stands at -20, _range is (0, -19) and the result has x = -20.
engine::Vector3 AbstractLevelStage::Init(Stage& stage, engine::Vector3 position, float nextStageSize) {
  _isComplete = false;
  _isStarted = false;
  _currentWave = 0;
  _stage = &stage;
  _range.x = position.x;
  const engine::Vector3 p = position - engine::Vector3(stage.stageWidth, 0, 0);
  _blockWall = LevelWallsGenerator::CreateWall("StageWall", false, p, _context.wallSize);
  _range.y = p.x + (_blockWall ? _blockWall->HalfWidth() : 0.0f);
  _exitWall = LevelWallsGenerator::CreateWall(
      "NextStageTrigger", true, p - engine::Vector3(_context.nextStageTriggerDistance * nextStageSize, 0, 0),
      _context.wallSize);
  if (TriggerWall* exit = _exitWall.Get()) {
    // The action holds a reference that can be tested, not a raw pointer. The wall is switched off
    // before the event, and nothing here is used after it, so a handler may remove the stage.
    engine::Ref<TriggerWall> ref = exit;
    exit->SetAction([this, ref] {
      if (TriggerWall* wall = ref.Get()) wall->gameObject().SetActive(false);
      OnStartNext.Raise(this);
    });
  }
  // One flag per wave, so WaveCompleted is raised once for each.
  _waveCounted.assign(stage.Waves.size(), false);
  for (Wave& wave : stage.Waves) wave.Init(_context.makeUnit);
  PlaceProps();
  PlaceWeapons(stage);
  return p;
}

std::vector<engine::GameObject*> AbstractLevelStage::Props() const {
  std::vector<engine::GameObject*> out;
  for (const engine::Ref<engine::GameObject>& prop : _props)
    if (engine::GameObject* p = prop.Get()) out.push_back(p);
  return out;
}

void AbstractLevelStage::PlaceProps() {
  engine::Engine* engine = engine::Engine::Current();
  if (!_stage || !engine) return;
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Of(*engine);
  // Taking the min keeps low <= high in a stage narrower than both margins, as std::clamp
  // requires. For _range (0, -19) the limits are -18.25 and -0.75, so with stageWidth 20 a prop at
  // 0.5 stands at -10 and one at 1 is held at -18.25.
  const float low = std::min(_range.y + kPropMargin, _range.x - kPropMargin);
  const float high = std::max(low, _range.x - kPropMargin);
  for (const StageProp& prop : _stage->props) {
    const float x = std::clamp(_range.x - prop.at * _stage->stageWidth, low, high);
    float z = 0;
    if (_context.borders) {
      const engine::Vector2 band = _context.borders->VerticalAxis();
      // The band's two components may come in either order. A band of -3 to 3 becomes -2.25 to
      // 2.25, and one too narrow for the margins collapses to a single depth.
      const float near = std::min(band.x, band.y) + kPropMargin;
      const float far = std::max(near, std::max(band.x, band.y) - kPropMargin);
      z = near + (far - near) * prop.zAxis;
    }
    if (engine::GameObject* made = templates.Instantiate(prop.prop, engine::Vector3(x, 0, z), engine::Quaternion::identity()))
      _props.emplace_back(made);
  }
}

void AbstractLevelStage::StartStage(AbstractUnit* player) {
  if (_isStarted || _destroyed) return;
  // Set before the event, so a handler that calls StartStage again returns at once.
  _isStarted = true;
  _ready = true;
  StageStarted.Raise();
  // Tested after the event because a handler that calls Destroy clears _stage.
  if (!_stage) return;
  EnemyManager::MaxAttackers = _stage->maxAttackers;
  _player = player;
  // The attack pacing of every enemy tree: the globals are declared here when no tree has been
  // read yet (the first stage starts before its enemies exist), so the stage's values are not
  // lost to the trees' first values.
  if (engine::Engine* engine = engine::Engine::Current())
    EnemyTasks::ApplyStageAttackSettings(*engine, _stage->globalAttackCooldown, _stage->globalSeriesOfAttackCooldown,
                                         _stage->maxSeries, _stage->maxAttackers);
  // With no enemies there will be no death to end the stage, so completion is scheduled for the
  // next frame, after the caller has finished starting it. This needs a host to run the coroutine.
  if (_stage->Waves.empty()) {
    if (_context.host) _context.host->StartCoroutine(CompleteNextFrame(this, _alive));
    return;
  }
  StartWave(0, player ? player->transform().position() : engine::Vector3(_range.x, 0, 0));
}

// Static, with the flag held by value: the flag can still be read after the stage is deleted,
// whereas self cannot.
engine::Routine AbstractLevelStage::CompleteNextFrame(AbstractLevelStage* self, std::shared_ptr<bool> alive) {
  co_await engine::NextFrame{};
  if (*alive) self->Complete();
}

void AbstractLevelStage::StartWave(std::size_t index, engine::Vector3 hero) {
  if (!_stage || index >= _stage->Waves.size() || !_context.host) return;
  WaveStarted.Raise();
  _stage->Waves[index].StartWave(hero, *_context.host,
                                 [this](AbstractUnit& unit, const EnemyContainer& c, engine::Vector3 h) {
                                   return SpawnPosition(unit, c, h);
                                 });
  EnemyManager::SetEnemyTactics();
}

void AbstractLevelStage::PlaceWeapons(const Stage& stage) {
  const float low = std::min(_range.y + kWallMargin, _range.x - kWallMargin);
  for (const StageWeapon& placed : stage.weapons) {
    // Here placed.x is a distance from the entry edge, not a fraction of the width as for props.
    const float x = std::clamp(_range.x - placed.x, low, std::max(low, _range.x - kWallMargin));
    float z = 0;
    if (_context.borders) {
      const engine::Vector2 band = _context.borders->VerticalAxis();
      z = band.x + (band.y - band.x) * placed.zAxis;
    }
    if (WeaponController* weapon = WeaponController::PlaceLoose(placed.weapon, engine::Vector3(x, 0.1f, z)))
      _weapons.emplace_back(weapon);
    else
      engine::Debug::LogError("stage: the weapon \"" + placed.weapon.name + "\" has no object to place");
  }
}

// Places an enemy at a random distance to one side of the hero, then pulls it inside the walls.
// With _range (0, -19), hero.x = -15 and d = 10, OffScreenLeft gives -5, while the other side
// gives -25, held at -18.
engine::Vector3 AbstractLevelStage::SpawnPosition(AbstractUnit& unit, const EnemyContainer& container,
                                                  engine::Vector3 hero) const {
  const float d = GameRandom().Range(_context.enemySpawnDistance.x, _context.enemySpawnDistance.y);
  float x = container.spawnType == EnemySpawnType::OffScreenLeft ? hero.x + d : hero.x - d;
  const float low = std::min(_range.y + kWallMargin, _range.x - kWallMargin);
  x = std::clamp(x, low, std::max(low, _range.x - kWallMargin));
  float z = hero.z;
  if (_context.borders) {
    const engine::Vector2 band = _context.borders->VerticalAxis();
    const float r = unit.CapsuleScaledRadius();
    const float t = std::clamp(container.zAxisSpawn, 0.0f, 1.0f);
    // Both ends move in by the capsule radius so the body stays within the band: for -3 to 3 with
    // r = 0.5, t = 1 gives 2.5.
    z = (band.x + r) + ((band.y - r) - (band.x + r)) * t;
  }
  return engine::Vector3(x, 0, z);
}

// Every wave weighs the same, including those not started. Two waves with states 0.5 and 1 give 1
// - 1.5 / 2 = 0.25.
float AbstractLevelStage::Progress() const {
  if (!_stage || _stage->Waves.empty()) return 1;
  float sum = 0;
  for (const Wave& w : _stage->Waves) sum += w.WaveHpState();
  return 1 - sum / static_cast<float>(_stage->Waves.size());
}

void AbstractLevelStage::HealthChanged(AbstractUnit* unit) {
  if (!_isStarted || _isComplete || _destroyed || !_stage || !unit || unit->unitType == UnitType::Player) return;
  OnSetProgress.Raise(Progress());
  const int waves = static_cast<int>(_stage->Waves.size());
  // At most one wave starts per health event. After the last wave the index may reach the wave
  // count, which StartWave's bounds check turns into no action.
  if (_currentWave < waves && _stage->Waves[static_cast<std::size_t>(_currentWave)].IsNeedStartNextWave()) {
    ++_currentWave;
    if (AbstractUnit* hero = _player.Get())
      StartWave(static_cast<std::size_t>(_currentWave), hero->transform().position());
    else
      AnalyticsErrorReport::Condition("AbstractLevelStage", "_player is ");
  }
  CountCompletedWaves();
  if (AllBeaten()) Complete();
}

void AbstractLevelStage::EnemyDeath(AbstractUnit* unit) {
  if (!_isStarted || _isComplete || _destroyed || !_stage || !unit || unit->unitType == UnitType::Player) return;
  const int waves = static_cast<int>(_stage->Waves.size());
  // Asks only the waves before the current one, oldest first, until one returns true; with
  // _currentWave = 2 those are waves 0 and 1.
  for (int i = 0; i < _currentWave && i < waves; ++i)
    if (_stage->Waves[static_cast<std::size_t>(i)].EnemyDead()) break;
  // Counted before completion is tested, so the last WaveCompleted precedes StageCompleted.
  CountCompletedWaves();
  if (AllBeaten()) Complete();
}

// Full progress is not enough while an enemy is still dying, which is why both the health and the
// death handler ask.
bool AbstractLevelStage::AllBeaten() const {
  if (Progress() < 1) return false;
  if (_stage)
    for (const Wave& w : _stage->Waves)
      if (w.HasDyingEnemy()) return false;
  return true;
}

void AbstractLevelStage::CountCompletedWaves() {
  // _stage is tested on each pass because a WaveCompleted handler could call Destroy.
  for (std::size_t i = 0; i < _waveCounted.size() && _stage && i < _stage->Waves.size(); ++i) {
    const Wave& w = _stage->Waves[i];
    if (!_waveCounted[i] && w.Started() && w.IsWaveComplete() && !w.HasDyingEnemy()) {
      _waveCounted[i] = true;
      WaveCompleted.Raise();
    }
  }
}

void AbstractLevelStage::Complete() {
  if (_isComplete || _destroyed) return;
  // Set before the events so that a nested call cannot complete the stage twice.
  _isComplete = true;
  StageCompleted.Raise();
  // A local copy keeps the flag readable if an OnComplete handler deletes this stage. It must be
  // tested before _destroyed, which is a member and would be gone too.
  const std::shared_ptr<bool> alive = _alive;
  OnComplete.Raise(this);
  if (!*alive || _destroyed) return;
  engine::Debug::Log("stage complete");
  if (TriggerWall* wall = _blockWall.Get())
    wall->gameObject().SetActive(false);
  else
    AnalyticsErrorReport::Condition("AbstractLevelStage", "blockWall is ");
}

void AbstractLevelStage::Destroy() {
  // Makes any handler still running on this stage stop at its next check of the flag.
  _destroyed = true;
  _currentWave = 0;
  HealthSystem::onHealthChanged.Remove(_healthToken);
  EnemyManager::EnemyDeath.Remove(_deathToken);
  engine::Engine* engine = engine::Engine::Current();
  for (engine::Ref<TriggerWall>* wall : {&_exitWall, &_blockWall})
    if (TriggerWall* w = wall->Get(); w && engine) engine->Destroy(&w->gameObject());
  for (const engine::Ref<engine::GameObject>& prop : _props)
    if (engine::GameObject* p = prop.Get(); p && engine) engine->Destroy(p);
  _props.clear();
  // Placed weapons still lying loose go with the stage (one picked up is gone already).
  for (const engine::Ref<WeaponController>& placed : _weapons)
    if (WeaponController* weapon = placed.Get(); weapon && engine && !weapon->IsEquipped())
      engine->Destroy(&weapon->gameObject());
  _weapons.clear();
  // The waves are cleared while _stage still points to them; the null afterwards makes later calls
  // that test it do nothing.
  if (_stage)
    for (Wave& w : _stage->Waves) w.Clear(_context.host);
  _stage = nullptr;
}

}  // namespace game
