/*
 * Answers a hit by running a changed copy of it one frame later. OnBlock copies the hub's last hit
 * and starts Replay there; Replay lets the subclass shape the copy, sends it through the chain
 * step the subclass names, and then ends the counter. The subclasses differ in what they change,
 * where they enter the chain and what they do afterwards.
 */
#include "game/combat/counters/ReplayCounterAttack.h"

#include "game/combat/CombatManager.h"
#include "game/combat/DamageArguments.h"
#include "game/combat/DamageHandlers.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/units/AbstractUnit.h"

namespace game {

// The replay routine holds this counter; it may not outlive it.
ReplayCounterAttack::~ReplayCounterAttack() {
  if (CombatManager* hub = Hub(); hub && _replay.IsValid()) hub->StopCoroutine(_replay);
}

void ReplayCounterAttack::OnBlock(SkillType) {
  CombatManager* hub = Hub();
  // With no hit to copy there is nothing to replay, so the counter ends here and does not stay
  // active.
  if (!hub || !hub->LastHit.dmg) {
    OnBlockComplete();
    return;
  }
  // A replay still waiting for its frame is dropped, so one counter has at most one pending.
  if (_replay.IsValid()) hub->StopCoroutine(_replay);
  _replay = hub->StartCoroutine(Replay(this, DamageObject::Copy(hub->LastHit.dmg)));
}

engine::Routine ReplayCounterAttack::Replay(ReplayCounterAttack* self, DamageObjectPtr hit) {
  co_await engine::NextFrame();
  // The wait is over, so the handle is cleared first: nothing called from here on can then stop
  // this routine through it while it is running.
  self->_replay = {};
  self->Prepare(*hit);
  // Set after Prepare, so the model's limit holds whatever the subclass wrote.
  hit->priority = self->Model().attackBreakPriorityLimit;
  if (IDamageHandler* step = self->Step()) {
    DamageHandledArguments args;
    args.logging = DamageLogging();
    self->Arguments(args);
    step->HandleDamage(hit, &args);
  } else if (AbstractUnit* unit = self->Unit()) {
    unit->TakeHit(hit);
  }
  self->AfterReplay();
  self->OnBlockComplete();
}

namespace {
template <class T>
IDamageHandler* ChainStep(CombatManager* hub) {
  // Null when the hub, its handler, the chain or the step is absent; Replay then falls back to
  // TakeHit.
  UnitDamageHandler* handler = hub ? hub->DamageHandler() : nullptr;
  return handler && handler->Chain() ? handler->Chain()->template Get<T>() : nullptr;
}
}  // namespace

void CounterAttackTakeHit::Prepare(DamageObject& hit) const {
  hit.overridedData.reaction = ReactionType::Default;
  hit.skillInvoker = SkillType::Unexpected;
}

IDamageHandler* CounterAttackTakeHit::Step() const { return ChainStep<StoreHitDataHandler>(Hub()); }

void CounterAttackTakeHit::Arguments(DamageHandledArguments& args) const {
  args.interruptAttack = false;
  args.Append("Counter attack start handler shain\n");
}

void CounterAttackWebDisable::Prepare(DamageObject& hit) const { hit.overridedData.duration = 0; }

IDamageHandler* CounterAttackWebDisable::Step() const { return ChainStep<EvadeDamageHandler>(Hub()); }

void CounterAttackWebDisable::Arguments(DamageHandledArguments& args) const {
  args.interruptAttack = true;
  args.Append("Counter attack start handler chain\n");
}

// Runs once the hit has been handled, so a web reaction set off by the replay is hidden too.
void CounterAttackWebDisable::AfterReplay() {
  CombatManager* hub = Hub();
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  if (IUnitReaction* web = reactions ? reactions->GetReaction(ReactionType::WebDisable) : nullptr) web->HideProcess();
}

}  // namespace game
