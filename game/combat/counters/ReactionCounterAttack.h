#pragma once
// A counter that answers the hit with one of the unit's reactions (the dodge or the block) on
// its last hit, and ends when that reaction succeeds or fails. The variant it names (0 or
// more) is written into the last hit first. It listens to the reaction manager of the unit's
// combat hub, following it when the hub builds a new one.

#include <memory>

#include "engine/core/Event.h"
#include "game/combat/DamageObject.h"
#include "game/combat/counters/AbstractCounterAttack.h"

namespace game {

class IUnitReactionManager;

class ReactionCounterAttack : public AbstractCounterAttack {
 public:
  ReactionCounterAttack(CounterAttackModelPtr model, AbstractUnit* unit, ReactionType reaction);
  ~ReactionCounterAttack() override;

  void Init() override { Listen(); }
  void Remove() override { StopListening(); }

 protected:
  void OnBlock(SkillType type) override;
  // Writes the counter's variant into the hit it answers.
  virtual void ApplyVariant(DamageObject& lastHit) const = 0;

 private:
  void Listen();
  void StopListening();
  void OnReactionState(ReactionType type, SkillStatus status);

  ReactionType _reaction;
  IUnitReactionManager* _listened = nullptr;
  engine::EventToken _token = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // our subscription's owner flag
};

class CounterAttackEvade : public ReactionCounterAttack {
 public:
  CounterAttackEvade(CounterAttackModelPtr model, AbstractUnit* unit)
      : ReactionCounterAttack(std::move(model), unit, ReactionType::Evade) {}

 protected:
  void ApplyVariant(DamageObject& lastHit) const override;
};

class CounterAttackDefence : public ReactionCounterAttack {
 public:
  CounterAttackDefence(CounterAttackModelPtr model, AbstractUnit* unit)
      : ReactionCounterAttack(std::move(model), unit, ReactionType::Defence) {}

 protected:
  void ApplyVariant(DamageObject& lastHit) const override;
};

}  // namespace game
