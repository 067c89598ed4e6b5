/*
 * Reads the air yank's content and runs the skill as two coroutines: Yank on the hero, which
 * shoots the web, pulls and lets go, and Fall on the enemy, which brings him to the floor.
 * IsAvailable stores the enemy it finds in selectedEnemy, and the later steps work on that shared
 * reference. The enemy's gravity is the state to watch: Yank takes it from him while he hangs, and
 * the fall, the completion and the interruption are the places that give it back.
 */
#include "game/skills/web/WebAirYankSkill.h"

#include "engine/core/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/reactions/TweenedFallDownReactionData.h"
#include "game/core/HumanBodyBones.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitAnimatorPreset.h"
#include "game/units/UnitState.h"
#include "game/units/UnitUtility.h"

namespace game {

std::shared_ptr<IActiveSkill> WebAirYankSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebAirYankSkill>(unit, *this);
}

// Reading stops at the first field that fails; the half-filled model is then dropped and the
// result is null.
std::shared_ptr<ActiveSkillModel> WebAirYankSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WebAirYankSkillModel>();
  if (!ReadFields(node, *m, reader) || !ReadModel(node, "runningSkillCondition", m->runningSkillCondition, reader) ||
      !ReadTrigger(node, "webShootTrigger", m->webShootTrigger, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "webSpawnDuration", m->webSpawnDuration, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "webDespawnToFinalDelay", m->webDespawnToFinalDelay, reader) ||
      !ReadTrigger(node, "yankTrigger", m->yankTrigger, reader) || !ReadHit(node, "fallDamage", m->fallDamage, reader) ||
      !ReadTrigger(node, "enemyFallTrigger", m->enemyFallTrigger, reader))
    return nullptr;
  return m;
}

void WebAirYankSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

namespace {

IUnitReactionManager* ReactionsOf(AbstractUnit* unit) {
  CombatManager* hub = unit ? CombatManager::Of(unit) : nullptr;
  return hub ? hub->ReactionManager() : nullptr;
}

// Also false when the unit, its hub, its reaction manager or the reaction itself is missing, so a
// caller may pass null.
bool ReactionRuns(AbstractUnit* unit, ReactionType type) {
  IUnitReactionManager* reactions = ReactionsOf(unit);
  IUnitReaction* reaction = reactions ? reactions->GetReaction(type) : nullptr;
  return reaction && reaction->Status() == SkillStatus::Running;
}

}  // namespace

// Takes the first match in the order of EnemyAround, not the nearest. With the hero at x 5 and
// facing -1, an enemy at 7 gives dx 2 and a product of -2 and is passed over; one at 3 gives 2 and
// is kept, as is one at the hero's own x, whose product is 0.
AbstractUnit* WebAirYankSkill::FindAirborneEnemy() const {
  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  if (!unit || !hub) return nullptr;
  const float x = unit->transform().position().x;
  const float facing = TargetingGeometry::Facing(unit);
  for (AbstractUnit* enemy : hub->EnemyAround()) {
    if (!enemy) continue;
    const float dx = enemy->transform().position().x - x;
    if (dx * facing < 0) continue;  // behind the hero
    if (ReactionRuns(enemy, ReactionType::AirLaunch)) return enemy;
  }
  return nullptr;
}

// The test has a side effect: outside a running yank it rewrites selectedEnemy, with null when
// nobody is in the air, even if the condition on the running skill then fails.
bool WebAirYankSkill::IsAvailable() {
  // A running yank keeps its enemy: the launcher asks this on every use of the button.
  AbstractUnit* found = FindAirborneEnemy();
  if (Status() != SkillStatus::Running) selectedEnemy = found;
  if (!found) return false;
  CombatManager* hub = Combat();
  IActiveSkillsManager* skills = hub ? hub->ActiveSkills() : nullptr;
  const ActiveSkillModel* condition = Data().runningSkillCondition.get();
  return skills && condition && skills->GetSkillStatus(condition) == SkillStatus::Running;
}

void WebAirYankSkill::EnemyGravity(bool on) {
  if (AbstractUnit* enemy = selectedEnemy.Get())
    if (AbstractMovement* movement = enemy->Movement()) movement->Gravity(on);
}

void WebAirYankSkill::OnUse() {
  RegisterAnimatorEvents();
  SetState(UNITSTATE::ATTACK);
  UnitUtils::UseSkillLayer(selectedEnemy.Get());
  // The yank starts from a known state, gravity on; Yank takes it away afterwards if the launch is
  // still running.
  EnemyGravity(true);
  StartSkillSequence();
}

