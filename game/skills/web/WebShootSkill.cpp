/*
 * Reads the shots from content and turns animator events into flying web projectiles. OnUse
 * registers for the events before it starts the sequence; from then on Shoot times the skill by
 * its clip while AnimatorEventsListener fires the shots whose event comes in. Both work on
 * selectedEnemy, which the availability test settles beforehand. End drops the events and the
 * enemy whichever way the skill finishes, and completion alone also sets the hero to IDLE.
 */
#include "game/skills/web/WebShootSkill.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/combat/weapons/Projectile.h"
#include "game/core/HumanBodyBones.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/MeshRenderer.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// Fills one shot and reports the first bad field through the reader. The anchor is optional: when
// it is absent or null, or its bone name is empty, the shot keeps the anchor bone it was built
// with.
bool ReadShot(const engine::Json& node, SingleWebShootData& shot, engine::JsonReader& reader) {
  if (!node.is_object()) return reader.Fail("a shot object", &node);
  std::string bone;
  if (!ActiveSkillModelRegistry::ReadMember(node, "eventName", shot.eventName, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "spawnSound", shot.spawnSound, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "projectileKey", shot.projectileKey, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "projectileSpeed", shot.projectileSpeed, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "projectileRotationSpeed", shot.projectileRotationSpeed, reader) ||
      !WebSkillModel::ReadHit(node, "damage", shot.damage, reader))
    return false;
  if (const engine::Json* anchor = engine::JsonReader::Member(node, "spawnAnchor"); anchor && !anchor->is_null()) {
    auto scope = reader.EnterMember("spawnAnchor");
    if (!ActiveSkillModelRegistry::ReadMember(*anchor, "useWeapon", shot.spawnAnchor.useWeapon, reader) ||
        !ActiveSkillModelRegistry::ReadMember(*anchor, "bone", bone, reader))
      return false;
    if (!bone.empty()) {
      int index = -1;
      // The name is compared with BoneName of each value from 0 through RightFoot, so a bone that
      // comes after RightFoot in the enum is refused like a misspelt one.
      for (int i = 0; i <= static_cast<int>(HumanBodyBones::RightFoot); ++i)
        if (bone == BoneName(static_cast<HumanBodyBones>(i))) index = i;
      // Entered before the check so that a failure is reported at the bone member and not at the
      // anchor around it.
      auto boneScope = reader.EnterMember("bone");
      if (index < 0) return reader.Fail("a bone name", engine::JsonReader::Member(*anchor, "bone"));
      shot.spawnAnchor.bone = static_cast<HumanBodyBones>(index);
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<IActiveSkill> WebShootSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebShootSkill>(unit, *this);
}

// A missing or null list of shots gives a valid model that fires nothing, but a single bad shot
// rejects the whole model.
std::shared_ptr<ActiveSkillModel> WebShootSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WebShootSkillModel>();
  if (!ReadFields(node, *m, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "skillDurationScale", m->skillDurationScale, reader) ||
      !ReadTrigger(node, "shootAnimation", m->shootAnimation, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "disableDuration", m->disableDuration, reader))
    return nullptr;
  if (const engine::Json* shots = engine::JsonReader::Member(node, "shoots"); shots && !shots->is_null()) {
    auto scope = reader.EnterMember("shoots");
    if (!shots->is_array()) {
      reader.Fail("an array of shots", shots);
      return nullptr;
    }
    for (std::size_t i = 0; i < shots->size(); ++i) {
      auto item = reader.EnterIndex(i);
      SingleWebShootData shot;
      if (!ReadShot((*shots)[i], shot, reader)) return nullptr;
      m->shoots.push_back(std::move(shot));
    }
  }
  return m;
}

void WebShootSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// Fire calls this before each shot, so the early return on an existing template is the usual path.
void WebShootSkill::RegisterTemplates(engine::Engine& engine) {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(engine);
  if (registry.Has("webBall")) return;
  registry.Register("webBall", [](engine::GameObject& root) {
    root.setLayer(UnitUtils::ProjectileLayer());
    auto* body = root.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body is not moved by forces; the Projectile component's
    // movement carries it. The trigger collider reports contacts without pushing what it meets.
    body->isKinematic = true;
    body->useGravity = false;
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->radius = 0.15f;
    sphere->isTrigger = true;
    root.AddComponent<Projectile>()->hideTime = 1.5f;
    root.AddComponent<MeshRenderer>("webBall");
  });
}

// The target search has to come before the ground test, which reads the enemy it leaves in
// selectedEnemy. An enemy without a movement component counts as standing on the ground.
bool WebShootSkill::IsAvailable() {
  if (!AbstractActiveSkillBase::IsAvailable() || !TargetIsFounded()) return false;
  AbstractUnit* enemy = selectedEnemy.Get();
  AbstractMovement* movement = enemy ? enemy->Movement() : nullptr;
  return !movement || movement->IsOnGround();
}

void WebShootSkill::OnUse() {
  RegisterAnimatorEvents();
  SetState(UNITSTATE::ATTACK);
  if (AbstractMovement* movement = Unit()->Movement()) movement->StopMove();
  StartSkillSequence();
}

engine::Routine WebShootSkill::SkillSequence() { return Shoot(this); }

engine::Routine WebShootSkill::Shoot(WebShootSkill* self) {
  self->TurnToEnemy();
  co_await engine::EndOfFrame{};
  AbstractUnitAnimator* animator = self->UnitAnimator();
  const float clip = animator ? animator->SetTrigger(self->Data().shootAnimation) : 0;
  // A clip of 1.5 s at a scale of 0.8 holds the skill for 1.2 s. A shot's event must come before
  // the skill completes, that is within this time plus the turn back, because End drops the
  // events. Without an animator the length is 0 and the sequence goes straight to the turn back.
  co_await engine::Seconds(clip * self->Data().skillDurationScale);
  co_await self->TurnToCurrentDirection(self->Data().returnToNormalRotationDuration);
  self->SkillComplete();
}

void WebShootSkill::AnimatorEventsListener(const std::string& eventName) {
  for (const SingleWebShootData& shot : Data().shoots) {
    // The loop goes on after a match, so several shots may share one event and leave together.
    if (shot.eventName != eventName) continue;
    Fire(shot);
    if (!shot.spawnSound.empty())
      if (AbstractUnitAnimator* animator = UnitAnimator()) animator->PlaySFX(shot.spawnSound);
  }
}

// Everything that can refuse the shot for want of content is checked before the hit is built and a
// ball is taken. The enemy may be gone by the time the event comes; the ball is then still fired,
// straight ahead of the hero.
void WebShootSkill::Fire(const SingleWebShootData& shot) {
  AbstractUnit* unit = Unit();
  AbstractUnit* enemy = selectedEnemy.Get();
  if (!unit || !shot.damage) return;
  engine::Engine& engine = unit->gameObject().engine();
  RegisterTemplates(engine);
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Of(engine);
  if (shot.projectileKey.empty() || !templates.Has(shot.projectileKey)) {
    engine::Debug::LogError("Projectile with key " + shot.projectileKey + " not found!");
    return;
  }
  // The overrides go onto the constructed hit, not onto the damage held by the model, which later
  // shots read again.
  DamageObjectPtr hit = ConstructDamage(*shot.damage);
  hit->isPartOfWholeHit = false;
  hit->overridedData.isLast = true;
  hit->overridedData.reaction = ReactionType::WebDisable;
  Projectile* ball = Projectile::Take(shot.projectileKey);
  if (!ball) {
    engine::Debug::LogError("Projectile with key " + shot.projectileKey + " not found!");
    return;
  }
  const engine::Vector3 from = BoneOf(unit, static_cast<int>(shot.spawnAnchor.bone))->position();
  // Just the direction from the anchor to this point counts, as the speed comes from the shot.
  // With no enemy, an anchor at (2, 1, 0) and a facing of -1, the point is (1, 1, 0) and the ball
  // flies level to the left.
  engine::Vector3 to = enemy ? BoneOf(enemy, static_cast<int>(HumanBodyBones::Chest))->position()
                             : from + engine::Vector3(TargetingGeometry::Facing(unit), 0, 0);
  ProjectileMovementConfig movement;
  movement.speed = shot.projectileSpeed;
  ball->SetDamage(hit).SetMovement(std::make_shared<ForwardProjectileMovement>(movement, nullptr));
  // The aim is fixed here, at launch: the rotation is computed once from the chest's position, and
  // an enemy who moves afterwards isn't followed.
  ball->StartMovement(from, engine::Quaternion::LookRotation(to - from, engine::Vector3::up()));
}

// Shared by completion and interruption. The hero may already be gone, so his stats are touched
// only if he is there, while the events and the enemy are dropped in any case.
void WebShootSkill::End() {
  if (AbstractUnit* unit = Unit())
    if (UnitStatsManager* stats = unit->StatsManager()) stats->TakeDamageOnly(false);
  UnregisterAnimatorEvents();
  selectedEnemy = nullptr;
}

void WebShootSkill::OnSkillComplete() {
  End();
  SetState(UNITSTATE::IDLE);
}

// The state is left as it is, unlike on completion, so an interruption doesn't force IDLE over
// what the hero does next.
void WebShootSkill::OnInterrupt() { End(); }

}  // namespace game
