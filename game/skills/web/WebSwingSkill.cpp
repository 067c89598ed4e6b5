/*
 * Swings the hero forward on a web fixed to a temporary anchor object in the air. OnUse changes
 * the body's physics and starts a routine that only times the clip, while the clip's events drive
 * the invulnerability, the hit box and the web. A contact listener can break the swing off early.
 * Completion and interruption both pass through AttackEnd, which undoes what OnUse and the events
 * changed, so anything new that is switched on for the swing must be switched off there.
 */
#include "game/skills/web/WebSwingSkill.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/AbstractLongAttack.h"
#include "game/combat/CombatManager.h"
#include "game/core/HumanBodyBones.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/skills/web/RopeWebSpawner.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitUtility.h"

namespace game {

std::shared_ptr<IActiveSkill> WebSwingSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebSwingSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WebSwingSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WebSwingSkillModel>();
  // The first field that fails ends the chain, and the half-filled model is dropped.
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *m, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "minimalDistance", m->minimalDistance, reader) ||
      !ActiveSkillModelRegistry::ReadTrigger(node, "swingTrigger", m->swingTrigger, reader) ||
      !ActiveSkillModelRegistry::ReadHit(node, "damageObject", m->damageObject, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "skillDurationScale", m->skillDurationScale, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "webConstraintOffset", m->webConstraintOffset, reader))
    return nullptr;
  return m;
}

void WebSwingSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// The contact listener captures this skill, so it must be removed before the skill goes away. The
// anchor is a scene object that would otherwise outlive it.
WebSwingSkill::~WebSwingSkill() {
  UnregisterAnimatorEvents();
  if (engine::GameObject* anchor = _target.Get()) anchor->engine().Destroy(anchor);
}

// Casts a ray from half the capsule's height, in world scale, in the facing direction. A height of
// 2 at scale 1.5 lifts the start by 1.5; a radius of 0.4 makes the ray 2.1 long.
bool WebSwingSkill::WallAhead() const {
  AbstractUnit* unit = Unit();
  if (!unit) return false;
  engine::CapsuleCollider* capsule = unit->Capsule();
  const float halfHeight = capsule ? capsule->height * 0.5f * unit->transform().lossyScale().y : 0.0f;
  const engine::Vector3 from = unit->transform().position() + engine::Vector3(0, halfHeight, 0);
  const engine::Vector3 along(TargetingGeometry::Facing(unit), 0, 0);
  const int walls = (1 << UnitUtility::AreaLayer()) | (1 << UnitUtility::StageLayer());
  if (UnitUtility::AreaLayer() < 0 || UnitUtility::StageLayer() < 0) return false;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(from, along, unit->CapsuleScaledRadius() + WallReach, walls))
    if (hit.collider) return true;
  return false;
}

// The ray is cast last, only when the cheaper tests have passed. An enemy at exactly
// minimalDistance still allows the swing.
bool WebSwingSkill::IsAvailable() {
  if (!AbstractActiveSkill::IsAvailable()) return false;
  CombatManager* hub = Combat();
  if (!hub || hub->MinDistanceToTarget() < Data().minimalDistance) return false;
  return !WallAhead();
}

void WebSwingSkill::RegisterAnimatorEvents() {
  AbstractActiveSkill::RegisterAnimatorEvents();
  AbstractUnit* unit = Unit();
  if (!unit || _contactToken) return;
  // The token doubles as the guard against subscribing twice, which would leave a listener that
  // could no longer be removed.
  _contactToken = unit->TriggerInvoked.Add([this](engine::GameObject* other) { OnContact(other); });
}

void WebSwingSkill::UnregisterAnimatorEvents() {
  AbstractActiveSkill::UnregisterAnimatorEvents();
  if (AbstractUnit* unit = Unit(); unit && _contactToken) unit->TriggerInvoked.Remove(_contactToken);
  // Reset even when the unit is gone, so a second call, as from the destructor after AttackEnd,
  // does nothing more here.
  _contactToken = 0;
}

void WebSwingSkill::OnUse() {
  RegisterAnimatorEvents();
  SetState(UNITSTATE::ATTACK);
  if (AbstractUnit* unit = Unit()) {
    // As a trigger the capsule passes through bodies instead of being stopped, and contacts arrive
    // through TriggerInvoked. AttackEnd restores both this and gravity.
    if (engine::CapsuleCollider* capsule = unit->Capsule()) capsule->isTrigger = true;
    if (AbstractMovement* movement = unit->Movement()) movement->Gravity(false);
  }
  StopRoutine();
  StartSkillSequence();
}

engine::Routine WebSwingSkill::SkillSequence() { return Swing(this); }

