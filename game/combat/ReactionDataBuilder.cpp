/*
 * Turns a reaction, and the hit behind it, into the data record that reaction runs on. Each
 * overload takes a fresh record from the shared block pool and fills it from the hit, from the
 * reaction settings or, for the knockdown, from the unit's stats. The settings are read through a
 * pointer at every call, so they must outlive the builder, and a changed setting shows in the next
 * record built. No other state is kept between calls.
 */
#include "game/combat/ReactionDataBuilder.h"

#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/combat/reactions/AirLaunchReactionData.h"
#include "game/combat/reactions/DefenceReactionData.h"
#include "game/combat/reactions/EvadeReactionData.h"
#include "game/combat/reactions/FallDownReactionData.h"
#include "game/combat/reactions/GroundHitReactionData.h"
#include "game/combat/reactions/HitAndStandUpReactionData.h"
#include "game/combat/reactions/HitKnockDownReactionData.h"
#include "game/combat/reactions/HitReactionData.h"
#include "game/combat/reactions/KnockdownReaction.h"
#include "game/combat/reactions/KnockdownReactionData.h"
#include "game/combat/reactions/PoisonHitReactionData.h"
#include "game/combat/reactions/StandUpReactionData.h"
#include "game/combat/reactions/StunnReactionData.h"
#include "game/combat/reactions/TweenedFallDownReactionData.h"
#include "game/combat/reactions/TweenedLandReactionData.h"
#include "game/combat/reactions/WebDisableReactionData.h"
#include "game/combat/reactions/YankReactionData.h"
#include "game/units/AbstractUnit.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {
// A hit starts a reaction with new data every time: their blocks are recycled.
template <class T, class... Args>
std::shared_ptr<T> Pooled(Args&&... args) {
  // The record and its reference counts share one block from the pool allocator. The block goes
  // back through the same allocator once the last shared and weak pointers to it are gone.
  return std::allocate_shared<T>(engine::PoolAllocator<T>{}, std::forward<Args>(args)...);
}
}  // namespace

// Without a hit this returns early with variant -1, and the other fields keep the record's own
// defaults.
UnitReactionDataPtr ReactionDataBuilder::Visit(HitReaction&, const DamageObjectPtr& receivedDamage) {
  auto data = Pooled<HitReactionData>();
  if (!receivedDamage) {
    engine::Debug::LogError(
        engine::Format("Damage is null, {0} reaction uses defaults", ReactionTypeName(ReactionType::Hit)));
    data->hitIndex = -1;
    return data;
  }
  data->hitIndex = receivedDamage->effects.hitAnimationIndex;
  // Any final state other than IDLE leaves the reset off.
  data->resetToIdle = receivedDamage->finalState == UNITSTATE::IDLE;
  data->disableControlDistance = receivedDamage->overridedData.disableControlDistance;
  return data;
}

// The hit is not consulted: the animation trigger comes from the settings.
UnitReactionDataPtr ReactionDataBuilder::Visit(YankReaction&, const DamageObjectPtr&) {
  return Pooled<YankReactionData>(settings->yankTrigger);
}

UnitReactionDataPtr ReactionDataBuilder::Visit(StunnedReaction&, const DamageObjectPtr& receivedDamage) {
  // The configured duration stands unless the hit carries a positive one. With a default of 2, an
  // override of 0 still gives 2, while an override of 3.5 gives 3.5.
  float duration = settings->defaultStunnDuration;
  if (!receivedDamage) {
    engine::Debug::LogError(
        engine::Format("Damage is null, {0} reaction uses defaults", ReactionTypeName(ReactionType::Stun)));
  } else if (receivedDamage->overridedData.duration > 0) {
    duration = receivedDamage->overridedData.duration;
  }
  return Pooled<StunnReactionData>(duration, settings->stunnTrigger);
}

// Duration and colour both come from the settings, so the strength of the hit has no effect here.
UnitReactionDataPtr ReactionDataBuilder::Visit(PoisonHitReaction&, const DamageObjectPtr&) {
  return Pooled<PoisonHitReactionData>(settings->poisonHitDuration, settings->targetPoisonColor);
}

UnitReactionDataPtr ReactionDataBuilder::Visit(StandUpReaction&, const DamageObjectPtr& receivedDamage) {
  if (!receivedDamage) {
    engine::Debug::LogError(
        engine::Format("Damage is null, {0} reaction uses defaults", ReactionTypeName(ReactionType::StandUp)));
    // The default constructor leaves the choice of variant to the record itself.
    return Pooled<StandUpReactionData>();
  }
  return Pooled<StandUpReactionData>(receivedDamage->effects.standUpAnimationIndex);
}

