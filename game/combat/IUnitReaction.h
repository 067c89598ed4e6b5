#pragma once
// One reaction of a unit: started by type with a hit (the manager's visitor builds its
// record), directly with a record, or from a queued sequence. Reports its status through
// SetState on every change.

#include "engine/core/Event.h"
#include "game/combat/DamageObject.h"
#include "game/combat/UnitReactionData.h"
#include "game/core/SkillType.h"

namespace game {

class IReactionVisitor;

class IUnitReaction {
 public:
  virtual ~IUnitReaction() = default;
  virtual SkillStatus Status() const = 0;
  virtual engine::Event<SkillStatus>& SetState() = 0;
  virtual ReactionType Type() const = 0;
  virtual void Begin() = 0;
  virtual void Begin(UnitReactionDataPtr reactionData) = 0;
  virtual void Complete() = 0;
  virtual void Interrupt() = 0;
  virtual void HideProcess() = 0;
  // Raised by Complete after the reaction's end step has returned.
  virtual engine::Event<>& EndStepDone() = 0;
  // True while Complete runs (between the Success status and the end of the end step).
  virtual bool IsCompleting() const = 0;
  // Keeps the visitor's record for this reaction (some reactions keep none).
  virtual void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) = 0;
};

}  // namespace game
