#include "game/combat/reactions/StandUpReaction.h"

#include "engine/core/Engine.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"

namespace game {

using Steps = KnockdownReactionSteps;

namespace {

// The variant the stand-up plays: a negative index draws from the preset's default list the
// way the animator does, so the wait matches the clip that plays.
int StandUpVariant(AbstractUnitAnimator& animator, int index) {
  if (index >= 0) return index;
  const std::vector<int>& defaults = animator.preset.defaultStandUp;
  if (defaults.empty()) return 0;
  engine::Engine* engine = engine::Engine::Current();
  const int pick = engine ? engine->Random().Pick(static_cast<int>(defaults.size())) : 0;
  return defaults[static_cast<std::size_t>(pick)];
}

}  // namespace

StandUpReaction::~StandUpReaction() { StopRoutine(); }

void StandUpReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void StandUpReaction::Start() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  if (Steps::IsDown(unit)) {
    const SkillStatus before = Status();
    unit->Death();
    // A death that ends every reaction (the hero's) has already ended this one.
    if (Status() == before) Complete();
    return;
  }
  StandUpReactionData* data = Data();
  const int index = data ? data->standUpIndex : 0;
  Steps::SetState(unit, UNITSTATE::STANDUP);
  float duration = 0;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) {
    const int variant = StandUpVariant(*animator, index);
    animator->StandUp(variant);
    duration = animator->preset.GetDuration(AbstractUnitAnimator::standUpTrigger, variant);
  }
  RunRoutine(CompleteAfter(this, duration));
}

engine::Routine StandUpReaction::CompleteAfter(StandUpReaction* self, float seconds) {
  co_await engine::Seconds(seconds);
  self->Complete();
}

void StandUpReaction::Finish() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  Steps::IdleUnlessDead(unit);
  unit->RecoveryState();
  StopRoutine();
}

}  // namespace game
