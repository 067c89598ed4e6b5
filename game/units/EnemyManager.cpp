/*
 * Keeps one static list of enemies and answers who is active, who engages and who may attack.
 * Queries and bulk orders look at active enemies only, and the tactical ones reach a unit through
 * its IEnemyAttacker side, passing over units without one. The list holds Refs, so a destroyed
 * enemy reads as null and is skipped until a later call erases it.
 */
#include "game/units/EnemyManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/units/AbstractUnit.h"
#include "game/units/IEnemyAttacker.h"

namespace game {

void EnemyManager::Register(AbstractUnit* enemy) {
  if (!enemy) return;
  for (const auto& e : _enemies)
    if (e.Get() == enemy) return;
  _enemies.emplace_back(enemy);
}

void EnemyManager::Unregister(AbstractUnit* enemy) {
  // Also sweeps out entries whose enemy is already destroyed.
  std::erase_if(_enemies, [enemy](const engine::Ref<AbstractUnit>& e) { return !e || e.Get() == enemy; });
}

std::vector<AbstractUnit*> EnemyManager::enemyList() {
  std::erase_if(_enemies, [](const engine::Ref<AbstractUnit>& e) { return !e; });
  std::vector<AbstractUnit*> out;
  out.reserve(_enemies.size());
  for (const auto& e : _enemies) out.push_back(e.Get());
  return out;
}

AbstractUnit* EnemyManager::ActiveAt(std::size_t i) {
  AbstractUnit* e = _enemies[i].Get();
  return e && e->gameObject().activeInHierarchy() ? e : nullptr;
}

std::vector<AbstractUnit*> EnemyManager::activeEnemies() {
  std::vector<AbstractUnit*> out;
  activeEnemies(out);
  return out;
}

void EnemyManager::activeEnemies(std::vector<AbstractUnit*>& out) {
  out.clear();
  ForEachActive([&out](AbstractUnit* e) { out.push_back(e); });
}

namespace {
// Gives null for a null unit and for one that is not an attacker, so callers must check.
IEnemyAttacker* Attacker(AbstractUnit* unit) { return dynamic_cast<IEnemyAttacker*>(unit); }

void ForEachAttacker(void (*act)(IEnemyAttacker&)) {
  EnemyManager::ForEachActive([act](AbstractUnit* e) {
    if (IEnemyAttacker* a = Attacker(e)) act(*a);
  });
}
}  // namespace

void EnemyManager::PlayerHasDied() {
  playerIsDead = true;
  DisableAllEnemyAIs();
}

void EnemyManager::PlayerHasReviev() {
  playerIsDead = false;
  EnableAllEnemyAIs();
}

void EnemyManager::DisableAllEnemyAIs() {
  ForEachAttacker([](IEnemyAttacker& a) { a.EnableAI(false); });
}

void EnemyManager::EnableAllEnemyAIs() {
  ForEachAttacker([](IEnemyAttacker& a) { a.EnableAI(true); });
}

void EnemyManager::SetEnemyTactics() {
  ForEachAttacker([](IEnemyAttacker& a) { a.SetEnemyTactic(ENEMYTACTIC::WAITFORATTACK); });
}

namespace {
bool Engages(AbstractUnit* e) {
  IEnemyAttacker* a = Attacker(e);
  return a && a->Tactic() == ENEMYTACTIC::ENGAGE;
}
}  // namespace

std::optional<std::vector<AbstractUnit*>> EnemyManager::enemiesAttackingPlayer() {
  std::vector<AbstractUnit*> out;
  ForEachActive([&out](AbstractUnit* e) {
    if (Engages(e)) out.push_back(e);
  });
  if (out.empty()) return std::nullopt;
  return out;
}

int EnemyManager::AttackingPlayerCount() {
  int n = 0;
  ForEachActive([&n](AbstractUnit* e) { n += Engages(e) ? 1 : 0; });
  return n;
}

// Asked with priority 2, an idle enemy whose attack time has come blocks with a prepared priority
// of 3 at any distance, but with 2 only when nearer: 1.5 against 4 blocks, 4 against 4 does not.
bool EnemyManager::CanAttackNow(AbstractUnit* enemy, int priority) {
  IEnemyAttacker* self = Attacker(enemy);
  const float now = engine::Time::time();
  // Walks by index instead of ForEachActive so that the first blocker can end the search.
  for (std::size_t i = 0; i < _enemies.size(); ++i) {
    AbstractUnit* e = ActiveAt(i);
    IEnemyAttacker* other = e ? Attacker(e) : nullptr;
    if (e == enemy || !other) continue;
    if (other->NextAttackTime() > now) continue;
    if (other->HasRunningSkill()) continue;
    int otherPriority = 0;
    if (!other->PreparedPriority(&otherPriority) || otherPriority < priority) continue;
    // When the asking unit is not an attacker, self is null and ties never block it.
    if (otherPriority == priority && !(self && other->Distance() < self->Distance())) continue;
    return false;
  }
  return true;
}

void EnemyManager::setAgressive(AbstractUnit* enemy) {
  IEnemyAttacker* self = Attacker(enemy);
  if (!self) return;
  self->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
  // One demotion at most per call, so other engaging enemies further down the list keep ENGAGE.
  for (std::size_t i = 0; i < _enemies.size(); ++i) {
    AbstractUnit* e = ActiveAt(i);
    IEnemyAttacker* other = e ? Attacker(e) : nullptr;
    if (e == enemy || !other || other->Tactic() != ENEMYTACTIC::ENGAGE) continue;
    other->SetEnemyTactic(ENEMYTACTIC::WAITFORENGAGE);
    return;
  }
}

}  // namespace game
