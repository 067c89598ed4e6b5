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
#include "game/units/UnitAnimatorPreset.h"
#include "game/units/UnitUtility.h"
#include "game/skills/web/WebThrowDrawer.h"
#include "game/core/HumanBodyBones.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/math/AnimationCurve.h"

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
      !ReadTrigger(node, "enemyStunnTrigger", m->enemyStunnTrigger, reader) ||
      !ReadTrigger(node, "enemyRotateLoopTrigger", m->enemyRotateLoopTrigger, reader) ||
      !ReadTrigger(node, "enemyRotateToThrowTrigger", m->enemyRotateToThrowTrigger, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "correctDistanceDuration", m->correctDistanceDuration, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "rotateToThrowAngle", m->rotateToThrowAngle, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "extraRotationDuration", m->extraRotationDuration, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "rotateHeightCurve", m->rotateHeightCurve, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "throwHeightCurve", m->throwHeightCurve, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "knockOffLayers", m->knockOffLayers, reader) ||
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

// A curve without keys eases linearly.
float Ease(const engine::AnimationCurve* curve, float s) {
  return curve && curve->length() > 0 ? curve->Evaluate(s) : s;
}

engine::Vector3 FlatUnit(engine::Vector3 v) {
  v.y = 0;
  const float m = v.Magnitude();
  return m > 1e-6f ? v / m : engine::Vector3();
}

}  // namespace

bool WebThrowSkill::IsAvailable() {
  AbstractUnit* enemy = selectedEnemy.Get();
  return IsInAttackState() && IsGrounded(Unit()) && IsGrounded(enemy) && IsReactionRunning(enemy, ReactionType::WebDisable);
}

void WebThrowSkill::OnUse() {
  SetState(UNITSTATE::ATTACK);
  throwStage = WebThrowStage::Pull;
  _touching.clear();
  HoldEnemy(true);
  StartSkillSequence();
}

engine::Routine WebThrowSkill::SkillSequence() { return Throw(this); }

engine::Vector3 WebThrowSkill::Chest() const {
  engine::Transform* chest = BoneOf(Unit(), static_cast<int>(HumanBodyBones::Chest));
  return chest ? chest->position() : engine::Vector3();
}

void WebThrowSkill::MakeHard() {
  if (RopeWebRenderer* held = web.Get()) {
    held->SetTypeRuntime(WebType::Line);
    held->IsLengthUpdated(true);
    held->SetLength(1);
  }
}

void WebThrowSkill::HoldEnemy(bool held) {
  AbstractUnit* enemy = selectedEnemy.Get();
  if (!enemy || held == _holding) return;
  _holding = held;
  if (AbstractMovement* movement = enemy->Movement()) {
    if (held) {
      movement->StopMove();
      movement->StopForce();
    }
    movement->Gravity(!held);
  }
  if (held) {
    if (UnitState* state = enemy->State()) state->State(UNITSTATE::HIT);
    if (AbstractUnitAnimator* animator = enemy->UnitAnimator()) animator->SetTrigger(Data().enemyStunnTrigger);
  } else {
    UnitUtils::RestoreLayer(enemy);
  }
}

