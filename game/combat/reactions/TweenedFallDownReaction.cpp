/*
 * Lowers an airborne unit to height 0 and then hands it to the combat hub for the ground hit.
 * Accept stores the record the visitor chooses, Start reads it to time the tween, and Land reads
 * it again, so the record has to stay in place until the landing is over. The tween's end and an
 * interruption both lead to Land.
 */
#include "game/combat/reactions/TweenedFallDownReaction.h"

#include "engine/core/Debug.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

using Steps = KnockdownReactionSteps;

void TweenedFallDownReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

float TweenedFallDownReaction::FallTime(const TweenedFallDownReactionData& data, float height) {
  // With fallHeight 4 and fallDuration 2, a unit at height 6 falls for 6 / 4 * 2 = 3. The test
  // also keeps a zero out of the division.
  if (data.fallHeight > 0) return height / data.fallHeight * data.fallDuration;
  if (!_fallHeightWarned) {
    _fallHeightWarned = true;
    engine::Debug::LogWarning("TweenFallDown: fallHeight is not above 0, every fall lasts fallDuration");
  }
  return data.fallDuration;
}

void TweenedFallDownReaction::Start() {
  TweenedFallDownReactionData* data = Data();
  AbstractUnit* unit = Unit();
  if (!data || !unit) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  AbstractMovement* movement = unit->Movement();
  // A unit without a movement component is handled like one on the floor: no tween is made.
  if (!movement || movement->IsOnFloor()) {
    Complete();
    return;
  }
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->SetTrigger(data->fallAnimation);
  const float height = unit->transform().position().y;
  engine::Tween fall = MoveY(0, FallTime(*data, height));
  fall.OnComplete([this]() {
    // The tween may end after the reaction has already left Running; the test keeps that from
    // completing it twice.
    if (Status() == SkillStatus::Running) Complete();
  });
  _fallSequence = Sequence({fall});
}

void TweenedFallDownReaction::OnInterrupt() {
  if (_fallSequence.IsActive()) _fallSequence.Kill(false);
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  // Leaving here skips all of Land, so the body and the layer of a dead unit are not touched
  // either.
  if (stats && stats->IsDead()) return;  // a dead unit starts no reaction
  Land();
}

void TweenedFallDownReaction::Land() {
  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  if (!unit) return;
  // Body and layer are settled before the hub is tested, so a unit without a hub still gets both.
  Steps::Kinematic(unit, true);
  UnitUtils::RestoreLayer(unit);
  if (!hub) return;
  TweenedFallDownReactionData* data = Data();
  if (!data || !data->groundHitDamage) {
    hub->StartReaction(ReactionType::GroundHit, nullptr);
    return;
  }
  DamageObjectPtr hit = DamageObject::Copy(data->groundHitDamage);
  hit->overridedData.reaction = ReactionType::GroundHit;
  hit->skillInvoker = SkillType::WebThrow;
  hit->inflictor = hub->LastHit.dmg ? hub->LastHit.dmg->inflictor : engine::Ref<AbstractUnit>{};
  hub->TakeHit(hit);
}

}  // namespace game
