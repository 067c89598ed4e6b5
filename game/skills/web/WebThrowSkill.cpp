/*
 * Runs a throw in which the hero pulls in, spins and hurls an enemy or the weapon he holds. Read
 * fills a model from JSON and CreateSkill makes a skill from it. IsAvailable tests selectedEnemy;
 * OnUse then picks the behaviour that moves the thrown object, listens to two of its events and
 * starts the Throw coroutine. Throw takes the behaviour through its stages and records the current
 * one in throwStage, which OnInterrupt hands on. Both endings tell the behaviour, drop the
 * listeners and let the web go.
 */
#include "game/skills/web/WebThrowSkill.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/ReactionQueries.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/web/ThrowingUnitBehaviour.h"
#include "game/skills/web/ThrowingWeaponBehaviour.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitStatsManager.h"

namespace game {

std::shared_ptr<IActiveSkill> WebThrowSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebThrowSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WebThrowSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WebThrowSkillModel>();
  int target = 0;
  // The reads are joined with ||, so the first one that fails ends the chain; the partly filled
  // model is dropped and the caller gets null.
  if (!ReadFields(node, *m, reader) || !ReadTrigger(node, "pullTrigger", m->pullTrigger, reader) ||
      !ReadTrigger(node, "rotateTrigger", m->rotateTrigger, reader) ||
      !ReadTrigger(node, "rotateToThrowTrigger", m->rotateToThrowTrigger, reader) ||
      !ReadTrigger(node, "throwTrigger", m->throwTrigger, reader) ||
      !ReadTrigger(node, "enemyFallTrigger", m->enemyFallTrigger, reader) ||
      !ReadTrigger(node, "enemyStunnTrigger", m->enemyStunnTrigger, reader) ||
      !ReadTrigger(node, "enemyRotateLoopTrigger", m->enemyRotateLoopTrigger, reader) ||
      !ReadTrigger(node, "enemyRotateToThrowTrigger", m->enemyRotateToThrowTrigger, reader) ||
      !ReadTrigger(node, "enemyPullTrigger", m->enemyPullTrigger, reader) ||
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
      !ActiveSkillModelRegistry::ReadMember(node, "rotateWeaponHeight", m->rotateWeaponHeight, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "validTargetDistance", m->validTargetDistance, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "throwDistance", m->throwDistance, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "minimalThrowDistance", m->minimalThrowDistance, reader) ||
      !ReadHit(node, "knockOffDamage", m->knockOffDamage, reader) ||
      !ReadHit(node, "fallDamage", m->fallDamage, reader) ||
      !ReadHit(node, "fallSplashDamage", m->fallSplashDamage, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "ThrowTargetType", target, reader))
    return nullptr;
  // Checked before the cast, because a number outside the enum would match no case in IsAvailable
  // and pass there as EnvironmentItem. 0 to 2 are accepted; -1 or 3 gives a reader error and null.
  // The test relies on Enemy being the first enumerator and EnvironmentItem the last.
  if (target < static_cast<int>(ThrowTarget::Enemy) || target > static_cast<int>(ThrowTarget::EnvironmentItem)) {
    auto scope = reader.EnterMember("ThrowTargetType");
    reader.Fail("0 (Enemy), 1 (Weapon) or 2 (EnvironmentItem)", engine::JsonReader::Member(node, "ThrowTargetType"));
    return nullptr;
  }
  m->ThrowTargetType = static_cast<ThrowTarget>(target);
  return m;
}

void WebThrowSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

namespace {

bool IsGrounded(AbstractUnit* unit) {
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  return movement && movement->IsOnGround();
}

// The weapon the enemy holds when his stats let him drop it, else null.
WeaponController* DroppableWeapon(AbstractUnit* enemy) {
  auto* weapons = enemy ? enemy->gameObject().GetComponent<WeaponsManager>() : nullptr;
  UnitStatsManager* stats = enemy ? enemy->StatsManager() : nullptr;
  if (!weapons || !stats || !weapons->IsEquipped() || !stats->unitStats.CanDropWeapon) return nullptr;
  return weapons->CurrentWeapon();
}

}  // namespace

bool WebThrowSkill::IsAvailable() {
  AbstractUnit* enemy = selectedEnemy.Get();
  if (!enemy || !IsInAttackState() || !IsGrounded(Unit()) || !IsGrounded(enemy)) return false;
  const bool webbed = IsReactionRunning(enemy, ReactionType::WebDisable);
  switch (Data().ThrowTargetType) {
    case ThrowTarget::Enemy:
      return webbed;
    case ThrowTarget::Weapon:
      return DroppableWeapon(enemy) != nullptr;
    case ThrowTarget::EnvironmentItem:
      // Leaves the switch for the return below, where a webbed enemy or an armed one will do.
      break;
  }
  return webbed || DroppableWeapon(enemy) != nullptr;
}

