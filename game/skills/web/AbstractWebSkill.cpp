/*
 * Keeps the enemy a web skill works on and the rope that holds it, and shows or hides the web
 * covering that enemy's body. The enemy comes from a launcher or from a search ahead and then
 * behind, and a running skill keeps the one it has. The covering fades in a coroutine on the
 * shared rope spawner, and the instant changes stop that coroutine before they touch the mesh.
 * Ending an attack releases the rope and starts the fade; an interrupt then cuts the fade short.
 */
#include "game/skills/web/AbstractWebSkill.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/core/HumanBodyBones.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/skills/targeting/WebTargetFinder.h"
#include "game/skills/web/RopeWebSpawner.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AvatarMeshElement.h"
#include "game/units/MeshRenderer.h"

namespace game {

// Both references are stored before UseHandedOver, so the skill it starts already finds its enemy
// and its web.
void AbstractWebSkillBase::Use(AbstractUnit* targetUnit, engine::Ref<RopeWebRenderer> webRope) {
  selectedEnemy = targetUnit;
  web = std::move(webRope);
  UseHandedOver();
}

void AbstractWebSkillBase::SetTarget(AbstractUnit* targetUnit) {
  if (Status() == SkillStatus::Running) return;  // a running skill keeps its enemy
  selectedEnemy = targetUnit;
}

// An enemy without a combat hub or a reaction manager counts as grounded, since there is no
// reaction to ask about.
bool AbstractWebSkillBase::NotEnemyInAir() const {
  AbstractUnit* enemy = selectedEnemy.Get();
  if (!enemy) return false;
  CombatManager* hub = CombatManager::Of(enemy);
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  if (!reactions) return true;
  for (ReactionType type : {ReactionType::GroundHit, ReactionType::AirLaunch})
    if (IUnitReaction* r = reactions->GetReaction(type); r && r->Status() == SkillStatus::Running) return false;
  return true;
}

engine::Vector2 AbstractWebSkillBase::StageRange() const {
  constexpr float far = std::numeric_limits<float>::max();
  AbstractUnit* unit = Unit();
  IGameBordersService* borders = unit ? unit->GameBordersService() : nullptr;
  return borders ? borders->HorizontalAxis() : engine::Vector2{-far, far};
}

bool AbstractWebSkillBase::TargetIsFounded() {
  AbstractUnit* unit = Unit();
  const engine::Vector2 range = UsageRange();
  AbstractUnit* found = WebTargetFinder::FindTarget(unit, range, StageRange());
  // The search behind runs only when the first one returns nobody: a usage range of (1, 5) is
  // retried as (-1, -5).
  if (!found) found = WebTargetFinder::FindTarget(unit, {-range.x, -range.y}, StageRange());
  // A running skill answers without letting go of its enemy.
  if (Status() != SkillStatus::Running) selectedEnemy = found;
  return found && TargetingGeometry::IsAlive(found);
}

void AbstractWebSkillBase::TurnToEnemy() {
  AbstractUnit* unit = Unit();
  AbstractUnit* enemy = selectedEnemy.Get();
  if (!unit || !enemy) return;
  TurnToTarget(&enemy->transform());
  if (AbstractMovement* movement = unit->Movement())
    movement->SetDirection(enemy->transform().position().x > unit->transform().position().x ? DIRECTION::Left
                                                                                            : DIRECTION::Right);
}

// The reference is dropped right after Despawn because the rope fades and destroys itself from
// there; the skill no longer steers it.
void AbstractWebSkillBase::RemovingWebRope(bool detachSpawn, bool detachTarget) {
  if (RopeWebRenderer* held = web.Get()) held->Despawn(detachSpawn, detachTarget);
  web = nullptr;
}

engine::Transform* AbstractWebSkillBase::BoneOf(AbstractUnit* unit, int bone) {
  if (!unit) return nullptr;
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  engine::Transform* found = animator ? animator->GetBone(static_cast<HumanBodyBones>(bone)) : nullptr;
  return found ? found : &unit->transform();
}

void AbstractWebSkillBase::ShootWeb(engine::Transform* target, float duration, WebType type) {
  // The old rope goes even when target is null, so afterwards the skill holds either the new web
  // or none.
  RemovingWebRope();
  if (!target) return;
  web = RopeWebSpawner::Ensure().Shoot(BoneOf(Unit(), static_cast<int>(HumanBodyBones::RightHand)), target, duration,
                                       type);
}

void AbstractWebSkillBase::SetWebMeshOpacity(AbstractUnit* enemy, float opacity, bool show) {
  AbstractUnitAnimator* animator = enemy ? enemy->UnitAnimator() : nullptr;
  if (!animator) return;
  if (AvatarElementContainer* element = animator->GetElementContainer(AvatarMeshElement::Web))
    if (MeshRenderer* mesh = element->Mat()) mesh->SetFloat(OpacityName, opacity);
  animator->SetElementState(AvatarMeshElement::Web, show);
}

void AbstractWebSkillBase::StopFade() {
  if (RopeWebSpawner* spawner = RopeWebSpawner::Instance(); spawner && _webHideRoutine.IsValid())
    spawner->StopCoroutine(_webHideRoutine);
  _webHideRoutine = {};
}

void AbstractWebSkillBase::AddWebMeshInstantly() {
  StopFade();
  SetWebMeshOpacity(selectedEnemy.Get(), 1, true);
}

void AbstractWebSkillBase::RemoveWebMeshInstantly() {
  // The fade must stop first: its next step would set a partial opacity and show the mesh again.
  StopFade();
  SetWebMeshOpacity(selectedEnemy.Get(), 0, false);
}

void AbstractWebSkillBase::RemoveWebMeshDuringTime(float duration) {
  RopeWebSpawner& spawner = RopeWebSpawner::Ensure();
  // While a fade runs, a further call is ignored and its duration has no effect.
  if (_webHideRoutine.IsValid() && spawner.IsRoutineRunning(_webHideRoutine)) return;
  _webHideRoutine = spawner.StartCoroutine(FadeWeb(selectedEnemy, duration));
}

// Static, with its own Ref to the enemy, so a later change of selectedEnemy cannot redirect it.
// With duration 0.1 and elapsed 0.025 the opacity is 0.75; a duration of 0 skips the loop, so
// nothing is divided by zero and the web is hidden at once.
engine::Routine AbstractWebSkillBase::FadeWeb(engine::Ref<AbstractUnit> enemy, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    if (!enemy) co_return;
    SetWebMeshOpacity(enemy.Get(), 1 - elapsed / duration, true);
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  SetWebMeshOpacity(enemy.Get(), 0, false);
}

void AbstractWebSkillBase::AttackEnded() {
  RemovingWebRope();
  UnregisterAnimatorEvents();
  RemoveWebMeshDuringTime(0.1f);
}

void AbstractWebSkillBase::OnInterrupt() {
  AttackEnded();
  RemoveWebMeshInstantly();
}

}  // namespace game
