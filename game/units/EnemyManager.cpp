#include "game/units/EnemyManager.h"

#include <algorithm>

#include "game/units/AbstractUnit.h"

namespace game {

void EnemyManager::Register(AbstractUnit* enemy) {
  if (!enemy) return;
  for (const auto& e : _enemies)
    if (e.Get() == enemy) return;
  _enemies.emplace_back(enemy);
}

void EnemyManager::Unregister(AbstractUnit* enemy) {
  std::erase_if(_enemies, [enemy](const engine::Ref<AbstractUnit>& e) { return !e || e.Get() == enemy; });
}

std::vector<AbstractUnit*> EnemyManager::enemyList() {
  std::erase_if(_enemies, [](const engine::Ref<AbstractUnit>& e) { return !e; });
  std::vector<AbstractUnit*> out;
  out.reserve(_enemies.size());
  for (const auto& e : _enemies) out.push_back(e.Get());
  return out;
}

std::vector<AbstractUnit*> EnemyManager::activeEnemies() {
  std::vector<AbstractUnit*> out;
  for (AbstractUnit* e : enemyList())
    if (e->gameObject().activeInHierarchy()) out.push_back(e);
  return out;
}

}  // namespace game