void WebThrowSkill::OnUse() {
  SetState(UNITSTATE::ATTACK);
  throwStage = WebThrowStage::Pull;
  // Must run while _behaviour still points to the previous throw's object, since the tokens belong
  // to that object's events.
  Unsubscribe();
  AbstractUnit* enemy = selectedEnemy.Get();
  // Looked up afresh, not kept from IsAvailable. If the mode is Weapon but the enemy has nothing
  // he can drop by now, this is null and the enemy himself is thrown.
  WeaponController* weapon = Data().ThrowTargetType == ThrowTarget::Weapon ? DroppableWeapon(enemy) : nullptr;
  if (weapon) {
    if (RopeWebRenderer* held = web.Get()) held->SetTargetPoint(&weapon->transform());
    _behaviour = std::make_shared<ThrowingWeaponBehaviour>(Unit(), Data(), webDrawer.Get(), enemy, weapon);
  } else {
    _behaviour = std::make_shared<ThrowingUnitBehaviour>(Unit(), Data(), webDrawer.Get(), enemy);
  }
  _behaviour->OnUse();
  // Added after the behaviour's OnUse, so nothing raised during that call reaches these handlers.
  // They capture this, so they have to be removed when the throw ends.
  _actionToken = _behaviour->OnThrowAction.Add([this](const std::string& action) {
    if (action == RotateEndAction) RemovingWebRope(true, true);
  });
  _removeToken = _behaviour->RemoveWebAction.Add([this] { RemovingWebRope(); });
  StartSkillSequence();
}

void WebThrowSkill::Unsubscribe() {
  // _behaviour itself is kept, so LandPoint and Behaviour still answer for a finished throw.
  if (!_behaviour) return;
  _behaviour->OnThrowAction.Remove(_actionToken);
  _behaviour->RemoveWebAction.Remove(_removeToken);
  _actionToken = _removeToken = 0;
}

engine::Routine WebThrowSkill::SkillSequence() { return Throw(this); }

void WebThrowSkill::MakeHard() {
  if (RopeWebRenderer* held = web.Get()) {
    held->SetTypeRuntime(WebType::Line);
    held->IsLengthUpdated(true);
    held->SetLength(1);
  }
}

engine::Routine WebThrowSkill::Throw(WebThrowSkill* self) {
  // The coroutine holds its own shared_ptr, so the behaviour lives through the waits below even if
  // OnUse replaces _behaviour meanwhile.
  const std::shared_ptr<AbstractThrowingObjectBehaviour> behaviour = self->_behaviour;
  self->MakeHard();
  self->TurnToEnemy();
  co_await self->StartTrigger(self->Data().pullTrigger);
  for (WebThrowStage stage : {WebThrowStage::Pull, WebThrowStage::Rotate, WebThrowStage::Throw}) {
    // Tested before each stage, not during one: if the object goes in mid-spin, the Rotate stage
    // returns first, then Throw is skipped, the turn below is skipped too, and the skill
    // completes.
    if (!behaviour->ThrowingObject()) break;
    if (stage == WebThrowStage::Rotate) self->MakeHard();
    // Set before the wait, so an interruption during the stage reports that stage to
    // SkillInterrupt.
    self->throwStage = stage;
    co_await behaviour->StageBehaviour(stage);
  }
  if (engine::Transform* thrown = behaviour->ThrowingObject()) {
    if (AbstractMovement* movement = self->Unit()->Movement()) movement->StopForce();
    co_await self->TurnToSelectedObject(thrown);
  }
  self->SkillComplete();
}

void WebThrowSkill::OnSkillComplete() {
  // The behaviour is told before Unsubscribe, so a web removal it raises while finishing is still
  // heard. The rope may already have been let go on RotateEndAction; RemovingWebRope is then
  // called again.
  if (_behaviour) _behaviour->SkillComplete();
  Unsubscribe();
  RemovingWebRope();
  RemoveWebMeshDuringTime(0.1f);
  SetState(UNITSTATE::IDLE);
  if (AbstractUnit* unit = Unit())
    if (AbstractMovement* movement = unit->Movement()) movement->rootMotionDisabled = false;
}

void WebThrowSkill::OnInterrupt() {
  if (_behaviour) {
    // Told before Unsubscribe, as in OnSkillComplete. Unlike there, the unit's state is left
    // alone: this path does not set IDLE.
    _behaviour->SkillInterrupt(throwStage);
    Unsubscribe();
  }
  if (AbstractUnit* unit = Unit())
    if (AbstractMovement* movement = unit->Movement()) movement->rootMotionDisabled = false;
  RemovingWebRope();
  RemoveWebMeshDuringTime(0.1f);
}

}  // namespace game
