#include "game/levels/BaseLevelManager.h"

namespace game {

BaseLevelManager::BaseLevelManager(Level level, engine::Vector3 initialPlace, engine::Transform* player)
    : _level(std::move(level)), _initialPlace(initialPlace), _player(player) {}

BaseLevelManager::~BaseLevelManager() { StopAllCoroutines(); }

engine::Vector2 BaseLevelManager::LevelRange() const { return engine::Vector2(_initialPlace.x, _initialPlace.x); }

void BaseLevelManager::StartLevel() {
  if (_started || _destroyed) return;
  _started = true;
  _completion = StartCoroutine(CompleteNextFrame(this));
}

void BaseLevelManager::DestroyLevel() {
  _destroyed = true;
  StopAllCoroutines();
}

engine::Routine BaseLevelManager::CompleteNextFrame(BaseLevelManager* self) {
  co_await engine::NextFrame{};
  self->_complete = true;
  self->_progress.SetValue(1.0f);
  self->_onLevelComplete.Raise();
}

}  // namespace game