engine::Routine WebThrowSkill::Spin(WebThrowSkill* self, float duration, float degrees, float rise,
                                    const engine::AnimationCurve* curve, float orbitDuration, bool* alive) {
  const WebThrowSkillModel& m = self->Data();
  AbstractUnit* hero = self->Unit();
  engine::Ref<AbstractUnit> enemy = self->selectedEnemy;
  const float startAngle = self->_angle;
  const float startHeight = self->_height;
  duration = std::max(duration, engine::Time::fixedDeltaTime());
  for (float t = 0; t < duration;) {
    AbstractUnit* thrown = enemy.Get();
    if (!thrown || !hero) {
      *alive = false;
      co_return;
    }
    if (orbitDuration > 0 && t > 0)
      self->_local = CorrectDistance(std::min(t / orbitDuration, 1.0f), self->_local, m.rotateDistance);
    const float s = std::min(t / duration, 1.0f);
    self->_angle = startAngle + degrees * s;
    self->_height = startHeight + rise * Ease(curve, s);
    const engine::Vector3 chest = self->Chest();
    const engine::Vector3 centre(chest.x, self->_baseY, chest.z);
    const engine::Vector3 at = centre + Rotate(self->_local, self->_angle) + engine::Vector3(0, self->_height, 0);
    thrown->transform().setPosition(at);
    KnockOffAttempt(hero, m, chest, engine::Vector3(at.x, chest.y, at.z));
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  self->_angle = startAngle + degrees;
  self->_height = startHeight + rise;
  *alive = static_cast<bool>(enemy);
}

void WebThrowSkill::SplashOnContact(AbstractUnit* thrown) {
  AbstractUnit* hero = Unit();
  CombatManager* hub = hero ? CombatManager::Of(hero) : nullptr;
  if (!hub || !thrown || !Data().fallSplashDamage) return;
  std::vector<engine::Ref<AbstractUnit>> touching;
  for (AbstractUnit* other : hub->EnemyAround()) {
    // Opponents of the thrower only (the thrown enemy is of their side, and is skipped).
    if (!other || other == thrown || other == hero || other->unitType == hero->unitType) continue;
    if (UnitUtility::DistanceToUnit(thrown, other) > 0) continue;
    touching.emplace_back(other);
    const bool already = std::any_of(_touching.begin(), _touching.end(),
                                     [other](const engine::Ref<AbstractUnit>& r) { return r.Get() == other; });
    if (already) continue;  // one hit per contact
    DamageObjectPtr splash = DamageObject::Copy(Data().fallSplashDamage.get());
    splash->inflictor = hero;
    splash->skillInvoker = SkillType::WebThrow;
    splash->priority = Data().breakPriority;
    if (CombatManager* otherHub = CombatManager::Of(other)) otherHub->TakeHit(splash);
  }
  _touching = std::move(touching);
}

engine::Routine WebThrowSkill::Throw(WebThrowSkill* self) {
  const WebThrowSkillModel& m = self->Data();
  AbstractUnit* unit = self->Unit();
  AbstractUnitAnimator* animator = self->UnitAnimator();
  engine::Ref<AbstractUnit> enemy = self->selectedEnemy;
  // Pull: the web goes taut.
  self->MakeHard();
  self->TurnToEnemy();
  co_await self->StartTrigger(m.pullTrigger);
  self->throwStage = WebThrowStage::Pull;
  if (WebThrowDrawer* drawer = self->webDrawer.Get()) drawer->radius = m.rotateDistance;
  if (!enemy) {
    self->SkillComplete();
    co_return;
  }
  // Rotate: the enemy circles the hero, sweeping the others off their feet.
  self->MakeHard();
  self->throwStage = WebThrowStage::Rotate;
  UnitUtils::UseIgnoreRaycastLayer(enemy.Get());
  if (AbstractUnitAnimator* a = enemy->UnitAnimator()) a->SetTrigger(m.enemyRotateLoopTrigger);
  const float oneSpin = animator ? animator->SetTrigger(m.rotateTrigger) : 0.0f;
  const float minimalRotateAngle = std::max(0.0f, m.minRotation - m.pullAngle);
  const float allSpins = oneSpin * minimalRotateAngle / 360.0f;
  const engine::Vector3 chest = self->Chest();
  self->_baseY = enemy->transform().position().y;
  self->_local = enemy->transform().position() - engine::Vector3(chest.x, self->_baseY, chest.z);
  self->_local.y = 0;
  self->_angle = self->_height = 0;
  bool alive = true;
  co_await Spin(self, allSpins, minimalRotateAngle, m.rotateHeight, &m.rotateHeightCurve,
                std::min(m.correctDistanceDuration, allSpins), &alive);
  if (!alive) {
    self->SkillComplete();
    co_return;
  }
  const engine::Vector3 centreNow = [&] {
    const engine::Vector3 c = self->Chest();
    return engine::Vector3(c.x, self->_baseY, c.z);
  }();
  self->_land = UnitUtility::ShortOfStageWalls(enemy.Get(), unit->transform().position(),
                                               CalculateLandPoint(unit, m, enemy.Get()));
  const engine::Vector3 at = enemy->transform().position();
  const float initial = GetCorrectAngle(at, centreNow, self->_land);
  engine::Debug::Log(engine::Format("Init is {0}", initial));
  const float rotateAngle = (initial < m.pullAngle ? initial + 360 : initial) - m.pullAngle;
  if (WebThrowDrawer* drawer = self->webDrawer.Get()) {
    drawer->targetDirection = FlatUnit(self->_land - centreNow);
    drawer->throwedObjectDirection = FlatUnit(at - centreNow);
    drawer->rotateAngle = rotateAngle;
    drawer->rotateToThrowAngle = m.pullAngle;
    drawer->throwPosition = centreNow - FlatUnit(self->_land - centreNow) * m.rotateDistance;
  }
  const float spin = rotateAngle < m.rotateToThrowAngle ? rotateAngle + 360 : rotateAngle;
  engine::Debug::Log(engine::Format("New angle is {0}", spin));
  const float spinTime = (spin - std::abs(m.rotateToThrowAngle - m.pullAngle)) / 360.0f * oneSpin;
  co_await Spin(self, spinTime, spin, 0, nullptr, 0, &alive);
  if (!alive) {
    self->SkillComplete();
    co_return;
  }
  // Throw: the hero turns into the throw, the web is let go and the enemy flies.
  self->throwStage = WebThrowStage::Throw;
  if (AbstractMovement* movement = unit->Movement())
    movement->Direction(unit->transform().position().x > self->_land.x ? DIRECTION::Right : DIRECTION::Left);
  if (AbstractUnitAnimator* a = enemy->UnitAnimator()) a->SetTrigger(m.enemyRotateToThrowTrigger);
  const float turn = animator ? animator->SetTrigger(m.rotateToThrowTrigger) : 0.0f;
  const UnitAnimatorPreset* preset = self->AnimationsPreset();
  const float throwTime = std::max(0.1f, preset ? preset->GetDuration(m.throwTrigger) : 0.0f);
  co_await Spin(self, turn, m.pullAngle * turn / std::max(1e-3f, turn + throwTime * m.extraRotationDuration),
                m.rotateHeight * Ease(&m.throwHeightCurve, turn / (turn + throwTime)), nullptr, 0, &alive);
  if (!alive) {
    self->SkillComplete();
    co_return;
  }
  self->RemovingWebRope(true, true);  // "rotateEnded"
  if (animator) animator->SetTrigger(m.throwTrigger);
  if (AbstractUnitAnimator* a = enemy->UnitAnimator()) a->SetTrigger(m.enemyFallTrigger);
  const engine::Vector3 from = enemy->transform().position();
  for (float t = 0; t < throwTime; t += engine::Time::deltaTime()) {
    AbstractUnit* thrown = enemy.Get();
    if (!thrown) {
      self->SkillComplete();
      co_return;
    }
    const float s = t / throwTime;
    engine::Vector3 p = engine::Vector3::Lerp(from, self->_land, s);
    p.y = engine::Mathf::Lerp(from.y, self->_land.y, s) + std::sin(engine::Mathf::PI * s) * 1.0f;
    thrown->transform().setPosition(p);
    if (s >= 0.4f) {
      UnitUtils::RestoreLayer(thrown);
      self->SplashOnContact(thrown);
    }
    co_await engine::NextFrame{};
  }
  if (AbstractUnit* thrown = enemy.Get()) {
    thrown->transform().setPosition(self->_land);
    self->HoldEnemy(false);
    DamageObjectPtr fall = DamageObject::Copy(m.fallDamage.get());
    fall->inflictor = unit;
    fall->priority = m.breakPriority;
    fall->overridedData.reaction = ReactionType::GroundHit;
    fall->skillInvoker = SkillType::WebThrow;
    if (CombatManager* hub = CombatManager::Of(thrown)) hub->TakeHit(fall);
  }
  co_await engine::NextFrame{};
  if (AbstractMovement* movement = unit->Movement()) movement->StopForce();
  if (AbstractUnit* thrown = enemy.Get()) co_await self->TurnToSelectedObject(&thrown->transform());
  self->SkillComplete();
}

void WebThrowSkill::OnSkillComplete() {
  HoldEnemy(false);
  RemovingWebRope();
  RemoveWebMeshDuringTime(0.1f);
  _touching.clear();
  SetState(UNITSTATE::IDLE);
  if (AbstractUnit* unit = Unit())
    if (AbstractMovement* movement = unit->Movement()) movement->rootMotionDisabled = false;
}

void WebThrowSkill::OnInterrupt() {
  AbstractUnit* enemy = selectedEnemy.Get();
  const bool held = _holding;
  HoldEnemy(false);
  _touching.clear();
  if (enemy && held) {
    if (throwStage == WebThrowStage::Pull) {
      if (UnitState* state = enemy->State(); state && state->State() == UNITSTATE::HIT) state->State(UNITSTATE::IDLE);
    } else if (CombatManager* hub = CombatManager::Of(enemy)) {
      hub->StartReaction(ReactionType::Knockdown, nullptr);
    }
  }
  if (AbstractUnit* unit = Unit())
    if (AbstractMovement* movement = unit->Movement()) movement->rootMotionDisabled = false;
  RemovingWebRope();
  RemoveWebMeshDuringTime(0.1f);
}

}  // namespace game
