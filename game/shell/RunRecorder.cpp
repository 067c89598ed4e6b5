/*
 * Tallies what happens during a run by listening to the game's events, and gives the totals out as
 * a RunSummary. Init subscribes to the state machine and to the static events of combat, levels
 * and loot, while LateUpdate follows the UI and the hero, whose instances can change. The handlers
 * write to _summary, and many also raise _progress, a count of events that show the run moving on;
 * loot, props, projectiles and screens leave it alone. Summary adds the values that are worked out
 * on demand.
 */
#include "game/shell/RunRecorder.h"

#include "game/combat/weapons/WeaponController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/ReactionType.h"
#include "game/combat/UnitReactionManager.h"
#include "game/combat/counters/AbstractCounterAttack.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/units/EnemyManager.h"
#include "game/foundation/screens/AbstractScreen.h"
#include "game/foundation/utility/TypeName.h"
#include "game/foundation/screens/UI.h"
#include "game/meta/ResourcesStatistic.h"
#include "game/shell/GameStateMachine.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/units/AbstractUnit.h"
#include "game/units/HealthSystem.h"
#include "game/assembly/PlayerController.h"
#include "game/assembly/UnitFactory.h"
#include "game/levels/AbstractLevelStage.h"
#include "game/levels/Wave.h"
#include "game/loot/BreakableObject.h"
#include "game/loot/HealthPickup.h"
#include "game/loot/SpawnItemOnDestroy.h"
#include "game/loot/TrainingDummy.h"
#include "game/loot/WorldCash.h"

