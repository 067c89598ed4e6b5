/*
 * Lifts a unit off the ground for an air combo and hands it over to the fall. PreStart clears
 * whatever the unit was doing, Start runs the animation, the rise and a timer of the same length,
 * and the timer completes the reaction. Completion and interruption both go through Release, but
 * completion alone starts the fall.
 */
#include "game/combat/reactions/AirLaunchReaction.h"

#include <vector>

#include "engine/tween/Tweens.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitUtility.h"

namespace game {

// The timer's callback captures this, so the routine must not outlive the reaction.
AirLaunchReaction::~AirLaunchReaction() { StopRoutine(); }

void AirLaunchReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  // The visitor supplies the record for this hit; without one, Start fails the reaction.
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void AirLaunchReaction::PreStart() {
  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  if (!unit || !hub) return;
  if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  KnockdownReactionSteps::InterruptActiveSkills(unit);
  hub->StopAllCoroutines();
  unit->ResetState();
}

void AirLaunchReaction::Start() {
  AirLaunchReactionData* data = Data();
  AbstractUnit* unit = Unit();
  if (!data || !unit) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  MadeInvulnerable();
  UnitUtils::UseSkillLayer(unit);
  AbstractMovement* movement = unit->Movement();
  CombatManager* hub = Combat();
  if (movement && hub && hub->LastHit.dmg) {
    const int direction = static_cast<int>(hub->LastHit.dmg->overridedData.direction);
    // The unit turns towards where the hit came from: a direction of 1 becomes -1.
    movement->Direction(static_cast<DIRECTION>(-direction));  // 0 keeps the facing
  }
  if (UnitState* state = unit->State()) state->State(UNITSTATE::HIT);
  if (movement) {
    movement->Gravity(false);
    movement->rootMotionDisabled = false;
    movement->StopMove();
  }
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  // Without an animator the duration is 0, for the rise and the timer alike.
  const float duration = animator ? animator->SetTrigger(data->hitInfo) : 0.0f;
  // The rise is relative: the height gained is added to where the unit starts.
  engine::Tween rise = MoveY(data->heightCurveData.valueScaler, duration);
  // With a valueScaler of 3, a unit starting at height 1 ends at 4.
  rise.SetRelative().SetEase(data->heightCurveData.curve);
  Sequence({rise});
  RunRoutine(RoutineExtension::WaitAndStart(duration, [this]() {
    KillSequences(true);  // the rise ends at its full height, whatever the frame order
    Complete();
  }));
}

void AirLaunchReaction::Release() {
  // Done before the unit check, so invulnerability is taken back even when the unit is gone.
  MadeNonInvulnerable();
  AbstractUnit* unit = Unit();
  if (!unit) return;
  if (AbstractMovement* movement = unit->Movement()) movement->Gravity(true);
  UnitUtils::RestoreLayer(unit);
}

void AirLaunchReaction::OnComplete() {
  // Release comes first, so the fall starts with gravity and layer restored and its own settings
  // are not overwritten by this cleanup.
  Release();
  if (CombatManager* hub = Combat()) hub->StartReaction(ReactionType::TweenFallDown, nullptr);
}

void AirLaunchReaction::OnInterrupt() {
  // The body is moved to the model while gravity is still off; Release turns it back on
  // afterwards.
  if (AbstractUnit* unit = Unit()) unit->MoveBodyToAnimator();
  Release();
}

}  // namespace game
