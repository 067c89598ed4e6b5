/*
 * Tints the unit's selected skin for the length of a poison hit. Start runs a lerp that feeds its
 * progress through Tint into SetTint, then completes. The skin is looked up at each change, so a
 * skin selected midway takes the tint from then on.
 */
#include "game/combat/reactions/PoisonHitReaction.h"

#include "game/combat/IReactionVisitor.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/MeshRenderer.h"

namespace game {

PoisonHitReaction::PoisonHitReaction(AbstractUnit* unit)
    : UnitReaction<PoisonHitReactionData>(unit, ReactionType::PoisonHit) {}

// The routine holds this reaction; it may not outlive it (the tint is left as it is).
PoisonHitReaction::~PoisonHitReaction() { UnitReactionBase::StopRoutine(); }

void PoisonHitReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

engine::Color PoisonHitReaction::Tint(const engine::Color& color, float t) {
  const engine::Color white = engine::Color::white();
  // At t 0.25 the skin is a quarter of the way to the colour, at 0.5 it has the full colour, and
  // at 1 it is halfway back; OnComplete then sets white.
  return t < 0.5f ? engine::Color::Lerp(white, color, t) : engine::Color::Lerp(color, white, t - 0.5f);
}

void PoisonHitReaction::StopRoutine() {
  // Read before the base stops the routine. Stopping a reaction that holds no routine leaves the
  // skin's colour alone.
  const bool running = _routine.IsValid();
  UnitReactionBase::StopRoutine();
  if (running) SetTint(engine::Color::white());
}

void PoisonHitReaction::Start() {
  PoisonHitReactionData* data = Data();
  if (!data) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  // Copied so that the running lerp does not depend on the record.
  const engine::Color color = data->Color;
  RunRoutine(RoutineExtension::StartLerp(
      data->Duration, [this, color](float t) { SetTint(Tint(color, t)); }, [this]() { Complete(); }));
}

void PoisonHitReaction::SetTint(const engine::Color& tint) {
  AbstractUnit* unit = Unit();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  if (MeshRenderer* skin = animator ? animator->SelectedSkin() : nullptr) skin->SetColor(ColorProperty, tint);
}

}  // namespace game
