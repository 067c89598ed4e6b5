/*
 * Reads a reaction record of a requested kind from a JSON object. ReadReactionRecord creates the
 * record class that belongs to the kind, and small helpers write one member each straight into its
 * fields. The helpers return false on a malformed value and are chained with &&, so reading stops
 * at the first error, which stays in the reader. Done then hands out the finished record, or null
 * if a step failed.
 */
#include "game/combat/ReactionDataJson.h"

#include <memory>
#include <string>
#include <string_view>

#include "game/combat/DamageObjectJson.h"
#include "game/combat/reactions/AirLaunchReactionData.h"
#include "game/combat/reactions/DefenceReactionData.h"
#include "game/combat/reactions/DropWeaponReactionData.h"
#include "game/combat/reactions/EvadeReactionData.h"
#include "game/combat/reactions/FallDownReactionData.h"
#include "game/combat/reactions/GroundHitReactionData.h"
#include "game/combat/reactions/HitAndStandUpReactionData.h"
#include "game/combat/reactions/HitKnockDownReactionData.h"
#include "game/combat/reactions/HitReactionData.h"
#include "game/combat/reactions/KnockdownReactionData.h"
#include "game/combat/reactions/PoisonHitReactionData.h"
#include "game/combat/reactions/StandUpReactionData.h"
#include "game/combat/reactions/SetGravityReactionData.h"
#include "game/combat/reactions/StunnReactionData.h"
#include "game/combat/reactions/TweenedFallDownReactionData.h"
#include "game/combat/reactions/WaitForSecondsReactionData.h"
#include "game/combat/reactions/WebDisableReactionData.h"
#include "game/combat/reactions/YankReactionData.h"

namespace game {

namespace {

// Reads `member` into `out` when present; absent members keep the record's defaults.
template <class T>
bool Member(const engine::Json& node, std::string_view member, T& out, engine::JsonReader& reader) {
  // True means "no error", not "found": an absent or null member leaves `out` untouched and still
  // succeeds. Callers that need to know whether a value was given cannot learn it from the result.
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  // The scope must stay a named local so that it lasts until the read has returned; as a discarded
  // temporary it would end before the read began.
  auto scope = reader.EnterMember(member);
  return reader.Read(value, out);
}

// Both parts are optional by themselves: {"parameterValue": 2} changes the value and keeps the
// record's default parameter name. Anything but an object is an error, even a plain string with
// the name.
bool Trigger(const engine::Json& node, std::string_view member, AnimatorTriggerInfo& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!value->is_object()) return reader.Fail("a trigger {\"parameterName\", \"parameterValue\"}", value);
  return Member(*value, "parameterName", out.parameterName, reader) &&
         Member(*value, "parameterValue", out.parameterValue, reader);
}

// A unit state written by name ("IDLE", "HIT", ...).
bool State(const engine::Json& node, std::string_view member, UNITSTATE& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  // The search tries the values from 0 up to STUNN, so it relies on the states being numbered
  // without gaps and on STUNN being the last. A state added after STUNN could not be read by name
  // until this bound is moved.
  if (value->is_string())
    for (int i = 0; i <= static_cast<int>(UNITSTATE::STUNN); ++i)
      if (value->get<std::string>() == UnitStateName(static_cast<UNITSTATE>(i))) {
        out = static_cast<UNITSTATE>(i);
        return true;
      }
  return reader.Fail("a unit state name", value);
}

// An avatar element written by name ("None" or "Web").
bool Element(const engine::Json& node, std::string_view member, AvatarMeshElement& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  // A value that is not a string ends in the same error as an unknown name, so a number is refused
  // as well.
  const std::string name = value->is_string() ? value->get<std::string>() : std::string();
  if (name == "None") out = AvatarMeshElement::None;
  else if (name == "Web") out = AvatarMeshElement::Web;
  else return reader.Fail("an avatar element name (None, Web)", value);
  return true;
}

// A hit description member (absent or null leaves it empty).
bool Hit(const engine::Json& node, std::string_view member, DamageObjectPtr& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  // A null result counts as failure. No message is added here, so the error has to come from the
  // hit's own reader.
  out = DamageObjectJson::Read(*value, reader);
  return out != nullptr;
}

// As with triggers, each part may be left out: {"valueScaler": 3} rescales the curve the record
// already has.
bool Curve(const engine::Json& node, std::string_view member, AnimatedCurveData& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!value->is_object()) return reader.Fail("a curve {\"curve\", \"valueScaler\"}", value);
  return Member(*value, "curve", out.curve, reader) && Member(*value, "valueScaler", out.valueScaler, reader);
}