UnitReactionDataPtr ReactionDataBuilder::Visit(HitKnockDownReaction&, const DamageObjectPtr& receivedDamage) {
  int hitIndex = -1;
  if (!receivedDamage)
    engine::Debug::LogError(
        engine::Format("Damage is null, {0} reaction uses defaults", ReactionTypeName(ReactionType::HitKnockdown)));
  else
    hitIndex = receivedDamage->effects.hitAnimationIndex;
  // Only the variant depends on the hit; the fall duration is the configured one in both cases.
  return Pooled<HitKnockDownReactionData>(hitIndex, settings->hitFallDefaultDuration, true);
}

UnitReactionDataPtr ReactionDataBuilder::Visit(HitAndStandUpReaction&, const DamageObjectPtr& receivedDamage) {
  // Without the hit there is no record: the reaction does not start.
  if (!receivedDamage) {
    engine::Debug::LogError("Damage is null");
    return nullptr;
  }
  // The hit is known to exist from here on, so its variant can be read directly.
  return Pooled<HitAndStandUpReactionData>(receivedDamage->effects.hitAnimationIndex);
}

UnitReactionDataPtr ReactionDataBuilder::Visit(GroundHitReaction&, const DamageObjectPtr&) {
  return Pooled<GroundHitReactionData>();
}

// The duration comes from the unit's current stats, not from the hit or the settings. A reaction
// without a unit, or a unit without a stats manager, gets a duration of 0.
UnitReactionDataPtr ReactionDataBuilder::Visit(KnockdownReaction& reaction, const DamageObjectPtr&) {
  AbstractUnit* unit = reaction.Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return Pooled<KnockdownReactionData>(
      stats ? stats->ChangeableStats.GetStat(StatsUtility::KNOCK_DOWN_STANDUP_DURATION) : 0.0f);
}

UnitReactionDataPtr ReactionDataBuilder::Visit(FallDownReaction&, const DamageObjectPtr&) {
  return Pooled<FallDownReactionData>();
}

namespace {
// The dodge and the block answer a hit; without one they still play, on their own variants.
void LogMissingHit(ReactionType type, const DamageObjectPtr& receivedDamage) {
  // This only reports. The callers carry on and hand the null hit to the record, so whatever reads
  // that record must accept an empty hit.
  if (!receivedDamage)
    engine::Debug::LogError(engine::Format("Damage is null, {0} reaction uses defaults", ReactionTypeName(type)));
}
}  // namespace

UnitReactionDataPtr ReactionDataBuilder::Visit(EvadeReaction&, const DamageObjectPtr& receivedDamage) {
  LogMissingHit(ReactionType::Evade, receivedDamage);
  return Pooled<EvadeReactionData>(receivedDamage);
}

UnitReactionDataPtr ReactionDataBuilder::Visit(DefenceReaction&, const DamageObjectPtr& receivedDamage) {
  LogMissingHit(ReactionType::Defence, receivedDamage);
  auto data = Pooled<DefenceReactionData>(receivedDamage);
  // The constructor takes just the hit, so the configured minimum is set afterwards.
  data->minimalDuration = settings->defenceDuration;
  return data;
}

UnitReactionDataPtr ReactionDataBuilder::Visit(AirLaunchReaction&, const DamageObjectPtr&) {
  auto data = Pooled<AirLaunchReactionData>(settings->enemyAirLaunch, settings->airLaunchData);
  // The launch trigger is passed whole, but of the falling trigger only the parameter value is
  // kept, as the index of the fall.
  data->fallDownIndex = settings->enemyAirLaunchFalling.parameterValue;
  return data;
}

UnitReactionDataPtr ReactionDataBuilder::Visit(WebDisableReaction&, const DamageObjectPtr&) {
  auto data = Pooled<WebDisableReactionData>();
  // This is the same trigger the stun uses, so changing that setting alters both reactions. The
  // remaining fields keep the record's defaults.
  data->stunnInfo = settings->stunnTrigger;
  return data;
}

UnitReactionDataPtr ReactionDataBuilder::Visit(TweenedFallDownReaction&, const DamageObjectPtr&) {
  // Animation and height are the settings the landing below uses too; only the duration is
  // particular to the fall.
  return Pooled<TweenedFallDownReactionData>(settings->airLaunchFallAnimation, settings->airLaunchFallHeight,
                                                       settings->airLaunchFallDuration);
}

UnitReactionDataPtr ReactionDataBuilder::Visit(TweenedLandReaction&, const DamageObjectPtr&) {
  return Pooled<TweenedLandReactionData>(settings->airLaunchFallAnimation, settings->airLaunchFallHeight);
}

}  // namespace game
