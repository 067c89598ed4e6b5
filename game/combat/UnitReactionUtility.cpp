#include "game/combat/UnitReactionUtility.h"

namespace game {

std::vector<std::pair<ReactionType, std::unique_ptr<IUnitReaction>>> UnitReactionUtility::GetReactions(
    AbstractUnit* unit) {
  std::vector<std::pair<ReactionType, std::unique_ptr<IUnitReaction>>> out;
  auto add = [&out](std::unique_ptr<IUnitReaction> reaction) {
    const ReactionType type = reaction->Type();
    out.emplace_back(type, std::move(reaction));
  };
  (void)add;
  (void)unit;
  // Keep this order: every type list of the manager follows it.
  return out;
}

}  // namespace game
