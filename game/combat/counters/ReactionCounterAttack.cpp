#include "game/combat/counters/ReactionCounterAttack.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"

namespace game {

ReactionCounterAttack::ReactionCounterAttack(CounterAttackModelPtr model, AbstractUnit* unit, ReactionType reaction)
    : AbstractCounterAttack(std::move(model), unit), _reaction(reaction) {}

// The manager may already be gone (it dies with the hub): the flag retires the subscription.
ReactionCounterAttack::~ReactionCounterAttack() { *_alive = false; }

void ReactionCounterAttack::Listen() {
  CombatManager* hub = Hub();
  IUnitReactionManager* manager = hub ? hub->ReactionManager() : nullptr;
  if (manager == _listened) return;
  StopListening();
  if (!manager) return;
  _listened = manager;
  _token = manager->ReactionSwitchState().Add(
      [this](ReactionType type, SkillStatus status) { OnReactionState(type, status); }, _alive);
}

void ReactionCounterAttack::StopListening() {
  CombatManager* hub = Hub();
  // Only a manager the hub still holds can be spoken to; a replaced one is gone.
  if (_listened && hub && hub->ReactionManager() == _listened) _listened->ReactionSwitchState().Remove(_token);
  _listened = nullptr;
  _token = 0;
}

void ReactionCounterAttack::OnReactionState(ReactionType type, SkillStatus status) {
  if (type == _reaction && (status == SkillStatus::Success || status == SkillStatus::Failed)) OnBlockComplete();
}

void ReactionCounterAttack::OnBlock(SkillType) {
  CombatManager* hub = Hub();
  if (!hub) {
    OnBlockComplete();
    return;
  }
  Listen();
  if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  if (hub->LastHit.dmg) ApplyVariant(*hub->LastHit.dmg);
  hub->StartReaction(_reaction, hub->LastHit.dmg);
  // A reaction that could not start (no manager) leaves nothing to wait for.
  IUnitReactionManager* reactions = hub->ReactionManager();
  IUnitReaction* reaction = reactions ? reactions->GetReaction(_reaction) : nullptr;
  if (!reaction || reaction->Status() != SkillStatus::Running) OnBlockComplete();
}

void CounterAttackEvade::ApplyVariant(DamageObject& lastHit) const {
  if (Model().actions.evadeAnimation >= 0) lastHit.effects.evasionIndex = Model().actions.evadeAnimation;
}

void CounterAttackDefence::ApplyVariant(DamageObject& lastHit) const {
  if (Model().actions.defenceAnimation >= 0) lastHit.effects.defenceIndex = Model().actions.defenceAnimation;
}

}  // namespace game
