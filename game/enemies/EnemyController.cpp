/*
 * Carries out what an enemy's tree and combat code decide: walking, waiting, changing tactic and
 * dying. SetSettings hands the tree file to the behaviour provider; CheckAIState then starts the
 * tree once the AI is on and a target is known, whichever of the two comes last. Walks end in the
 * movement component, either through MoveToPoint or as a plain direction. A death request is
 * dropped, parked until FixedUpdate sees the killing skill end, or timed by a routine, and the
 * last two meet in Death, where the dead flag in the stats lets the work happen once. Neighbouring
 * components are looked up and tested for null, as an enemy may lack some of them.
 */
#include "game/enemies/EnemyController.h"
#include "game/loot/LootDropper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/combat/CombatManager.h"
#include "game/combat/EnemyCombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavStrip.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBehaviourProvider.h"
#include "game/enemies/EnemyMoveFactory.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/RandomMoveStrategy.h"
#include "game/units/CameraFollow.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/meta/ResourcesStatistic.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"
#include "game/foundation/screens/UI.h"
#include "game/ui/BattleHudScreen.h"

namespace game {

namespace {
// Distance reports this when there is no target, so a missing target reads as out of reach and not
// as standing next to the enemy.
constexpr float FarAway = 1e6f;
// The reactions whose own end brings the death (the body must land or stand first).
bool KnockdownFamilyRuns(AbstractUnit* unit) {
  // Without a hub or a reaction manager the answer is false, so the death is not held back for a
  // reaction that could never end it.
  auto* hub = CombatManager::Of(unit);
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  if (!reactions) return false;
  for (ReactionType t : reactions->ActiveReactionTypes())
    if (t == ReactionType::HitKnockdown || t == ReactionType::Knockdown || t == ReactionType::GroundHit ||
        t == ReactionType::AirLaunch || t == ReactionType::FallDown || t == ReactionType::Yank)
      return true;
  return false;
}
}  // namespace

// The field is chosen by a member pointer. The fallback stands in for a missing stats component
// only: a stat that is present and 0 comes back as 0.
float EnemyController::StaticStat(float game::UnitStats::*field, float fallback) {
  UnitStatsManager* stats = StatsManager();
  return stats ? stats->unitStats.*field : fallback;
}

float EnemyController::Distance() {
  AbstractUnit* target = unitTarget.Get();
  return target ? UnitUtility::DistanceToUnit(this, target) : FarAway;
}

// Without a target the depth gap is 0, which passes a depth test, while Distance gives a huge
// value. Callers that use this alone must check the target themselves.
float EnemyController::ZAxisDistance() {
  AbstractUnit* target = unitTarget.Get();
  return target ? std::fabs(target->transform().position().z - transform().position().z) : 0.0f;
}

CombatManager* EnemyController::Hub() { return CombatManager::Of(this, _hub); }

bool EnemyController::HasRunningSkill() {
  CombatManager* hub = Hub();
  return hub && hub->HasActiveSkills();
}

// The output is written only when the result is true, and it may be null when the caller just
// wants to know whether a skill is prepared.
bool EnemyController::PreparedPriority(int* priority) {
  CombatManager* hub = Hub();
  ISkillTaskManager* tasks = hub ? hub->SkillTaskManager() : nullptr;
  ActiveSkillPtr skill = tasks ? tasks->GetPreparedSkill() : nullptr;
  if (!skill) return false;
  if (priority) *priority = skill->UsePriority();
  return true;
}

void EnemyController::EnableAI(bool value) {
  enableAI = value;
  IsActive(value);
  // The skill tasks are initialised before CheckAIState can start the tree. Switching the AI off
  // skips this, and CheckAIState then returns at its first test.
  if (value)
    if (auto* hub = CombatManager::Of(this))
      if (ISkillTaskManager* tasks = hub->SkillTaskManager()) tasks->Initialize();
  CheckAIState();
}

void EnemyController::SendBehaviourEvent(const char* name) {
  if (EnemyBehaviourProvider* provider = BehaviourProvider()) provider->SendEvent(name);
}

void EnemyController::UnitTarget(AbstractUnit* target) {
  unitTarget = target;
  // The enemy's hub holds a target of its own, so both are set together. A null or different kind
  // of hub makes the cast null and only the enemy's field changes.
  if (auto* hub = dynamic_cast<EnemyCombatManager*>(CombatManager::Of(this))) hub->unitTarget = target;
  CheckAIState();
}

void EnemyController::CheckAIState() {
  if (!enableAI || !unitTarget) return;
  // This runs on each call that passes the test above, even when the tree is already running: the
  // current waiting strategy is stopped and another is drawn. Calling CheckAIState repeatedly
  // therefore keeps restarting the wait.
  UpdateWaitTactics();
  if (EnemyBehaviourProvider* provider = BehaviourProvider()) provider->StartBehaviour();
}

void EnemyController::UpdateWaitTactics() {
  // The strategy is stopped while it still exists, because the assignment below destroys it.
  if (_moveStrategy) _moveStrategy->Stop();
  _moveStrategy = EnemyMoveFactory::GetStrategy(*this, _settings.waitTactics, _settings.waitTactics.waitTactic(GameRandom()));
}

void EnemyController::Tactic(ENEMYTACTIC value) {
  if (value == enemyTactic) return;
  enemyTactic = value;
  // The new tactic is already stored, so an enemy that reacts to the event sees it. This enemy is
  // skipped and gets its variables pushed below instead of waiting for the next physics step.
  EnemyManager::ForEachActive([this](AbstractUnit* e) {
    if (e == this) return;
    if (auto* other = dynamic_cast<EnemyController*>(e))
      if (EnemyBehaviourProvider* provider = other->BehaviourProvider()) provider->SendEvent("SetTactic");
  });
  if (EnemyBehaviourProvider* provider = BehaviourProvider()) provider->UpdateVariables();
}

EnemyBehaviourProvider* EnemyController::BehaviourProvider() {
  if (!_behaviourProvider) _behaviourProvider = gameObject().GetComponent<EnemyBehaviourProvider>();
  return _behaviourProvider.Get();
}

void EnemyController::SetSettings(const EnemyBehaviourSettings* settings) {
  if (!settings) return;
  // The values are copied, so the caller's object need not outlive the call. The copy precedes
  // InitBehaviour, which receives this enemy and can then read the new values through Settings.
  _settings = *settings;
  if (UnitStatsManager* stats = StatsManager()) {
    stats->ChangeableStats.AddStat(Stat("evasionChance", settings->evasionChance));
    // The stat is called "defenceChance" although the setting is defendChance; code looking the
    // stat up must use this spelling.
    stats->ChangeableStats.AddStat(Stat("defenceChance", settings->defendChance));
  }
  if (EnemyBehaviourProvider* provider = BehaviourProvider()) provider->InitBehaviour(settings->behaviour, this);
}

bool EnemyController::InBattleground() {
  UnitStatsManager* stats = StatsManager();
  // This test comes before the layer changes, so a body that Death put on the "Ignore Raycast"
  // layer keeps it wherever it lies.
  if (stats && !stats->IsAlive()) return false;
  IGameBordersService* borders = GameBordersService();
  const engine::Vector2 axis = borders ? borders->HorizontalAxis() : engine::Vector2();
  const float x = transform().position().x;
  // Equal ends mean there are no borders, and the ends may come in either order. With an axis of
  // (10, -10), x = 12 is outside while x = 10 still counts as inside.
  if (axis.x != axis.y && (x < std::min(axis.x, axis.y) || x > std::max(axis.x, axis.y))) {
    StartOutsideBattleState();
    return false;
  }
  // Only an enemy on the out-of-stage layer is switched back, so a layer set for another reason
  // survives this check.
  if (gameObject().layer() == UnitUtils::OutOfStageLayer()) StartInsideBattleState();
  return true;
}

void EnemyController::StartInsideBattleState() { gameObject().setLayer(UnitUtils::EnemyLayer()); }

void EnemyController::StartOutsideBattleState() { UnitUtils::UseOutOfStageLayer(this); }

CameraFollow* EnemyController::BattleCamera() {
  // A found camera is kept, while a failed search is repeated on the next call, so a camera that
  // appears later is still picked up.
  if (!_camera) _camera = gameObject().engine().FindObjectOfType<CameraFollow>();
  return _camera.Get();
}

bool EnemyController::CameraAreaX(engine::Vector2* range) {
  CameraFollow* camera = BattleCamera();
  if (!camera) return false;
  const CameraRect& area = camera->AreaBounds();
  // An area without width is treated like a missing camera, which makes InViewCamera answer true.
  // The range is left unwritten in both cases.
  if (area.Width() <= 0) return false;
  *range = engine::Vector2(area.minX, area.maxX);
  return true;
}

bool EnemyController::InViewCamera() {
  engine::Vector2 area;
  if (!CameraAreaX(&area)) return true;
  const float x = transform().position().x;
  // With an area from 0 to 20 and cameraAreaFollow at 2, x from -2 to 22 is in view, both ends
  // included.
  return x >= area.x - cameraAreaFollow && x <= area.y + cameraAreaFollow;
}

namespace {
// A point range.x in front of the target, on the enemy's side, between the horizontal borders
// widened by the target's radius (no borders: anywhere).
bool FitsBeside(IGameBordersService* borders, float ownX, const AbstractUnit& target, float targetRadius,
                engine::Vector2 range) {
  const engine::Vector2 axis = borders ? borders->HorizontalAxis() : engine::Vector2();
  if (axis.x == axis.y) return true;
  const float tx = target.transform().position().x;
  // The sign points from the enemy to the target, and equal positions give 1. For a target at 5,
  // an enemy at 8, a radius of 0.5 and range.x of 1, s is -1 and the candidate is 5 + 0.5 + 1 =
  // 6.5. Borders from -10 to 6 still accept it, since the radius widens them to 6.5.
  const float s = tx < ownX ? -1.0f : 1.0f;
  const float candidate = tx - s * targetRadius - s * range.x;
  return candidate >= std::min(axis.x, axis.y) - targetRadius && candidate <= std::max(axis.x, axis.y) + targetRadius;
}
}  // namespace

// The first parameter is ignored and the target's radius is taken as given. ContainsValidPosition
// works the radius out from the target's capsule and scale, and accepts a target other than the
// enemy's own.
bool EnemyController::CanFindCorrectPosition(float, float targetRadius, engine::Vector2 attackRange) {
  AbstractUnit* target = unitTarget.Get();
  return target && FitsBeside(GameBordersService(), transform().position().x, *target, targetRadius, attackRange);
}

bool EnemyController::ContainsValidPosition(engine::Vector2 range, AbstractUnit* target) {
  if (!target) return false;
  const float targetRadius = target->Capsule() ? target->Capsule()->radius * target->transform().lossyScale().x : 0.0f;
  return FitsBeside(GameBordersService(), transform().position().x, *target, targetRadius, range);
}

engine::NavMeshAgent* EnemyController::ExistingAgent() const { return _agent.Get(); }

engine::NavMeshAgent* EnemyController::Agent() {
  if (_agent) return _agent.Get();
  engine::Engine& engine = gameObject().engine();
  // Asked at every step of a walk: the engine's search walks only the strips made (none in
  // most levels), so it costs next to nothing.
  if (!engine.FindObjectOfType<engine::NavStrip>()) return nullptr;
  // The agent lives on its own object, so it does not vanish with the enemy: OnDestroy has to
  // destroy it.
  engine::GameObject* object = engine.CreateGameObject(gameObject().name() + "Agent");
  object->transform().setPosition(transform().position());
  auto* agent = object->AddComponent<engine::NavMeshAgent>();
  // The agent plans; the enemy's own movement walks.
  agent->isStopped = true;
  agent->updateRotation = false;
  _agent = agent;
  return agent;
}

bool EnemyController::WalkTo(float proximityRange, float movementMargin, bool isRun, float speed, bool keepMinimal) {
  AbstractMovement* movement = Movement();
  AbstractUnit* target = unitTarget.Get();
  if (!movement || !movement->CanMoveInState()) return false;
  if (!target) {
    MoveToDirection({}, false, -1);
    return true;
  }
  const engine::Vector3 own = transform().position();
  const engine::Vector3 at = target->transform().position();
  const float s = own.x < at.x ? -1.0f : 1.0f;
  // s is the side of the target the enemy stands on. With the target at 10, the enemy to its left,
  // a range of 1 and a margin of 0.5, the band runs from 9 to 8.5. The min and max below are
  // needed because its ends swap order with the side.
  const float bandA = at.x + s * proximityRange;
  const float bandB = at.x + s * (proximityRange + movementMargin);
  const float zRange = StaticStat(&game::UnitStats::attackZRange, 0.5f);
  if (own.x >= std::min(bandA, bandB) && own.x <= std::max(bandA, bandB) && ZAxisDistance() <= zRange) return true;
  const float rOwn = Capsule() ? Capsule()->radius : 0.0f;
  const float rTarget = target->Capsule() ? target->Capsule()->radius : 0.0f;
  const float distance = Distance();
  if (distance >= proximityRange + movementMargin || ZAxisDistance() > zRange) {
    // The goal is the middle of the band plus both radii, at the target's depth, so one walk
    // closes the x and z gaps. With the numbers above and radii of 0.4 it is 10 - (1 + 0.25 + 0.8)
    // = 7.95. Without keepMinimal, or off the ground, the enemy stands and reports arrival.
    if (keepMinimal && movement->IsOnGround())
      return MoveToPoint(at + engine::Vector3(s * (proximityRange + movementMargin * 0.5f + rOwn + rTarget), 0, 0), speed,
                         0.3f, isRun);
    MoveToDirection({}, false, -1);
    return true;
  }
  // Here the depth already fits, so only x needs to open up. The goal is the near edge plus both
  // radii, 10 - (0.4 + 1 + 0.4) = 8.2 in the same example.
  if (distance <= proximityRange)
    return MoveToPoint(at + engine::Vector3(s * (rOwn + proximityRange + rTarget), 0, 0), speed, 0.3f, isRun);
  MoveToDirection({}, false, -1);
  return true;
}

bool EnemyController::BlockedMovementStrategy() {
  if (gameObject().layer() != UnitUtils::EnemyLayer()) return true;
  AbstractMovement* movement = Movement();
  if (!movement || !movement->CanMoveInState() || !enableAI) return true;
  // A target without a stats component counts as alive; only a missing target, or stats that say
  // it is not alive, block the movement.
  UnitStatsManager* targetStats = unitTarget ? unitTarget->StatsManager() : nullptr;
  return !unitTarget || (targetStats && !targetStats->IsAlive());
}

void EnemyController::WaitTactic() {
  if (BlockedMovementStrategy()) return;
  // The two strategies are created together, so the code below can use both without further null
  // tests.
  if (!_moveStrategy || !_moveToViewStrategy) {
    _moveStrategy = std::make_unique<MockMoveStrategy>();
    _moveToViewStrategy = std::make_unique<MoveToCameraViewStrategy>(*this, moveToViewAreaSettings);
  }
  // A waiting strategy that is already running is not cut short when the enemy leaves the view;
  // the walk back gets its turn once that strategy no longer runs.
  if (!InViewCamera() && _moveStrategy->Status() != SkillStatus::Running) {
    // Drawing only while the walk back is inactive keeps a walk under way from replacing the
    // waiting strategy at every step.
    if (_moveToViewStrategy->Status() == SkillStatus::Inactive) UpdateWaitTactics();
    _moveToViewStrategy->Move();
    return;
  }
  // The replacement takes its first step on the next call, not in this one.
  if (_moveStrategy->IsFinished()) {
    UpdateWaitTactics();
    return;
  }
  _moveStrategy->Move();
}

void EnemyController::MoveToDirection(engine::Vector3 dir, bool isRun, float speed) {
  AbstractMovement* movement = Movement();
  if (!movement) return;
  // The world's x and z become the two axes of the movement command. When the state forbids
  // walking, a zero command is sent instead of none, so no earlier direction stays in force.
  if (movement->CanMoveInState())
    movement->Move(engine::Vector2(dir.x, dir.z), isRun, speed);
  else
    movement->Move(engine::Vector2(0, 0), false, -1);
}

bool EnemyController::MoveToPoint(engine::Vector3 point, float speed, float stopRadius, bool isRun) {
  if (auto* movement = dynamic_cast<EnemyMovement*>(Movement())) return movement->MoveToPoint(point, speed, stopRadius, isRun);
  engine::Vector3 own = transform().position();
  engine::Vector3 d(point.x - own.x, 0, point.z - own.z);
  // Height is left out, so a point straight above counts as reached. An offset of (3, 4) has
  // length 5 and gives the direction (0.6, 0.8). The stop radius must not be negative, or a zero
  // length would reach the division.
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  if (length <= stopRadius) return true;
  // A zero-length step never turns into NaN (guarded above by the stop radius).
  MoveToDirection(engine::Vector3(d.x / length, 0, d.z / length), isRun, speed);
  return false;
}

void EnemyController::LookAtTarget() {
  if (AbstractMovement* movement = Movement())
    if (AbstractUnit* target = unitTarget.Get()) movement->LookAtTarget(&target->transform(), false);
}

void EnemyController::SelectAfterAttackTactic() {
  const engine::Vector2 interval = _settings.attackInterval;
  // At time 20 with an interval of (1, 3), the next attack comes no sooner than some moment
  // between 21 and 23.
  _nextAttackTime = engine::Time::time() + GameRandom().Range(interval.x, interval.y);
  _moveStrategy = EnemyMoveFactory::GetStrategy(*this, _settings.waitTactics, _settings.waitTactics.waitAttackTactic(GameRandom()));
}

void EnemyController::InterruptAnimations() {
  if (auto* hub = CombatManager::Of(this))
    if (IActiveSkillsManager* skills = hub->ActiveSkills()) skills->Reset();
}

void EnemyController::Stay() { MoveToDirection({}, false, -1); }

engine::Transform* EnemyController::Target() {
  AbstractUnit* target = unitTarget.Get();
  return target ? &target->transform() : nullptr;
}

void EnemyController::RequestDeath() {
  HealthSystem* health = Health();
  UnitStatsManager* stats = StatsManager();
  if ((health && health->CurrentHp() > 0) || _deathPending || (stats && stats->IsDead())) return;
  // Leaving before the pending flag is set matters: a later request can still go through once the
  // reaction is over.
  if (KnockdownFamilyRuns(this)) return;
  // Set before the path is chosen, so repeated requests during the wait start no second routine.
  // Death clears it.
  _deathPending = true;
  auto* hub = CombatManager::Of(this);
  const DamageObjectPtr& last = hub ? hub->LastHit.dmg : DamageObjectPtr();
  // The hit refers to its skill weakly. A skill that is already gone or no longer running leads to
  // the timed path below.
  if (std::shared_ptr<IActiveSkill> skill = last ? last->skill.lock() : nullptr;
      skill && skill->Status() == SkillStatus::Running) {
    _deathListener = skill;
    _waitsForSkill = true;
    return;
  }
  if (Capsule()) Capsule()->isTrigger = false;
  RecoveryState();
  // The delay counts twice on this path: once before Death and again before the loot. With a delay
  // of 1, Death comes 1 second after the request, the loot at 2 and the destruction at 4.
  StartRoutine(DelayedDeath(this, StaticStat(&game::UnitStats::deathDelay, 1.0f)));
  if (engine::Rigidbody* rb = Rb()) rb->constraints = engine::RigidbodyConstraints::FreezeAll;
}

engine::Routine EnemyController::DelayedDeath(EnemyController* self, float delay) {
  co_await engine::Seconds(delay);
  // Death may already have come another way during the delay, such as the end of a reaction; its
  // dead test then makes this call do nothing.
  self->Death();
}

void EnemyController::FixedUpdate() {
  // The death that waits for the killing skill: it comes when the skill ends, or at once
  // when the skill is gone.
  if (!_waitsForSkill) return;
  std::shared_ptr<IActiveSkill> skill = _deathListener.lock();
  // A skill that was reset after its end (a picker resets the fatality it ran) has ended too.
  if (!skill || skill->Status() != SkillStatus::Running) {
    // Cleared here because Death returns early without stats, before its own clearing, and this
    // branch would then run again at each physics step.
    _waitsForSkill = false;
    _deathListener.reset();
    Death();
  }
}

void EnemyController::Death() {
  UnitStatsManager* stats = StatsManager();
  if (!stats || stats->IsDead()) return;
  // Whichever path led here, the other waits are cancelled, so FixedUpdate does not call Death
  // again.
  _deathListener.reset();
  _waitsForSkill = false;
  _deathPending = false;
  auto* hub = CombatManager::Of(this);
  if (hub)
    if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  RecoveryState();
  if (hub)
    if (IActiveSkillsManager* skills = hub->ActiveSkills()) skills->Reset();
  enableAI = false;
  IsActive(false);
  // From here on a repeated call stops at the test on top, and code called further down sees the
  // enemy as dead.
  stats->IsDead(true);
  // Nothing reacts to a dead body any more.
  HitableStates.clear();
  // Read before the state becomes DEATH below, since the animation test needs the earlier one. A
  // unit without a state component counts as IDLE and plays the animation.
  const UNITSTATE before = State() ? State()->State() : UNITSTATE::IDLE;
  UnitUtils::UseIgnoreRaycastLayer(this);
  MoveToDirection({}, false, -1);
  EnemyManager::RemoveEnemyFromList(this);
  if (before != UNITSTATE::GROUNDHIT && before != UNITSTATE::KNOCKDOWNGROUNDED)
    if (AbstractUnitAnimator* animator = UnitAnimator()) animator->Death(true, hub ? hub->LastHit.deathId : -1);
  if (UnitState* s = State()) s->State(UNITSTATE::DEATH);
  if (engine::Rigidbody* rb = Rb()) {
    // A kinematic body is no longer moved by forces or collisions, so the corpse stays where it is
    // until it is destroyed.
    rb->isKinematic = true;
    rb->constraints = engine::RigidbodyConstraints::FreezeAll;
  }
  if (AbstractMovement* movement = Movement()) {
    movement->StopMove();
    movement->Death();
  }
  StartRoutine(AfterDeath(this, StaticStat(&game::UnitStats::deathDelay, 1.0f)));
  // Raised after the enemy has left the registry and been marked dead, so listeners that count the
  // remaining enemies do not include it.
  EnemyManager::Death(this);
  ResourcesStatistic::AddResource(CollectedResource::KillEnemys, 1);
  // A boss counts in both statistics, as an enemy and as a boss.
  if (isBoss) ResourcesStatistic::AddResource(CollectedResource::KillBosses, 1);
}

engine::Routine EnemyController::AfterDeath(EnemyController* self, float deathDelay) {
  co_await engine::Seconds(deathDelay);
  if (LootDropper* dropper = self->GetComponent<LootDropper>()) dropper->DropLoot(self->lootBox.get());
  // The first wait is subtracted from the total. A delay of 1 leaves 2 more seconds, destroying
  // the object 3 after death; a delay of 5 leaves 1, at 6. At least one second therefore passes
  // after the loot.
  co_await engine::Seconds(std::max(deathDelay, 2.0f) - deathDelay + 1.0f);
  self->gameObject().engine().Destroy(&self->gameObject());
}

void EnemyController::ResetState() {
  Tactic(ENEMYTACTIC::WAITFORATTACK);
  if (UnitState* s = State()) s->State(UNITSTATE::IDLE);
}

void EnemyController::StartUnit() {
  AbstractUnit::StartUnit();
  // A target set earlier wins over the hub's. When UnitTarget runs here it already checks the AI,
  // and the call below then just draws another waiting strategy; with an earlier target, the call
  // below is the one that can start the tree.
  if (!unitTarget)
    if (auto* hub = dynamic_cast<EnemyCombatManager*>(CombatManager::Of(this))) UnitTarget(hub->Target());
  CheckAIState();
  if (BattleHudScreen* hud = UI::GetScreen<BattleHudScreen>()) hud->CreateEnemy(this);
}

void EnemyController::OnEnable() {
  AbstractUnit::OnEnable();
  UnitStatsManager* stats = StatsManager();
  // A dead enemy that is switched on again stays off the registry. It also stays inactive, because
  // Death turned enableAI off.
  if (!stats || !stats->IsDead()) EnemyManager::Register(this);
  IsActive(enableAI);
  CheckAIState();
}

void EnemyController::OnDisable() {
  AbstractUnit::OnDisable();
  EnemyManager::RemoveEnemyFromList(this);
  if (BattleHudScreen* hud = UI::GetScreen<BattleHudScreen>()) hud->DestroyEnemy(this);
}

void EnemyController::OnDestroy() {
  // Death and OnDisable remove the enemy as well, so the registry can be asked to remove one that
  // is no longer listed.
  EnemyManager::RemoveEnemyFromList(this);
  if (engine::NavMeshAgent* agent = _agent.Get()) gameObject().engine().Destroy(&agent->gameObject());
  AbstractUnit::OnDestroy();
}

}  // namespace game
