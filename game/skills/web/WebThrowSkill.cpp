#include "game/skills/web/WebThrowSkill.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/ReactionQueries.h"
#include "game/combat/UnitDamageSender.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitUtility.h"

namespace game {

std::shared_ptr<IActiveSkill> WebThrowSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebThrowSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WebThrowSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WebThrowSkillModel>();
  int target = 0;
  if (!ReadFields(node, *m, reader) || !ReadTrigger(node, "pullTrigger", m->pullTrigger, reader) ||
      !ReadTrigger(node, "rotateTrigger", m->rotateTrigger, reader) ||
      !ReadTrigger(node, "rotateToThrowTrigger", m->rotateToThrowTrigger, reader) ||
      !ReadTrigger(node, "throwTrigger", m->throwTrigger, reader) ||
      !ReadTrigger(node, "enemyFallTrigger", m->enemyFallTrigger, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "minRotation", m->minRotation, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "pullAngle", m->pullAngle, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "rotateDistance", m->rotateDistance, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "rotateHeight", m->rotateHeight, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "validTargetDistance", m->validTargetDistance, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "throwDistance", m->throwDistance, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "minimalThrowDistance", m->minimalThrowDistance, reader) ||
      !ReadHit(node, "knockOffDamage", m->knockOffDamage, reader) ||
      !ReadHit(node, "fallDamage", m->fallDamage, reader) ||
      !ReadHit(node, "fallSplashDamage", m->fallSplashDamage, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "ThrowTargetType", target, reader))
    return nullptr;
  if (target != static_cast<int>(ThrowTarget::Enemy)) {
    auto scope = reader.EnterMember("ThrowTargetType");
    reader.Fail("0 (Enemy): the only kind of throw this game has", engine::JsonReader::Member(node, "ThrowTargetType"));
    return nullptr;
  }
  return m;
}

void WebThrowSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

namespace {

bool IsGrounded(AbstractUnit* unit) {
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  return movement && movement->IsOnGround();
}

}  // namespace

bool WebThrowSkill::IsAvailable() {
  AbstractUnit* enemy = selectedEnemy.Get();
  return IsInAttackState() && IsGrounded(Unit()) && IsGrounded(enemy) && IsReactionRunning(enemy, ReactionType::WebDisable);
}

AbstractUnit* WebThrowSkill::FindTargetToHit() const {
  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  if (!unit || !hub) return nullptr;
  const float x = unit->transform().position().x;
  const float d = TargetingGeometry::Facing(unit);
  const engine::Vector2 window{x + d * Data().validTargetDistance.x, x + d * Data().validTargetDistance.y};
  AbstractUnit* best = nullptr;
  float nearest = 0;
  for (AbstractUnit* other : hub->EnemyAround()) {
    if (!other || other == selectedEnemy.Get() || !TargetingGeometry::IsAlive(other)) continue;
    if (!TargetingGeometry::Contains(window, other->transform().position().x)) continue;
    const float distance = UnitUtility::DistanceToUnit(unit, other);
    if (!best || distance < nearest) {
      best = other;
      nearest = distance;
    }
  }
  return best;
}

engine::Vector3 WebThrowSkill::CalculateLandPoint(AbstractUnit* target) const {
  AbstractUnit* unit = Unit();
  if (!unit) return {};
  const engine::Vector3 hero = unit->transform().position();
  if (!target) return hero + engine::Vector3(Data().throwDistance * TargetingGeometry::Facing(unit), 0, 0);
  engine::Vector3 at = target->transform().position();
  at.y = hero.y;
  const engine::Vector3 away = at - hero;
  if (away.Magnitude() < Data().minimalThrowDistance) {
    const engine::Vector3 dir = away.Magnitude() > 1e-4f ? away.Normalized()
                                                         : engine::Vector3(TargetingGeometry::Facing(unit), 0, 0);
    return hero + dir * Data().minimalThrowDistance;
  }
  return at;
}

void WebThrowSkill::OnUse() {
  SetState(UNITSTATE::ATTACK);
  throwStage = WebThrowStage::Pull;
  StartSkillSequence();
}

engine::Routine WebThrowSkill::SkillSequence() { return Throw(this); }

void WebThrowSkill::HoldEnemy(bool held) {
  AbstractUnit* enemy = selectedEnemy.Get();
  if (!enemy || held == _holding) return;
  _holding = held;
  if (AbstractMovement* movement = enemy->Movement()) {
    if (held) movement->StopMove();
    movement->Gravity(!held);
  }
  if (held)
    if (UnitState* state = enemy->State()) state->State(UNITSTATE::HIT);
}

void WebThrowSkill::Send(const DamageObjectPtr& base, ReactionType reaction, AbstractUnit* target) {
  CombatManager* hub = Combat();
  if (!base || !target || !hub || !hub->DamageSender()) return;
  DamageObjectPtr hit = ConstructDamage(*base);
  hit->overridedData.reaction = reaction;
  hit->overridedData.isLast = true;
  hub->DamageSender()->SendDamage(*hit, {target});
}

