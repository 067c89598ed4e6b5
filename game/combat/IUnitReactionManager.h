#pragma once
// A unit's reactions, one object per type, and the queue of a hit's reaction sequence.

#include <vector>

#include "engine/core/Event.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IUnitReaction.h"
#include "game/core/ReactionType.h"
#include "game/combat/UnitReactionData.h"

namespace game {

class IUnitReactionManager {
 public:
  virtual ~IUnitReactionManager() = default;
  virtual engine::Event<ReactionType, SkillStatus>& ReactionSwitchState() = 0;
  // Every reaction, in the manager's type order.
  virtual const std::vector<std::pair<ReactionType, IUnitReaction*>>& Reactions() const = 0;
  // The types now Running, in the type order (a snapshot: safe to walk while reactions stop).
  virtual std::vector<ReactionType> ActiveReactionTypes() const = 0;
  virtual bool HasActiveReactions() const = 0;
  virtual void InterruptAll() = 0;
  virtual void TryStart(ReactionType type, const DamageObjectPtr& receivedDamage) = 0;
  virtual void TryStart(const std::vector<UnitReactionDataPtr>& sequence) = 0;
  virtual IUnitReaction* GetReaction(ReactionType type) const = 0;
};

}  // namespace game