engine::Routine WebAirYankSkill::SkillSequence() { return Yank(this); }

engine::Routine WebAirYankSkill::Yank(WebAirYankSkill* self) {
  const WebAirYankSkillModel& m = self->Data();
  engine::Debug::Log(engine::Format("Start attack {0}", self->SkillClassName()));
  self->TurnToEnemy();
  if (AbstractUnit* enemy = self->selectedEnemy.Get()) {
    UnitUtils::UseSkillLayer(enemy);
    if (ReactionRuns(enemy, ReactionType::AirLaunch)) {
      // He hangs where the web catches him.
      if (IUnitReactionManager* reactions = ReactionsOf(enemy)) reactions->InterruptAll();
      // Gravity goes off last, so nothing the interrupt or the recovery does to it can undo the
      // hanging.
      enemy->RecoveryState();
      self->EnemyGravity(false);
    }
  }
  co_await self->StartTrigger(m.webShootTrigger);
  // Not awaited: the enemy's fall and the hero's yank clip run side by side.
  self->StartFall();
  AbstractUnitAnimator* animator = self->UnitAnimator();
  const float yank = animator ? animator->SetTrigger(m.yankTrigger) : 0;
  // The two waits together span the yank clip: 1.2 s with a delay of 0.3 gives 0.9 and then 0.3. A
  // clip shorter than the delay gives a first wait of 0, and the web is let go at once.
  co_await engine::Seconds(std::max(0.0f, yank - m.webDespawnToFinalDelay));
  self->RemovingWebRope(true, true);
  co_await engine::Seconds(m.webDespawnToFinalDelay);
  co_await self->TurnToCurrentDirection(m.returnToNormalRotationDuration);
  self->SkillComplete();
}

void WebAirYankSkill::StartFall() {
  AbstractUnit* enemy = selectedEnemy.Get();
  if (!enemy) return;
  // The fall runs on the enemy: it goes on when the hero's skill ends.
  enemy->StartCoroutine(Fall(enemy, Data().enemyFallTrigger, Data().fallDamage));
}

// The parameters are taken by value, so the coroutine keeps its own copies and needs nothing from
// the skill that started it. Other reactions are broken off before the knockdown state is set and
// the tweened fall starts, so that they don't compete with it.
engine::Routine WebAirYankSkill::Fall(engine::Ref<AbstractUnit> enemy, AnimatorTriggerInfo fall,
                                      DamageObjectPtr damage) {
  AbstractUnit* unit = enemy.Get();
  IUnitReactionManager* reactions = ReactionsOf(unit);
  if (!unit || !reactions) co_return;
  reactions->InterruptAll();
  if (UnitState* state = unit->State()) state->State(UNITSTATE::KNOCKDOWNGROUNDED);
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  const float duration = animator ? animator->preset.GetDuration(fall) : 0.0f;
  auto data = std::make_shared<TweenedFallDownReactionData>(fall, unit->transform().position().y, duration);
  data->groundHitDamage = damage;
  reactions->TryStart({data});
  // The enemy may be destroyed during this wait, so the reference is asked again afterwards and
  // the pointer from before is not reused.
  co_await engine::Seconds(duration);
  // Down on the floor: the gravity the web took from him is his again, however the yank ended.
  if (AbstractUnit* landed = enemy.Get())
    if (AbstractMovement* movement = landed->Movement()) movement->Gravity(true);
}

void WebAirYankSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::WEB_SPAWN) return;
  AbstractUnit* enemy = selectedEnemy.Get();
  if (!enemy) return;
  ShootWeb(BoneOf(enemy, static_cast<int>(HumanBodyBones::Chest)), Data().webSpawnDuration, WebType::Soft);
}

void WebAirYankSkill::OnSkillComplete() {
  AttackEnded();
  UnitUtils::RestoreLayer(selectedEnemy.Get());
  EnemyGravity(true);
  SetState(UNITSTATE::IDLE);
}

void WebAirYankSkill::OnInterrupt() {
  AbstractWebSkillBase::OnInterrupt();
  AbstractUnit* enemy = selectedEnemy.Get();
  // An enemy already in the tweened fall is left to it; a second StartFall would break that fall
  // off through InterruptAll and begin it again from his present height.
  if (!enemy || ReactionRuns(enemy, ReactionType::TweenFallDown)) return;
  UnitUtils::RestoreLayer(enemy);
  EnemyGravity(true);
  StartFall();
}

}  // namespace game