engine::Routine WebSwingSkill::Swing(WebSwingSkill* self) {
  AbstractUnitAnimator* animator = self->UnitAnimator();
  const float swing = animator ? animator->SetTrigger(self->Data().swingTrigger) : 0;
  // A 2 s clip with scale 0.75 completes the swing after 1.5 s, so events placed later in the clip
  // come after the listener is removed.
  co_await engine::Seconds(swing * self->Data().skillDurationScale);
  self->SkillComplete();
}

void WebSwingSkill::AnimatorEventsListener(const std::string& eventName) {
  CombatManager* hub = Combat();
  if (eventName == AnimatorEventsConfig::START_JUMP) {
    MadeInvulnerable();
  } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_START) {
    if (hub && hub->LongAttack() && Data().damageObject) {
      DamageObjectPtr hit = ConstructDamage(*Data().damageObject);
      // Set on the constructed hit before the check starts, so the hit box works with it from its
      // first contact.
      hit->overridedData.isLast = true;
      hub->LongAttack()->StartCheckHit(hit);
    }
  } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_END) {
    if (hub && hub->LongAttack()) hub->LongAttack()->StopCheckHit();
  } else if (eventName == AnimatorEventsConfig::WEB_SPAWN) {
    // Invulnerability ends as the web appears. AttackEnd ends it too, for a swing broken off
    // before this event.
    MadeNonInvulnerable();
    SpawnWeb();
  } else if (eventName == AnimatorEventsConfig::WEB_DESPAWN) {
    ReleaseWeb(false);
  }
}

void WebSwingSkill::SpawnWeb() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  // An earlier web and anchor are removed first, so a repeated event cannot leave a second pair
  // behind.
  ReleaseWeb(false);
  if (engine::GameObject* old = _target.Get()) old->engine().Destroy(old);
  engine::GameObject* anchor = unit->gameObject().engine().CreateGameObject("WebSwingAnchor");
  const engine::Vector2 offset = Data().webConstraintOffset;
  // The x offset follows the facing: a hero at (10, 0) with facing -1 and offset (3, 5) gets his
  // anchor at (7, 5).
  anchor->transform().setPosition(unit->transform().position() +
                                  engine::Vector3(offset.x * TargetingGeometry::Facing(unit), offset.y, 0));
  _target = anchor;
  // The unit's own transform stands in when there is no animator or no hand bone.
  engine::Transform* hand = &unit->transform();
  if (AbstractUnitAnimator* animator = unit->UnitAnimator())
    if (engine::Transform* bone = animator->GetBone(HumanBodyBones::RightHand)) hand = bone;
  _web = RopeWebSpawner::Ensure().Shoot(hand, &anchor->transform(), 0, WebType::Soft);
  // The swing's web keeps the length it was shot with.
  if (RopeWebRenderer* web = _web.Get()) web->IsLengthUpdated(false);
}

// The reference is dropped after the despawn, so only the first of several calls in a row takes
// effect.
void WebSwingSkill::ReleaseWeb(bool detachTarget) {
  if (RopeWebRenderer* web = _web.Get()) web->Despawn(true, detachTarget);
  _web = nullptr;
}

// Only solid stage colliders count; enemies and trigger zones are passed through. The Running test
// ignores contacts outside a swing. The state is set after Interrupt because the interruption path
// chooses none itself.
void WebSwingSkill::OnContact(engine::GameObject* other) {
  if (!other || Status() != SkillStatus::Running || other->layer() != UnitUtility::StageLayer()) return;
  engine::Collider* collider = other->GetComponent<engine::Collider>();
  if (!collider || collider->isTrigger) return;
  Interrupt();
  SetState(UNITSTATE::IDLE);
  if (AbstractUnitAnimator* animator = UnitAnimator()) animator->InterruptToIdle();
}

void WebSwingSkill::AttackEnd() {
  ReleaseWeb(true);
  MadeNonInvulnerable();
  if (AbstractUnit* unit = Unit()) {
    if (engine::CapsuleCollider* capsule = unit->Capsule()) capsule->isTrigger = false;
    if (AbstractMovement* movement = unit->Movement()) movement->Gravity(true);
  }
  UnregisterAnimatorEvents();
  // A swing broken off between the hit events never gets the closing one, so the hit box is closed
  // here.
  if (CombatManager* hub = Combat(); hub && hub->LongAttack()) hub->LongAttack()->StopCheckHit();
  // The anchor only served the web, which is gone now.
  if (engine::GameObject* anchor = _target.Get()) anchor->engine().Destroy(anchor);
  _target = nullptr;
}

// Releasing with false first decides how the web goes: the reference is then empty, so AttackEnd's
// release with true does nothing. Swapping the two calls would detach the anchor end as well, as
// an interruption does.
void WebSwingSkill::OnSkillComplete() {
  ReleaseWeb(false);
  AttackEnd();
  SetState(UNITSTATE::IDLE);
}

// Leaves the unit's state to whoever interrupts; OnContact, for one, sets IDLE itself.
void WebSwingSkill::OnInterrupt() { AttackEnd(); }

}  // namespace game