namespace game {

// The object is kept across scene loads, so the totals span all the levels of a run.
void RunRecorder::Awake() { gameObject().engine().DontDestroyOnLoad(&gameObject()); }

// Subscribes once for the whole run; a second call would add each handler again and double the
// counts. The handlers carry this component's alive flag because the static events can outlast it.
void RunRecorder::Init(GameStateMachine& stateMachine) {
  _stateMachine = &stateMachine;
  // The MakeHits counter may already hold earlier hits, so its starting value is kept for Summary
  // to subtract.
  _hitsAtStart = ResourcesStatistic::GetResource(CollectedResource::MakeHits);
  const engine::AliveFlag alive = GetAliveFlag();
  _stateToken = stateMachine.StateEntered.Add([this](const std::string& state) { StateEntered(state); }, alive);
  // The handler does not look at the unit, so hero kills and enemy deaths rise together.
  EnemyManager::EnemyDeath.Add(
      [this](AbstractUnit*) {
        ++_summary.hero.kills;
        ++_summary.enemies.second;
        ++_progress;
      },
      alive);
  Wave::EnemyEntered.Add([this](AbstractUnit* unit) { UnitSpawned(unit); }, alive);
  // Builds a handler that raises one counter. It keeps a reference, so the counter must live as
  // long as the recorder, as the fields of _summary passed below do.
  const auto count = [this](long long& counter) {
    return [this, &counter] {
      ++counter;
      ++_progress;
    };
  };
  AbstractLevelStage::StageStarted.Add(count(_summary.stages.first), alive);
  AbstractLevelStage::StageCompleted.Add(count(_summary.stages.second), alive);
  AbstractLevelStage::WaveStarted.Add(count(_summary.waves.first), alive);
  AbstractLevelStage::WaveCompleted.Add(count(_summary.waves.second), alive);
  HealthSystem::onHealthChanged.Add([this](float, AbstractUnit* unit) { HealthChanged(unit); }, alive);
  WorldCash::Thrown.Add([this](const WorldCash&) { ++_summary.loot.first; }, alive);
  // Cash collected with no unit given is left out of the second count, so it can stay below the
  // number thrown.
  WorldCash::Collected.Add(
      [this](const WorldCash&, AbstractUnit* by) {
        if (by) ++_summary.loot.second;
      },
      alive);
  BreakableObject::Hit.Add([this](const engine::GameObject&) { ++_summary.props.hits; }, alive);
  TrainingDummy::Hit.Add([this](const engine::GameObject&) { ++_summary.props.hits; }, alive);
  BreakableObject::Broken.Add([this](const engine::GameObject&) { ++_summary.props.broken; }, alive);
  BreakableObject::ItemDropped.Add([this](const engine::GameObject&) { ++_summary.props.itemsDropped; }, alive);
  SpawnItemOnDestroy::Spawned.Add([this](const engine::GameObject&) { ++_summary.props.itemsDropped; }, alive);
  // Pickups by objects without a PlayerController are ignored.
  HealthPickup::PickedUp.Add(
      [this](const HealthPickup&, engine::GameObject& by) {
        if (by.GetComponent<PlayerController>()) ++_summary.props.healthPicked;
      },
      alive);
  // typeid on the reference gives the skill's actual class, so each kind of skill has its own
  // entry.
  AbstractActiveSkillBase::SkillStarted.Add(
      [this](const AbstractActiveSkillBase& skill) {
        ++_summary.skills[ClassName(typeid(skill))];
        ++_progress;
      },
      alive);
  WeaponController::ShotFired.Add(
      [this](const WeaponController&) {
        ++_summary.weaponShots;
        ++_progress;
      },
      alive);
  WeaponsManager::PickedUp.Add([this](const WeaponsManager&) { ++_summary.weaponsPicked; }, alive);
  WeaponsManager::LeftLoose.Add([this](const WeaponsManager&) { ++_summary.weaponsDropped; }, alive);
  UnitReactionManager::ReactionStarted.Add(
      [this](AbstractUnit*, ReactionType type) {
        ++_summary.reactions[ReactionTypeName(type)];
        ++_progress;
      },
      alive);
  Projectile::Launched.Add([this](Projectile*) { ++_summary.projectiles.first; }, alive);
  Projectile::UnitHit.Add([this](AbstractUnit*) { ++_summary.projectiles.second; }, alive);
  // A counter attack that blocks a hit starts its answer at once: both counts move together.
  AbstractCounterAttack::Blocked.Add(
      [this](AbstractUnit*) {
        ++_summary.counterAttacks.first;
        ++_summary.counterAttacks.second;
        ++_progress;
      },
      alive);
}

// Works on a copy, so it can be called in mid-run without disturbing the tallies. If MakeHits was
// 40 at Init and is 55 now, hits is 15; a counter that has dropped below 40 gives 0 instead of a
// negative number.
RunSummary RunRecorder::Summary() const {
  RunSummary out = _summary;
  out.levels = Levels();
  out.hero.hits = std::max(0, ResourcesStatistic::GetResource(CollectedResource::MakeHits) - _hitsAtStart);
  return out;
}

void RunRecorder::StateEntered(const std::string& state) {
  if (state == "GameCompleteState") ++_summary.won;
  // _state still holds the state before this one, so it must be compared before it is overwritten
  // below. Going from ContinueGameState to RequestNextLevelState counts as a loss; coming from
  // MetaAfterLevelState does not.
  if (state == "RequestNextLevelState" && _state == "ContinueGameState") ++_summary.lost;
  _state = state;
  ++_progress;
}

void RunRecorder::UnitSpawned(AbstractUnit* unit) {
  if (!unit || unit->unitType != UnitType::Enemy) return;
  ++_summary.enemies.first;
  // A unit without a preset name is counted under its object's name.
  ++_summary.enemiesByPreset[unit->presetName.empty() ? unit->gameObject().name() : unit->presetName];
  ++_progress;
}

// The event's own number is ignored and the change is worked out from the last health seen for
// this unit. For a hero reported at 100, 70 and 85, the first sets the base, the second adds one
// hit and 30 damage taken, and the third adds 15 healed.
void RunRecorder::HealthChanged(AbstractUnit* unit) {
  HealthSystem* health = unit ? unit->Health() : nullptr;
  if (!health) return;
  const float now = health->CurrentHp();
  // try_emplace leaves an existing entry alone, so it->second is still the old health and must be
  // read before it is replaced.
  auto [it, first] = _lastHealth.try_emplace(unit->GetInstanceID(), now);
  const float before = it->second;
  it->second = now;
  if (first || now == before) return;  // the first report only sets where the unit starts
  ++_progress;
  const bool hero = unit->unitType == UnitType::Player;
  if (now < before) {
    if (hero) {
      ++_summary.hero.hitsTaken;
      _summary.hero.damageTaken += before - now;
    } else {
      // A loss by any unit that is not the player counts as damage dealt by the hero, whatever
      // caused it.
      _summary.hero.damageDealt += before - now;
    }
  } else if (hero && before > 0) {
    // A rise from zero or below is a return to life, not healing, and is left out.
    _summary.hero.healed += now - before;
  }
}

// Moves the death handler over when the first PlayerController found is another one than before,
// then looks for a revive.
void RunRecorder::WatchHero() {
  const auto& heroes = gameObject().engine().ObjectsOfType<PlayerController>(true);
  PlayerController* hero = heroes.empty() ? nullptr : heroes.front();
  if (hero != _hero.Get()) {
    // The old token belongs to the old hero's event, so it is used up before the new one replaces
    // it.
    if (PlayerController* old = _hero.Get()) old->OnUnitDeath.Remove(_heroDeathToken);
    _hero = hero;
    _heroDown = false;
    if (hero)
      _heroDeathToken = hero->OnUnitDeath.Add(
          [this](AbstractUnit* unit) {
            ++_summary.hero.deaths;
            ++_progress;
            _heroDown = true;
            // A revive restores health while the hero is away: its next report starts afresh.
            if (unit) _lastHealth.erase(unit->GetInstanceID());
          },
          GetAliveFlag());
  }
  // No event is used for a revive: it shows as a hero who went down and is now active and not
  // dead. Clearing the flag makes each death give at most one revive, and a new hero object starts
  // with the flag down, so a level restart is not counted as one.
  if (_heroDown && hero && hero->gameObject().activeInHierarchy() && !hero->IsDead()) {
    _heroDown = false;
    ++_summary.hero.revives;
    ++_progress;
  }
}

// Costs one comparison while the UI stays the same; a new UI gets the handler and the old one, if
// it still exists, loses it.
void RunRecorder::WatchUi() {
  UI* ui = UI::Instance();
  if (ui == _ui.Get()) return;
  if (UI* old = _ui.Get()) old->OnShowScreen.Remove(_showToken);
  _ui = ui;
  if (ui)
    _showToken = ui->OnShowScreen.Add(
        [this](AbstractScreen* screen) {
          if (screen) ++_summary.screens[ClassName(typeid(*screen))];
        },
        GetAliveFlag());
}

// Polled each frame, so screens shown by a new UI before this call are not counted.
void RunRecorder::LateUpdate() {
  WatchUi();
  WatchHero();
}

// Both objects may already be gone, in which case there is nothing to remove from.
void RunRecorder::OnDestroy() {
  if (UI* ui = _ui.Get()) ui->OnShowScreen.Remove(_showToken);
  if (PlayerController* hero = _hero.Get()) hero->OnUnitDeath.Remove(_heroDeathToken);
}

}  // namespace game
