#pragma once
// A counter that lets the hit through a frame later, its own way: at Block it keeps a copy of
// the hit it answers (the combat hub's last hit, stored by the chain before this step), so a
// newer hit landing in between is neither taken twice nor put in its place. One frame later
// (on the combat hub) the copy, with the counter's priority, runs from a step of the unit's
// handler chain (or through the unit's TakeHit when the chain lacks that step); then the
// counter ends.
//
// - CounterAttackTakeHit: forced reaction Default, invoker Unexpected, from "Store attack
//   data" (interruptAttack false; log "Counter attack start handler shain"). The counter is
//   still active then, so the hit takes health and shows its effects without a reaction.
// - CounterAttackWebDisable: no disable time, from "Try evade damage" (interruptAttack true;
//   log "Counter attack start handler chain"); then the web-disable reaction is hidden
//   (status Inactive).

#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/combat/DamageObject.h"
#include "game/combat/counters/AbstractCounterAttack.h"

namespace game {

class IDamageHandler;
struct DamageHandledArguments;

class ReplayCounterAttack : public AbstractCounterAttack {
 public:
  using AbstractCounterAttack::AbstractCounterAttack;
  ~ReplayCounterAttack() override;

 protected:
  void OnBlock(SkillType type) override;
  // Shapes the copy before it runs.
  virtual void Prepare(DamageObject& hit) const = 0;
  // The step it runs from (null: the unit's TakeHit) and the arguments it starts with.
  virtual IDamageHandler* Step() const = 0;
  virtual void Arguments(DamageHandledArguments& args) const = 0;
  virtual void AfterReplay() {}

 private:
  static engine::Routine Replay(ReplayCounterAttack* self, DamageObjectPtr hit);

  engine::RoutineHandle _replay;
};

class CounterAttackTakeHit : public ReplayCounterAttack {
 public:
  using ReplayCounterAttack::ReplayCounterAttack;

 protected:
  void Prepare(DamageObject& hit) const override;
  IDamageHandler* Step() const override;
  void Arguments(DamageHandledArguments& args) const override;
};

class CounterAttackWebDisable : public ReplayCounterAttack {
 public:
  using ReplayCounterAttack::ReplayCounterAttack;

 protected:
  void Prepare(DamageObject& hit) const override;
  IDamageHandler* Step() const override;
  void Arguments(DamageHandledArguments& args) const override;
  void AfterReplay() override;
};

}  // namespace game
