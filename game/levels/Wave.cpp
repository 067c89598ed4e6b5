/*
 * Runs one group of enemies from creation to removal. Init makes every unit up front and hides it;
 * StartWave then builds one spawn action per enemy and runs it at once or after its delay, and
 * EnemyDead can bring a waiting one in early. The lists of presets, units, highest health and
 * actions share one index, so they must stay in step. The health queries work on what Init
 * recorded and on the units still there.
 */
#include "game/levels/Wave.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "game/assembly/UnitPreset.h"
#include "game/units/AbstractUnit.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

// Both parameters are taken by value, because the coroutine outlives the call that starts it.
engine::Routine WaitAndStart(double delay, std::function<void()> action) {
  co_await engine::Seconds(delay);
  action();
}

}  // namespace

Wave Wave::ConfiguredCopy() const {
  // Copies only the settings; units, spawn actions and routines stay with the original wave.
  Wave copy;
  copy.enemyPresets = enemyPresets;
  copy.spawnNextConditionValue = spawnNextConditionValue;
  return copy;
}

void Wave::Init(const UnitMaker& maker) {
  enemies.clear();
  _maxHp.clear();
  _started = false;
  for (const EnemyContainer& container : enemyPresets) {
    AbstractUnit* unit = container.preset && maker ? maker(*container.preset) : nullptr;
    if (!unit) engine::Debug::LogError("Wave: an enemy of the wave could not be made; it counts as beaten");
    HealthSystem* health = unit ? unit->Health() : nullptr;
    // A failed unit still gets an entry, which keeps the indexes aligned with enemyPresets.
    _maxHp.push_back(health ? health->MaxHp() : 0.0f);
    enemies.emplace_back(unit);
    if (unit) unit->gameObject().SetActive(false);
  }
}

void Wave::StartWave(engine::Vector3 hero, engine::RoutineHost& host, const Placer& place) {
  engine::Debug::Log("SpawnEnemy");
  _started = true;
  enemySpawnActions.clear();
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    engine::Ref<AbstractUnit> ref = enemies[i];
    const EnemyContainer container = enemyPresets[i];
    enemySpawnActions.push_back([ref, container, hero, place] {
      AbstractUnit* unit = ref.Get();
      // Makes the action harmless to repeat: an enemy brought in early is already active when its
      // delay ends.
      if (!unit || unit->gameObject().activeSelf()) return;
      if (HealthSystem* health = unit->Health(); health && health->CurrentHp() <= 0) return;
      unit->transform().setPosition(place(*unit, container, hero));
      unit->gameObject().SetActive(true);
      EnemyEntered.Raise(unit);
    });
  }
  // A separate loop, so all actions exist before the first one runs.
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    if (enemyPresets[i].spawnDelay > 0)
      spawnRoutines.push_back(host.StartCoroutine(WaitAndStart(enemyPresets[i].spawnDelay, enemySpawnActions[i])));
    else
      enemySpawnActions[i]();
  }
}

bool Wave::EnemyDead() {
  for (std::size_t i = 0; i < enemies.size() && i < enemySpawnActions.size(); ++i) {
    AbstractUnit* unit = enemies[i].Get();
    if (!unit || unit->gameObject().activeSelf()) continue;
    if (HealthSystem* health = unit->Health(); health && health->CurrentHp() <= 0) continue;
    // Only the first waiting enemy is considered: if its delay may not be interrupted, those after
    // it wait too.
    if (!enemyPresets[i].interruptDelay) return false;
    enemySpawnActions[i]();
    return true;
  }
  return false;
}

void Wave::SetActiveEnemys(bool active) {
  for (const auto& ref : enemies)
    if (AbstractUnit* unit = ref.Get()) unit->gameObject().SetActive(active);
}

void Wave::Clear(engine::RoutineHost* host) {
  enemySpawnActions.clear();
  // Pending spawns are stopped before their units are destroyed.
  if (host)
    for (engine::RoutineHandle handle : spawnRoutines) host->StopCoroutine(handle);
  spawnRoutines.clear();
  for (const auto& ref : enemies)
    if (AbstractUnit* unit = ref.Get()) unit->gameObject().engine().Destroy(&unit->gameObject());
  enemies.clear();
  _maxHp.clear();
  _started = false;
}

float Wave::WaveMaxHp() const {
  float sum = 0;
  for (float hp : _maxHp) sum += hp;
  return sum;
}

float Wave::WaveCurrentHp() const {
  if (enemies.empty()) return WaveMaxHp();
  float sum = 0;
  for (const auto& ref : enemies) {
    AbstractUnit* unit = ref.Get();
    HealthSystem* health = unit ? unit->Health() : nullptr;
    // Clamped so that overkill on one enemy does not lower the sum of the others.
    if (health) sum += std::max(0.0f, health->CurrentHp());
  }
  return sum;
}

float Wave::WaveHpState() const {
  const float max = WaveMaxHp();
  // The maximum still counts destroyed enemies: two of 100 health, one gone and one at 60, give 60
  // / 200 = 0.3. Without any maximum, an empty wave reads as full and one with entries as beaten.
  return max > 0 ? WaveCurrentHp() / max : (enemies.empty() ? 1.0f : 0.0f);
}

bool Wave::HasDyingEnemy() const {
  for (const auto& ref : enemies) {
    AbstractUnit* unit = ref.Get();
    HealthSystem* health = unit ? unit->Health() : nullptr;
    UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
    // Matches the time between health reaching zero and the stats reporting death.
    if (health && health->CurrentHp() <= 0 && stats && !stats->IsDead()) return true;
  }
  return false;
}

bool Wave::Owns(const AbstractUnit* unit) const {
  for (const auto& ref : enemies)
    if (ref.Get() == unit) return true;
  return false;
}

}  // namespace game