// Shared by the landing and the tweened fall, which works because the fall's record can be passed
// as a landing record.
bool LandFields(const engine::Json& node, TweenedLandReactionData& r, engine::JsonReader& reader) {
  return Member(node, "fallHeight", r.fallHeight, reader) && Trigger(node, "fallAnimation", r.fallAnimation, reader);
}

// A failed read drops the record, so a half-filled one never reaches the caller. `record` points
// to the same object the helpers wrote into, so their values are in the result.
template <class T>
UnitReactionDataPtr Done(std::shared_ptr<T> record, bool ok) {
  return ok ? std::static_pointer_cast<UnitReactionData>(std::move(record)) : nullptr;
}

// Shared by the plain hit and the knockdown hit, whose record adds a fall duration to these
// fields.
bool HitFields(const engine::Json& node, HitReactionData& r, engine::JsonReader& reader) {
  return Member(node, "recoveryDuration", r.recoveryDuration, reader) && Member(node, "hitIndex", r.hitIndex, reader) &&
         Member(node, "resetToIdle", r.resetToIdle, reader) &&
         Member(node, "disableControlDistance", r.disableControlDistance, reader);
}

}  // namespace

// The caller has already chosen the type. Members that a case does not name are not looked at.
// Absent fields keep the defaults of the record class, not the values ReactionDataBuilder would
// take from the reaction settings.
UnitReactionDataPtr ReadReactionRecord(ReactionType type, const engine::Json& node, engine::JsonReader& reader) {
  switch (type) {
    case ReactionType::Hit: {
      auto r = std::make_shared<HitReactionData>();
      return Done(r, HitFields(node, *r, reader));
    }
    case ReactionType::HitKnockdown: {
      auto r = std::make_shared<HitKnockDownReactionData>();
      return Done(r, HitFields(node, *r, reader) && Member(node, "fallDuration", r->fallDuration, reader));
    }
    // This kind reads its two fields itself instead of using HitFields: it takes no "resetToIdle"
    // or "disableControlDistance".
    case ReactionType::HitAndStandUp: {
      auto r = std::make_shared<HitAndStandUpReactionData>();
      return Done(r, Member(node, "recoveryDuration", r->recoveryDuration, reader) &&
                         Member(node, "hitIndex", r->hitIndex, reader));
    }
    case ReactionType::StandUp: {
      auto r = std::make_shared<StandUpReactionData>();
      return Done(r, Member(node, "standUpIndex", r->standUpIndex, reader));
    }
    case ReactionType::Knockdown: {
      auto r = std::make_shared<KnockdownReactionData>();
      return Done(r, Member(node, "recoveryDuration", r->recoveryDuration, reader));
    }
    case ReactionType::GroundHit: {
      auto r = std::make_shared<GroundHitReactionData>();
      return Done(r, Member(node, "extraLayingTime", r->extraLayingTime, reader));
    }
    case ReactionType::FallDown: {
      auto r = std::make_shared<FallDownReactionData>();
      return Done(r, Hit(node, "damageWhenFall", r->damageWhenFall, reader));
    }
    case ReactionType::Evade: {
      auto r = std::make_shared<EvadeReactionData>();
      return Done(r, Hit(node, "damageForEvade", r->damageForEvade, reader));
    }
    // The hit is stored under "damageForEvade", the same member name the evade uses.
    case ReactionType::Defence: {
      auto r = std::make_shared<DefenceReactionData>();
      return Done(r, Hit(node, "damageForEvade", r->damageForEvade, reader) &&
                         Member(node, "minimalDuration", r->minimalDuration, reader));
    }
    case ReactionType::AirLaunch: {
      auto r = std::make_shared<AirLaunchReactionData>();
      return Done(r, Trigger(node, "hitInfo", r->hitInfo, reader) &&
                         Curve(node, "heightCurveData", r->heightCurveData, reader) &&
                         Member(node, "fallDownIndex", r->fallDownIndex, reader));
    }
    case ReactionType::TweedLand: {
      auto r = std::make_shared<TweenedLandReactionData>();
      return Done(r, LandFields(node, *r, reader));
    }
    case ReactionType::TweenFallDown: {
      auto r = std::make_shared<TweenedFallDownReactionData>();
      return Done(r, LandFields(node, *r, reader) && Member(node, "fallDuration", r->fallDuration, reader) &&
                         Hit(node, "groundHitDamage", r->groundHitDamage, reader));
    }
    // The three triggers are read independently, so content can replace one and keep the record's
    // defaults for the others.
    case ReactionType::WebDisable: {
      auto r = std::make_shared<WebDisableReactionData>();
      return Done(r, Member(node, "disableDuration", r->disableDuration, reader) &&
                         Trigger(node, "stunnInfo", r->stunnInfo, reader) &&
                         Trigger(node, "idleInfo", r->idleInfo, reader) &&
                         Trigger(node, "idleExitInfo", r->idleExitInfo, reader) &&
                         Element(node, "avatarMeshElement", r->avatarMeshElement, reader));
    }
    // The member names here start with a capital, unlike those of most other kinds, and content
    // has to spell them the same way.
    case ReactionType::DropWeapon: {
      auto r = std::make_shared<DropWeaponReactionData>();
      return Done(r, Member(node, "DestroyWeapon", r->DestroyWeapon, reader) &&
                         Member(node, "DropForce", r->DropForce, reader) &&
                         Member(node, "DropAll", r->DropAll, reader) &&
                         State(node, "CompleteState", r->CompleteState, reader));
    }
    case ReactionType::SetGravity: {
      auto r = std::make_shared<SetGravityReactionData>();
      return Done(r, Member(node, "gravity", r->gravity, reader));
    }
    case ReactionType::Wait: {
      auto r = std::make_shared<WaitForSecondsReactionData>();
      return Done(r, Member(node, "Duration", r->Duration, reader));
    }
    // An absent "recoveryDuration" leaves the record's own default; the configured stun duration
    // is not applied on this path.
    case ReactionType::Stun: {
      auto r = std::make_shared<StunnReactionData>();
      return Done(r, Member(node, "recoveryDuration", r->recoveryDuration, reader) &&
                         Trigger(node, "stunnAnimation", r->stunnAnimation, reader) &&
                         Member(node, "exitToIdle", r->exitToIdle, reader));
    }
    case ReactionType::Yank: {
      auto r = std::make_shared<YankReactionData>();
      return Done(r, Trigger(node, "trigger", r->trigger, reader) && Member(node, "exitToIdle", r->exitToIdle, reader));
    }
    // The length is called "Duration" here, as for the wait, and not "recoveryDuration" as for the
    // stun.
    case ReactionType::PoisonHit: {
      auto r = std::make_shared<PoisonHitReactionData>();
      return Done(r, Member(node, "Duration", r->Duration, reader) && Member(node, "Color", r->Color, reader));
    }
    // A kind added to the enumeration without a case above ends up here and fails when content
    // uses it.
    default: break;
  }
  // The error is placed on the "Reaction" member, since the named kind is at fault and not one of
  // its fields.
  auto scope = reader.EnterMember("Reaction");
  reader.Fail(std::string("a reaction with a content form (") + ReactionTypeName(type) + " has none yet)",
              engine::JsonReader::Member(node, "Reaction"));
  return nullptr;
}

}  // namespace game
