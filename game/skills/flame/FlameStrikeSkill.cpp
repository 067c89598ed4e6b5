/*
 * Fires rockets from the unit's held weapon at random points around a target and marks where each
 * will land. IsAvailable picks the target, OnUse records its position and starts the shooting
 * animation, and each SHOOT event of that animation launches one rocket through LaunchRocket. The
 * rocket's movement, its explosion and the landing marker share one target object, so they agree
 * on the impact point. The use ends when the animation does, without waiting for rockets in
 * flight.
 */
#include "game/skills/flame/FlameStrikeSkill.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/weapons/ExplodeNearTargetComponent.h"
#include "game/combat/weapons/LandingIndicator.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/foundation/pools/PoolsManager.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/MeshRenderer.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// The marker from its pool when there is one, else made from its template (it then destroys
// itself where a pooled one goes back).
LandingIndicator* TakeLandIndicator() {
  const std::string key = FlameStrikeSkill::LandIndicatorKey;
  // The pool is looked up by type and key first, so that a scene without this pool falls through
  // to the template.
  if (PoolsManager* pools = PoolsManager::Instance())
    if (pools->Find(typeid(LandingIndicator), key)) return pools->RetrieveElement<LandingIndicator>(key);
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  engine::GameObject* object = engine::TemplateRegistry::Of(*engine).Instantiate(key);
  // Null when the template is not made or carries no indicator; LaunchRocket then goes on without
  // a marker.
  return object ? object->GetComponent<LandingIndicator>() : nullptr;
}

// An absent or null record succeeds and keeps the defaults. Unlike a read into a copy, a failure
// on the second member can leave the first already written, which does no harm because Read then
// drops the whole model.
bool ReadFlight(const engine::Json& node, game::ProjectileMovementConfig& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, "ProjectileMovementConfig");
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember("ProjectileMovementConfig");
  if (!value->is_object()) return reader.Fail("a flight record {speed, turnToTargetSpeed}", value);
  using R = ActiveSkillModelRegistry;
  return R::ReadMember(*value, "speed", out.speed, reader) &&
         R::ReadMember(*value, "turnToTargetSpeed", out.turnToTargetSpeed, reader);
}

}  // namespace

std::shared_ptr<IActiveSkill> FlameStrikeSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<FlameStrikeSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> FlameStrikeSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<FlameStrikeSkillModel>();
  using R = ActiveSkillModelRegistry;
  // The chain stops at the first member that fails, and the partly filled model is released with
  // the null return.
  if (!R::ReadBaseFields(node, *model, reader) || !R::ReadTrigger(node, "shootAnimation", model->shootAnimation, reader) ||
      !R::ReadMember(node, "ProjectileName", model->ProjectileName, reader) ||
      !R::ReadMember(node, "MoveToTargetDelay", model->MoveToTargetDelay, reader) ||
      !R::ReadHit(node, "MissleDamage", model->MissleDamage, reader) ||
      !R::ReadMember(node, "AttackRadius", model->AttackRadius, reader) ||
      !ReadFlight(node, model->ProjectileMovementConfig, reader) ||
      !R::ReadMember(node, "spreadRadius", model->spreadRadius, reader) ||
      !R::ReadMember(node, "spreadDistance", model->spreadDistance, reader) ||
      !R::ReadMember(node, "distanceToExplode", model->distanceToExplode, reader) ||
      !R::ReadMember(node, "splashRadius", model->splashRadius, reader) ||
      !R::ReadMember(node, "explodeSound", model->explodeSound.Key, reader))
    return nullptr;
  return model;
}

void FlameStrikeSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

FlameStrikeSkill::FlameStrikeSkill(AbstractUnit* unit, const FlameStrikeSkillModel& model)
    : AbstractActiveSkill(unit, model), _stateMachine(unit) {}

// Each template is registered only if its key is still free, so the call can be repeated before
// every shot, and a template registered earlier under the same key is kept.
void FlameStrikeSkill::RegisterTemplates(engine::Engine& engine) {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(engine);
  if (!registry.Has("rocket"))
    registry.Register("rocket", [](engine::GameObject& root) {
      root.setLayer(UnitUtils::ProjectileLayer());
      auto* body = root.AddComponent<engine::Rigidbody>();
      // Kinematic and without gravity, so that the flight is left to the projectile's movement and
      // does not sag or get pushed by physics.
      body->isKinematic = true;
      body->useGravity = false;
      auto* sphere = root.AddComponent<engine::SphereCollider>();
      sphere->radius = 0.12f;
      sphere->isTrigger = true;
      root.AddComponent<Projectile>()->hideTime = 4;
      root.AddComponent<MeshRenderer>("rocket");
    });
  if (!registry.Has(LandIndicatorKey))
    registry.Register(LandIndicatorKey, [](engine::GameObject& root) {
      auto* indicator = root.AddComponent<LandingIndicator>();
      // The indicator keeps a plain pointer to a renderer on its own object, so the two belong to
      // the same owner.
      indicator->shadow = root.AddComponent<MeshRenderer>("blob");
    });
}

// Spreads the impact over the ground plane: c.x shifts x and c.y shifts z, both scaled by r. A
// target at (10, 2, 3) with c (0.5, 0) and r 2 gives (11, 0.1, 3). As c lies within the unit
// circle, the point is at most r away from the target horizontally.
engine::Vector3 FlameStrikeSkill::ImpactPoint(const engine::Vector3& target, engine::Vector2 c, float r) {
  engine::Vector3 point = target + engine::Vector3(c.x, 0, c.y) * r;
  // The target's own height is dropped, so a rocket aimed at a unit in mid-air still comes down
  // near the ground.
  point.y = 0.1f;
  return point;
}

