#include "game/combat/ReactionDataJson.h"

#include <memory>
#include <string>
#include <string_view>

#include "game/combat/DamageObjectJson.h"
#include "game/combat/reactions/FallDownReactionData.h"
#include "game/combat/reactions/GroundHitReactionData.h"
#include "game/combat/reactions/HitAndStandUpReactionData.h"
#include "game/combat/reactions/HitKnockDownReactionData.h"
#include "game/combat/reactions/HitReactionData.h"
#include "game/combat/reactions/KnockdownReactionData.h"
#include "game/combat/reactions/PoisonHitReactionData.h"
#include "game/combat/reactions/StandUpReactionData.h"
#include "game/combat/reactions/StunnReactionData.h"
#include "game/combat/reactions/YankReactionData.h"

namespace game {

namespace {

// Reads `member` into `out` when present; absent members keep the record's defaults.
template <class T>
bool Member(const engine::Json& node, std::string_view member, T& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  return reader.Read(value, out);
}

bool Trigger(const engine::Json& node, std::string_view member, AnimatorTriggerInfo& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!value->is_object()) return reader.Fail("a trigger {\"parameterName\", \"parameterValue\"}", value);
  return Member(*value, "parameterName", out.parameterName, reader) &&
         Member(*value, "parameterValue", out.parameterValue, reader);
}

template <class T>
UnitReactionDataPtr Done(std::shared_ptr<T> record, bool ok) {
  return ok ? std::static_pointer_cast<UnitReactionData>(std::move(record)) : nullptr;
}

bool HitFields(const engine::Json& node, HitReactionData& r, engine::JsonReader& reader) {
  return Member(node, "recoveryDuration", r.recoveryDuration, reader) && Member(node, "hitIndex", r.hitIndex, reader) &&
         Member(node, "resetToIdle", r.resetToIdle, reader) &&
         Member(node, "disableControlDistance", r.disableControlDistance, reader);
}

}  // namespace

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
      if (const engine::Json* hit = engine::JsonReader::Member(node, "damageWhenFall"); hit && !hit->is_null()) {
        auto scope = reader.EnterMember("damageWhenFall");
        r->damageWhenFall = DamageObjectJson::Read(*hit, reader);
        if (!r->damageWhenFall) return nullptr;
      }
      return r;
    }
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
    case ReactionType::PoisonHit: {
      auto r = std::make_shared<PoisonHitReactionData>();
      return Done(r, Member(node, "Duration", r->Duration, reader) && Member(node, "Color", r->Color, reader));
    }
    default: break;
  }
  auto scope = reader.EnterMember("Reaction");
  reader.Fail(std::string("a reaction with a content form (") + ReactionTypeName(type) + " has none yet)",
              engine::JsonReader::Member(node, "Reaction"));
  return nullptr;
}

}  // namespace game
