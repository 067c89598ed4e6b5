#include "game/levels/BaseLevelManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/units/EnemyManager.h"
#include "game/units/AbstractUnit.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"

namespace game {

namespace {
constexpr float EnemySpacing = 4.0f;
}

BaseLevelManager::BaseLevelManager(Level level, engine::Vector3 initialPlace, engine::Transform* player)
    : _level(std::move(level)), _initialPlace(initialPlace), _player(player) {}

BaseLevelManager::~BaseLevelManager() {
  StopAllCoroutines();
  EnemyManager::EnemyDeath.Remove(_deathToken);
}

engine::Vector2 BaseLevelManager::LevelRange() const { return engine::Vector2(_initialPlace.x, _initialPlace.x); }

void BaseLevelManager::StartLevel() {
  if (_started || _destroyed) return;
  _started = true;
  SpawnEnemies();
  if (_enemies.empty()) _completion = StartCoroutine(CompleteNextFrame(this));
}

void BaseLevelManager::SpawnEnemies() {
  if (_level.Enemies.empty()) return;
  UnitFactory* factory = UnitFactory::Instance();
  if (!factory) {
    engine::Debug::LogWarning("BaseLevelManager: no unit factory, the level's enemies are not placed");
    return;
  }
  engine::Vector3 place = _player ? _player->position() : _initialPlace;
  place.y = std::max(place.y, 0.0f);
  _deathToken = EnemyManager::EnemyDeath.Add([this](AbstractUnit* unit) { EnemyDied(unit); });
  for (const std::string& name : _level.Enemies) {
    place.x -= EnemySpacing;
    AbstractUnit* enemy = factory->CreateUnit(UnitPreset::Load(name), place, true);
    if (!enemy) continue;
    EnemyManager::Register(enemy);
    _enemies.emplace_back(enemy);
  }
}

void BaseLevelManager::EnemyDied(AbstractUnit* unit) {
  if (_complete || _destroyed) return;
  const bool ours = std::any_of(_enemies.begin(), _enemies.end(),
                                [unit](const engine::Ref<AbstractUnit>& e) { return e.Get() == unit; });
  if (!ours) return;
  ++_dead;
  _progress.SetValue(static_cast<float>(_dead) / static_cast<float>(_enemies.size()));
  if (_dead >= static_cast<int>(_enemies.size()) && !_completion.IsValid())
    _completion = StartCoroutine(CompleteNextFrame(this));
}

void BaseLevelManager::DestroyLevel() {
  _destroyed = true;
  StopAllCoroutines();
  EnemyManager::EnemyDeath.Remove(_deathToken);
  for (const auto& e : _enemies)
    if (AbstractUnit* enemy = e.Get()) {
      EnemyManager::Unregister(enemy);
      enemy->gameObject().engine().Destroy(&enemy->gameObject());
    }
  _enemies.clear();
}

engine::Routine BaseLevelManager::CompleteNextFrame(BaseLevelManager* self) {
  co_await engine::NextFrame{};
  self->_complete = true;
  self->_progress.SetValue(1.0f);
  self->_onLevelComplete.Raise();
}

}  // namespace game