void WebThrowSkill::KnockOffAttempt(AbstractUnit* thrown) {
  CombatManager* hub = Combat();
  if (!hub || !thrown) return;
  const engine::Vector3 at = thrown->transform().position();
  for (AbstractUnit* other : hub->EnemyAround()) {
    if (!other || other == thrown || other == Unit() || !TargetingGeometry::IsAlive(other)) continue;
    if (UnitState* state = other->State(); state && state->State() == UNITSTATE::HIT) continue;
    engine::Vector3 d = other->transform().position() - at;
    d.y = 0;
    if (d.Magnitude() <= other->CapsuleScaledRadius() + thrown->CapsuleScaledRadius())
      Send(Data().knockOffDamage, ReactionType::HitKnockdown, other);
  }
}

engine::Routine WebThrowSkill::Throw(WebThrowSkill* self) {
  const WebThrowSkillModel& m = self->Data();
  AbstractUnit* unit = self->Unit();
  AbstractUnitAnimator* animator = self->UnitAnimator();
  engine::Ref<AbstractUnit> enemy = self->selectedEnemy;
  // Pull: the web goes taut.
  if (RopeWebRenderer* held = self->web.Get()) {
    held->SetTypeRuntime(WebType::Line);
    held->IsLengthUpdated(true);
  }
  self->TurnToEnemy();
  co_await self->StartTrigger(m.pullTrigger);
  if (!enemy) {
    self->SkillComplete();
    co_return;
  }
  // Rotate: the enemy circles the hero, sweeping the others.
  self->throwStage = WebThrowStage::Rotate;
  self->HoldEnemy(true);
  const float oneSpin = animator ? animator->SetTrigger(m.rotateTrigger) : 0.4f;
  const float turn = std::max(0.0f, m.minRotation - m.pullAngle);
  const float spinTime = std::max(engine::Time::fixedDeltaTime(), oneSpin * turn / 360.0f);
  const engine::Vector3 centre = unit->transform().position();
  const engine::Vector3 start = enemy->transform().position();
  const float startAngle = std::atan2(start.z - centre.z, start.x - centre.x);
  const float spinSign = TargetingGeometry::Facing(unit) < 0 ? 1.0f : -1.0f;
  for (float t = 0; t < spinTime; t += engine::Time::deltaTime()) {
    AbstractUnit* thrown = enemy.Get();
    if (!thrown) {
      self->SkillComplete();
      co_return;
    }
    const float s = t / spinTime;
    const float angle = startAngle + spinSign * engine::Mathf::Deg2Rad * turn * s;
    thrown->transform().setPosition(centre + engine::Vector3(std::cos(angle) * m.rotateDistance,
                                                             m.rotateHeight * std::sin(engine::Mathf::PI * s),
                                                             std::sin(angle) * m.rotateDistance * 0.3f));
    self->KnockOffAttempt(thrown);
    co_await engine::NextFrame{};
  }
  // Throw: the web is let go and the enemy flies to the land point.
  self->throwStage = WebThrowStage::Throw;
  if (AbstractUnitAnimator* a = self->UnitAnimator()) a->AnimatorEvent(RotateEndAction);
  self->RemovingWebRope(true, true);
  AbstractUnit* hitTarget = self->FindTargetToHit();
  // The thrown body is moved directly: its landing stays this side of the stage's walls.
  const engine::Vector3 land = enemy ? UnitUtility::ShortOfStageWalls(enemy.Get(), unit->transform().position(),
                                                                      self->CalculateLandPoint(hitTarget))
                                     : self->CalculateLandPoint(hitTarget);
  const float throwTime = std::max(0.1f, animator ? animator->SetTrigger(m.throwTrigger) : 0.4f);
  if (AbstractUnit* thrown = enemy.Get())
    if (AbstractUnitAnimator* a = thrown->UnitAnimator()) a->SetTrigger(m.enemyFallTrigger);
  const engine::Vector3 from = enemy ? enemy->transform().position() : land;
  for (float t = 0; t < throwTime; t += engine::Time::deltaTime()) {
    AbstractUnit* thrown = enemy.Get();
    if (!thrown) {
      self->SkillComplete();
      co_return;
    }
    const float s = t / throwTime;
    engine::Vector3 p = engine::Vector3::Lerp(from, land, s);
    p.y = engine::Mathf::Lerp(from.y, land.y, s) + std::sin(engine::Mathf::PI * s) * 1.0f;
    thrown->transform().setPosition(p);
    co_await engine::NextFrame{};
  }
  if (AbstractUnit* thrown = enemy.Get()) {
    thrown->transform().setPosition(land);
    self->HoldEnemy(false);
    if (hitTarget && TargetingGeometry::IsAlive(hitTarget) &&
        UnitUtility::DistanceToUnit(thrown, hitTarget) <= thrown->CapsuleScaledRadius())
      self->Send(m.fallSplashDamage, ReactionType::HitKnockdown, hitTarget);
    self->Send(m.fallDamage, ReactionType::GroundHit, thrown);
  }
  co_await engine::NextFrame{};
  self->SetState(UNITSTATE::IDLE);
  self->SkillComplete();
}

void WebThrowSkill::OnSkillComplete() {
  HoldEnemy(false);
  RemovingWebRope();
  RemoveWebMeshDuringTime(0.1f);
  SetState(UNITSTATE::IDLE);
}

void WebThrowSkill::OnInterrupt() {
  HoldEnemy(false);
  if (AbstractUnit* enemy = selectedEnemy.Get(); enemy && throwStage != WebThrowStage::Pull)
    if (UnitState* state = enemy->State(); state && state->State() == UNITSTATE::HIT) state->State(UNITSTATE::IDLE);
  AbstractWebSkillBase::OnInterrupt();
}

}  // namespace game
