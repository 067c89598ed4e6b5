/*
 * Builds the full set of reaction objects for one unit and returns them as pairs of type and
 * owner. UnitReactionManager calls it once, in its constructor, and keeps the result for its whole
 * life. The position in the list matters as well as the content, since the manager searches and
 * interrupts from front to back.
 */
#include "game/combat/UnitReactionUtility.h"

#include "game/combat/reactions/AirLaunchReaction.h"
#include "game/combat/reactions/DefenceReaction.h"
#include "game/combat/reactions/DropWeaponReaction.h"
#include "game/combat/reactions/EvadeReaction.h"
#include "game/combat/reactions/FallDownReaction.h"
#include "game/combat/reactions/GroundHitReaction.h"
#include "game/combat/reactions/HitAndStandUpReaction.h"
#include "game/combat/reactions/HitKnockDownReaction.h"
#include "game/combat/reactions/HitReaction.h"
#include "game/combat/reactions/KnockdownReaction.h"
#include "game/combat/reactions/PoisonHitReaction.h"
#include "game/combat/reactions/StandUpReaction.h"
#include "game/combat/reactions/SetGravityReaction.h"
#include "game/combat/reactions/StunnedReaction.h"
#include "game/combat/reactions/TweenedFallDownReaction.h"
#include "game/combat/reactions/TweenedLandReaction.h"
#include "game/combat/reactions/WaitForSecondsReaction.h"
#include "game/combat/reactions/WebDisableReaction.h"
#include "game/combat/reactions/YankReaction.h"

namespace game {

std::vector<std::pair<ReactionType, std::unique_ptr<IUnitReaction>>> UnitReactionUtility::GetReactions(
    AbstractUnit* unit) {
  std::vector<std::pair<ReactionType, std::unique_ptr<IUnitReaction>>> out;
  auto add = [&out](std::unique_ptr<IUnitReaction> reaction) {
    // The key comes from the object itself, so the two cannot disagree. If two classes reported
    // the same type, both would be stored but the manager's lookup would return only the first.
    const ReactionType type = reaction->Type();
    out.emplace_back(type, std::move(reaction));
  };
  // Keep this order: every type list of the manager follows it.
  add(std::make_unique<HitReaction>(unit));
  // Interruption follows this order too: when this reaction and the stunned one both run,
  // InterruptAll ends this one first.
  add(std::make_unique<GroundHitReaction>(unit));
  add(std::make_unique<KnockdownReaction>(unit));
  add(std::make_unique<EvadeReaction>(unit));
  add(std::make_unique<DefenceReaction>(unit));
  add(std::make_unique<AirLaunchReaction>(unit));
  add(std::make_unique<FallDownReaction>(unit));
  add(std::make_unique<YankReaction>(unit));
  add(std::make_unique<StunnedReaction>(unit));
  add(std::make_unique<WebDisableReaction>(unit));
  add(std::make_unique<HitKnockDownReaction>(unit));
  add(std::make_unique<HitAndStandUpReaction>(unit));
  add(std::make_unique<StandUpReaction>(unit));
  add(std::make_unique<PoisonHitReaction>(unit));
  add(std::make_unique<TweenedFallDownReaction>(unit));
  add(std::make_unique<TweenedLandReaction>(unit));
  add(std::make_unique<DropWeaponReaction>(unit));
  add(std::make_unique<SetGravityReaction>(unit));
  // A reaction class without a line here is unknown to the manager: GetReaction returns null for
  // its type and TryStart with that type does nothing.
  add(std::make_unique<WaitForSecondsReaction>(unit));
  return out;
}

}  // namespace game
