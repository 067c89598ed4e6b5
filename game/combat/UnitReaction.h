#pragma once
// The base of every reaction. Life cycle:
// - Begin(): nothing without a record. A Running reaction is interrupted first; then its
//   tweens are killed, its routine stopped, PreStart, status Running, Start.
// - Begin(data): keeps the record, then Begin().
// - Complete(): kills its tweens, status Success (listeners hear it first), then OnComplete.
// - Interrupt(): stops its routine, kills its tweens, status Failed, then OnInterrupt.
// - HideProcess(): status Inactive, nothing else.
// The status event fires only when the value changes. Routines run on the unit (so the unit's
// RecoveryState and destruction end them); one of them is "the" routine (_routine).

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/UnitReactionData.h"

namespace game {

class AbstractUnit;
class CombatManager;
class UpdateStatsDecorator;

class UnitReactionBase : public IUnitReaction {
 public:
  UnitReactionBase(AbstractUnit* unit, ReactionType type);
  ~UnitReactionBase() override;

  SkillStatus Status() const override { return _status; }
  engine::Event<SkillStatus>& SetState() override { return _setState; }
  ReactionType Type() const override { return _type; }
  void Begin() override;
  void Begin(UnitReactionDataPtr reactionData) override;
  void Complete() override;
  void Interrupt() override;
  void HideProcess() override { SetStatus(SkillStatus::Inactive); }
  engine::Event<>& EndStepDone() override { return _endStepDone; }
  bool IsCompleting() const override { return _completing > 0; }

  AbstractUnit* Unit() const;
  const UnitReactionDataPtr& Record() const { return _reactionData; }
  void SetRecord(UnitReactionDataPtr data) { _reactionData = std::move(data); }

 protected:
  virtual void StopRoutine();
  virtual void PreStart() {}
  virtual void Start() = 0;
  virtual void OnComplete() = 0;
  virtual void OnInterrupt() = 0;

  // The unit's combat hub (null when it has none).
  CombatManager* Combat() const;
  engine::Transform* Transform() const;
  // Starts `routine` on the unit as the reaction's routine (stopping the previous one).
  void RunRoutine(engine::Routine routine);
  // Starts a further routine on the unit, not tracked as the reaction's routine.
  engine::RoutineHandle RunSideRoutine(engine::Routine routine);
  bool HasRoutine() const;
  // "invulnerable" + 1 while applied; applied at most once.
  void MadeInvulnerable();
  void MadeNonInvulnerable();
  // A new tween sequence with the tweens in order, tracked until it is killed.
  engine::Sequence Sequence(const std::vector<engine::Tween>& tweens);
  void KillSequences(bool complete);
  engine::Tween MoveX(float endValue, float duration);
  engine::Tween MoveY(float endValue, float duration);

  void SetStatus(SkillStatus status);

  engine::Ref<AbstractUnit> _unit;
  UnitReactionDataPtr _reactionData;
  engine::RoutineHandle _routine;

 private:
  ReactionType _type;
  SkillStatus _status = SkillStatus::Inactive;
  engine::Event<SkillStatus> _setState;
  engine::Event<> _endStepDone;
  int _completing = 0;
  std::shared_ptr<UpdateStatsDecorator> _evasionDecorator;
  bool _invulnerable = false;
  std::vector<engine::Sequence> _sequences;
};

// A reaction with its own record class T (derived from UnitReactionData).
template <class T>
class UnitReaction : public UnitReactionBase {
 public:
  using UnitReactionBase::UnitReactionBase;

 protected:
  // The record as T; null (with an error logged) when it is of another class or missing.
  T* Data() const {
    T* data = dynamic_cast<T*>(_reactionData.get());
    if (!data && _reactionData) LogWrongRecord();
    return data;
  }

 private:
  void LogWrongRecord() const;
};

// Logs "Reaction {type} got a record of another kind".
void LogWrongReactionRecord(ReactionType type);

template <class T>
void UnitReaction<T>::LogWrongRecord() const {
  LogWrongReactionRecord(Type());
}

}  // namespace game
