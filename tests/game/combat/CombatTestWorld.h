#pragma once
// A test engine for fights: the units test world plus a configuration provider with the
// reaction settings, focus multipliers, attack-power rules and general settings, and helpers
// that make a hero and a dummy enemy with their combat hubs. Frames are 0.02 s (one physics
// step each). Rolls of the combat code can be scripted with game::CombatRolls (see there).
//
//   combat_test::CombatTestWorld w;
//   w.Stage();
//   auto* hero = w.Hero();                 // x = 0, facing Right (toward -x)
//   auto* dummy = w.Enemy({-1.2f, 0, 0});  // facing Left (toward +x, the hero)
//   w.Arm(hero); w.Arm(dummy);             // real sender and handler chains
//   w.Steps(1);                            // the units' Start runs

#include <memory>
#include <typeinfo>

#include "game/units/AttackPowerSettings.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatRolls.h"
#include "game/combat/DamageHandlerUtility.h"
#include "game/combat/DamageObject.h"
#include "game/combat/DamageSenderUtility.h"
#include "game/combat/FocusMultiplicationConfig.h"
#include "game/combat/PlayerCombatManager.h"
#include "game/combat/UnitReactionSettings.h"
#include "game/combat/EnemyCombatManager.h"
#include "game/units/EnemyManager.h"
#include "game/foundation/config/Settings.h"
#include "tests/game/units/UnitTestWorld.h"

namespace combat_test {

class CombatProvider : public game::IConfigProviderService {
 public:
  game::AttackPowerSettings power;
  game::UnitReactionSettings reactions;
  game::FocusMultiplicationConfig focus;
  game::Settings settings;

  CombatProvider() {
    reactions.stunnTrigger = game::AnimatorTriggerInfo("Stun", 0);
    reactions.yankTrigger = game::AnimatorTriggerInfo("Yank", 0);
    reactions.defaultStunnDuration = 1;
    reactions.airLaunchFallHeight = 4;
    reactions.airLaunchFallDuration = 1;
    reactions.poisonHitDuration = 2;
    reactions.targetPoisonColor = engine::Color(0, 1, 0, 1);
    reactions.reactionInterruptors = {{game::ReactionType::Hit, {static_cast<int>(game::SkillType::Attack)}}};
    focus.FocusMultiplications = {{1.1f, {0, 0.5f}}, {1.3f, {0.5f, 1}}};
  }

  void* Find(const std::type_info& type, const std::string*) override {
    if (type == typeid(game::AttackPowerSettings)) return &power;
    if (type == typeid(game::UnitReactionSettings)) return &reactions;
    if (type == typeid(game::FocusMultiplicationConfig)) return &focus;
    if (type == typeid(game::Settings)) return &settings;
    return nullptr;
  }
};

class CombatTestWorld {
 public:
  CombatTestWorld() {
    _previous = game::ConfigData::providerService;
    game::ConfigData::providerService = &provider;
    game::EnemyManager::Clear();
    game::CombatRolls::ClearScript();
  }
  ~CombatTestWorld() {
    game::EnemyManager::Clear();
    game::CombatRolls::ClearScript();
    game::ConfigData::providerService = _previous;
  }

  engine::Engine& engine() { return units.engine(); }
  engine::RecorderSink& log() { return units.log(); }
  void Steps(int n = 1) { units.Steps(n); }
  void Stage() { units.Stage(); }

  // A hero with its combat hub (reaction manager built, no chains yet).
  game::PlayerController* Hero(engine::Vector3 at = {0, 0, 0}, game::DIRECTION facing = game::DIRECTION::Right) {
    game::PlayerController* hero = units.Hero(at, facing);
    hero->gameObject().AddComponent<game::PlayerCombatManager>()->BuildReactions();
    return hero;
  }
  // A dummy enemy with its combat hub, registered as an active enemy.
  game::DummyEnemy* Enemy(engine::Vector3 at = {-1.2f, 0, 0}, game::DIRECTION facing = game::DIRECTION::Left) {
    game::DummyEnemy* enemy = units.Enemy(at, facing);
    enemy->gameObject().AddComponent<game::EnemyCombatManager>()->BuildReactions();
    game::EnemyManager::Register(enemy);
    return enemy;
  }
  // The unit's real sender and handler chains.
  static void Arm(game::AbstractUnit* unit) {
    game::CombatManager* hub = Hub(unit);
    hub->SetDamageSender(game::DamageSenderUtility::GetDamageSender(unit));
    hub->SetDamageHandler(game::DamageHandlerUtility::GetDamageHandler(unit));
  }
  static game::CombatManager* Hub(game::AbstractUnit* unit) {
    return unit ? unit->gameObject().GetComponent<game::CombatManager>() : nullptr;
  }

  // The standard hit: box size 1, height 1, distance 1; damage 10; an Attack of priority 1.
  static game::DamageObject StandardHit() {
    game::DamageObject hit;
    hit.collider = game::DamageCollider(1, 1, 1);
    hit.data.damage = 10;
    hit.skillInvoker = game::SkillType::Attack;
    hit.priority = 1;
    return hit;
  }
  // A hand-over copy of `hit` from `attacker`, as a victim's hub receives it.
  static game::DamageObjectPtr From(game::AbstractUnit* attacker, const game::DamageObject& hit) {
    game::DamageObjectPtr copy = game::DamageObject::Copy(&hit);
    copy->inflictor = attacker;
    return copy;
  }

  CombatProvider provider;
  units_test::UnitTestWorld units;

 private:
  game::IConfigProviderService* _previous = nullptr;
};

}  // namespace combat_test
