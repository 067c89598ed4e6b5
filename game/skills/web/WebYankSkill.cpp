/*
 * Pulls an enemy to the hero's front and stuns him there. OnUse starts the Yank coroutine, which
 * waits for YankEnemyRoutine, turns the hero back and passes on to the next skill or to IDLE.
 * YankEnemyRoutine times everything by the length of the pull clip: the enemy's reaction, the
 * tweens on his transform, the early success and the stun. The moveEnemySequence handle marks a
 * pull under way, and OnInterrupt uses it to decide whether the enemy is still owed his stun.
 */
#include "game/skills/web/WebYankSkill.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/combat/reactions/YankReactionData.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"

namespace game {

std::shared_ptr<IActiveSkill> WebYankSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebYankSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WebYankSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WebYankSkillModel>();
  if (!ReadFields(node, *m, reader) || !ReadTrigger(node, "yankBeginTrigger", m->yankBeginTrigger, reader) ||
      !ReadTrigger(node, "yankTrigger", m->yankTrigger, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "yankCurve", m->yankCurve, reader) ||
      !ReadTrigger(node, "enemyYankReactionTrigger", m->enemyYankReactionTrigger, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "yankAnimationTimeScale", m->yankAnimationTimeScale, reader) ||
      !ReadHit(node, "yankStun", m->yankStun, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "enemyStunDuration", m->enemyStunDuration, reader))
    return nullptr;
  return m;
}

void WebYankSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

bool WebYankSkill::IsAvailable() {
  AbstractUnit* unit = Unit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  // A missing unit or movement makes the skill unavailable. The enemy is tested only for being in
  // the air.
  return movement && IsInAttackState() && movement->IsOnGround() && NotEnemyInAir();
}

void WebYankSkill::OnUse() {
  SetState(UNITSTATE::ATTACK);
  StartSkillSequence();
}

engine::Routine WebYankSkill::SkillSequence() { return Yank(this); }

engine::Routine WebYankSkill::Yank(WebYankSkill* self) {
  co_await YankEnemyRoutine(self);
  co_await self->TurnToCurrentDirection(self->Data().returnToNormalRotationDuration);
  // IDLE is set only when no skill takes over; setting it after a hand-over would overwrite the
  // state that skill chose in its own OnUse.
  if (!self->TryStartNextSkill()) self->SetState(UNITSTATE::IDLE);
  self->SkillComplete();
}

engine::Routine WebYankSkill::YankEnemyRoutine(WebYankSkill* self) {
  const WebYankSkillModel& m = self->Data();
  co_await self->StartTrigger(m.yankBeginTrigger);
  AbstractUnit* unit = self->Unit();
  AbstractUnitAnimator* animator = self->UnitAnimator();
  // Without an animator the length is 0, so the tweens and both waits below last no time and the
  // stun follows at once.
  const float yankTime = animator ? animator->SetTrigger(m.yankTrigger) : 0;
  self->StartYankReaction();
  if (AbstractUnit* enemy = self->selectedEnemy.Get(); enemy && unit) {
    // The two capsules end up just touching. With the hero at x = 10, radii 0.5 and 0.4 and a
    // facing of -1, the enemy is drawn to x = 9.1, at the hero's y and z. The point is worked out
    // once, so it does not follow a hero who moves during the pull.
    const engine::Vector3 destination =
        unit->transform().position() + engine::Vector3(1, 0, 0) *
                                           (unit->CapsuleScaledRadius() + enemy->CapsuleScaledRadius()) *
                                           TargetingGeometry::Facing(unit);
    engine::Transform& body = enemy->transform();
    self->moveEnemySequence = engine::Sequence::Create();
    self->moveEnemySequence.Join(engine::Tweens::MoveX(body, destination.x, yankTime).SetEase(m.yankCurve))
        .Join(engine::Tweens::MoveZ(body, destination.z, yankTime))
        .Join(engine::Tweens::MoveY(body, destination.y, yankTime))
        .SetLink(&enemy->gameObject());
  }
  // The two waits add up to yankTime, which needs a scale from 0 to 1. A 2 second clip at 0.9 lets
  // the web go after 1.8 seconds and stuns 0.2 seconds later.
  co_await engine::Seconds(yankTime * m.yankAnimationTimeScale);
  // The yank has done its part: the task manager may move on while the stun follows.
  self->SetStatusEarly(SkillStatus::Success);
  self->RemovingWebRope(true, true);
  co_await engine::Seconds(yankTime * (1 - m.yankAnimationTimeScale));
  // Cleared before the stun, so an interruption during the turn that follows in Yank finds no pull
  // and does not stun the enemy twice.
  self->moveEnemySequence = {};
  self->EnemyStun();
}

void WebYankSkill::StartYankReaction() {
  AbstractUnit* enemy = selectedEnemy.Get();
  CombatManager* hub = enemy ? CombatManager::Of(enemy) : nullptr;
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  IUnitReaction* yank = reactions ? reactions->GetReaction(ReactionType::Yank) : nullptr;
  if (!yank) return;  // pulled and stunned all the same
  if (yank->Status() == SkillStatus::Running) yank->Interrupt();
  auto data = std::make_shared<YankReactionData>(Data().enemyYankReactionTrigger);
  data->exitToIdle = false;
  enemy->RecoveryState();
  // Has to come before Begin, or it would stop the yank reaction just started.
  reactions->InterruptAll();
  yank->Begin(data);
}

void WebYankSkill::EnemyStun() {
  AbstractUnit* enemy = selectedEnemy.Get();
  CombatManager* hub = enemy ? CombatManager::Of(enemy) : nullptr;
  if (!hub) return;
  // Ends the yank reaction before the stun is sent. This happens even when the hero has no damage
  // sender or the model no yankStun; the enemy is then freed without being stunned.
  if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  CombatManager* own = Combat();
  if (!own || !own->DamageSender() || !Data().yankStun) return;
  DamageObjectPtr stun = ConstructDamage(*Data().yankStun);
  stun->isPartOfWholeHit = false;
  stun->overridedData.isLast = true;
  stun->overridedData.reaction = ReactionType::Stun;
  stun->overridedData.duration = Data().enemyStunDuration;
  own->DamageSender()->SendDamage(*stun, {enemy});
}

void WebYankSkill::OnInterrupt() {
  RemovingWebRope();
  // False during the wind-up, when no sequence exists yet, and after the pull has ended. The
  // tweens are killed first, so they no longer move the enemy once he is stunned.
  if (moveEnemySequence.IsValid() && moveEnemySequence.IsActive()) {
    moveEnemySequence.Kill();
    moveEnemySequence = {};
    EnemyStun();
  }
}

}  // namespace game