// Besides answering, this chooses _target, which OnUse and LaunchRocket rely on, so it has to run
// before a use. The finder is rebuilt for as long as it has no combat hub.
bool FlameStrikeSkill::IsAvailable() {
  if (!AbstractActiveSkill::IsAvailable()) return false;
  // Made on first use: a unit's skills may be made before its combat hub.
  if (!_finder || !_finder->Combat())
    _finder = std::make_unique<TargetFinder>(CombatManager::Of(Unit()), Data().usageRange, true, false, false, false);
  // The target is frozen while the skill runs, so asking again in the middle of a use cannot
  // redirect the remaining rockets.
  if (Status() != SkillStatus::Running) _target = _finder->HasTarget() ? _finder->Target() : nullptr;
  return _target.Get() != nullptr && HeldWeapon() != nullptr;
}

// Looked up afresh on each call, so a weapon swapped or dropped between the check and the shot is
// noticed.
WeaponController* FlameStrikeSkill::HeldWeapon() const {
  AbstractUnit* unit = Unit();
  auto* weapons = unit ? unit->gameObject().GetComponent<WeaponsManager>() : nullptr;
  return weapons ? weapons->CurrentWeapon() : nullptr;
}

void FlameStrikeSkill::OnUse() {
  // Gives LaunchRocket a position to fall back on should the target vanish before the first shot.
  if (AbstractUnit* target = _target.Get()) _lastTargetPosition = target->transform().position();
  SetState(UNITSTATE::ATTACK);
  // Subscribed before the routine starts, so a SHOOT event early in the animation is not missed.
  RegisterAnimatorEvents();
  StartSkillSequence();
}

engine::Routine FlameStrikeSkill::SkillSequence() { return Sequence(this); }

engine::Routine FlameStrikeSkill::Sequence(FlameStrikeSkill* skill) {
  std::shared_ptr<PlayAnimation> play = skill->_stateMachine.Enter<PlayAnimation>(skill->Data().shootAnimation);
  // When the state is not entered there is nothing to wait for, and the skill completes at once
  // without having fired from this animation.
  if (play) co_await play->Play();
  skill->SkillComplete();
}

void FlameStrikeSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == AnimatorEventsConfig::SHOOT) LaunchRocket();
}

// Runs once per SHOOT event, so an animation with three of them fires three rockets, each with its
// own random impact point. A missing weapon or projectile costs only that shot; the animation and
// the use go on.
void FlameStrikeSkill::LaunchRocket() {
  WeaponController* weapon = HeldWeapon();
  AbstractUnit* unit = Unit();
  if (!weapon) {
    engine::Debug::LogWarning(engine::Format("Flame strike of {0}: no weapon in hand, no rocket fired",
                                             unit ? unit->gameObject().name() : std::string("?")));
    return;
  }
  // Refreshed at each shot to follow a moving target; once the target is gone, the last known
  // position stays in use.
  if (AbstractUnit* target = _target.Get()) _lastTargetPosition = target->transform().position();
  // Needed before TakeLandIndicator, which may have to build the marker from its template.
  RegisterTemplates(weapon->gameObject().engine());
  DamageObjectPtr hit = ConstructDamage(*Data().MissleDamage);
  hit->overridedData.isLast = false;
  engine::RandomSource& random = GameRandom();
  // The two draws are separate statements to fix their order; as arguments of one call they could
  // be evaluated in either order and give different points from the same random sequence.
  const engine::Vector2 c = random.InsideUnitCircle();
  const float r = random.Range(Data().AttackRadius.x, Data().AttackRadius.y);
  // The delay is stored as a point in time: a shot at 10 seconds with a MoveToTargetDelay of 0.5
  // gives 10.5.
  auto rocketTarget = std::make_shared<DelayedPositionProjectileTarget>(ImpactPoint(_lastTargetPosition, c, r), true,
                                                                        engine::Time::time() + Data().MoveToTargetDelay);
  // The rocket steers to its impact point once its delay is over.
  Projectile* rocket = weapon->Shoot(Data().ProjectileName, hit,
                                     std::make_shared<ForwardProjectileMovement>(Data().ProjectileMovementConfig, rocketTarget),
                                     Data().spreadRadius, Data().spreadDistance);
  if (!rocket) {
    engine::Debug::LogWarning(engine::Format("Flame strike of {0}: {1} fired no projectile {2}",
                                             unit ? unit->gameObject().name() : std::string("?"),
                                             weapon->gameObject().name(), Data().ProjectileName));
    return;
  }
  // The explosion is attached to the fired rocket rather than to its template, since its values
  // come from this skill's model and its target from this shot.
  auto* explode = rocket->gameObject().AddComponent<ExplodeNearTargetComponent>();
  explode->explodeSound = Data().explodeSound;
  explode->distanceToExplode = Data().distanceToExplode;
  explode->splashRadiusExplode = Data().splashRadius;
  explode->target = rocketTarget;
  explode->projectile = rocket;
  // Taken only once a rocket exists, so a failed shot neither uses up a pooled marker nor leaves
  // one on the ground.
  if (LandingIndicator* indicator = TakeLandIndicator()) indicator->Init(rocket, rocketTarget);
}

void FlameStrikeSkill::OnSkillComplete() {
  _stateMachine.Exit();
  UnregisterAnimatorEvents();
  SetState(UNITSTATE::IDLE);
}

// Stops the running state instead of exiting it and, unlike completion, does not set the unit to
// IDLE. Dropping the events keeps a late SHOOT from firing another rocket.
void FlameStrikeSkill::OnInterrupt() {
  _stateMachine.Interrupt();
  UnregisterAnimatorEvents();
}

}  // namespace game
