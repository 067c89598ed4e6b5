/*
 * Brings an airborne unit down in the time its fall animation takes, then gives it back to normal
 * movement. Start ties the tween to the clip length, and completion and interruption share
 * Release, so gravity and root motion return on either way out; only completion adds dust and
 * sound.
 */
#include "game/combat/reactions/TweenedLandReaction.h"

#include "engine/tween/Ease.h"
#include "game/combat/IReactionVisitor.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitStatsManager.h"

namespace game {

void TweenedLandReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void TweenedLandReaction::Start() {
  TweenedLandReactionData* data = Data();
  AbstractUnit* unit = Unit();
  if (!data || !unit) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  AbstractMovement* movement = unit->Movement();
  if (!movement || movement->IsOnFloor()) {
    Complete();
    return;
  }
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  // SetTrigger both plays the fall and returns its length, which keeps the tween in step with the
  // clip. Without an animator the duration is 0.
  const float duration = animator ? animator->SetTrigger(data->fallAnimation) : 0.0f;
  engine::Tween fall = MoveY(0, duration);
  fall.SetEase(engine::Ease::InCubic).OnComplete([this]() {
    if (Status() == SkillStatus::Running) Complete();
  });
  Sequence({fall});
}

void TweenedLandReaction::Release() {
  AbstractUnit* unit = Unit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  if (!movement) return;
  // Start does not switch these off itself; this undoes what was set before the landing began.
  movement->Gravity(true);
  movement->rootMotionDisabled = false;
}

void TweenedLandReaction::OnComplete() {
  Release();
  AbstractUnit* unit = Unit();
  if (!unit) return;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->ShowDustEffectLand();
  if (UnitStatsManager* stats = unit->StatsManager())
    if (!stats->sounds.landSFX.Key.empty())
      GlobalAudioPlayer::PlaySFXAtPosition(stats->sounds.landSFX, unit->transform().position());
}

void TweenedLandReaction::OnInterrupt() { Release(); }

}  // namespace game
