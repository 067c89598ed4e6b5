#pragma once
// The content form of reaction records in a hit's queued list: an object naming the
// reaction ("Reaction": "Wait") with the record's fields by name; absent fields keep the
// record's defaults; enumerations by name ("CompleteState": "IDLE", "avatarMeshElement":
// "Web"), triggers as {"parameterName", "parameterValue"}, hits in the hit's own form. Every
// reaction kind has a content form.

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ReactionType.h"
#include "game/combat/UnitReactionData.h"

namespace game {

// A new record of `type` read from `node`; null with the reader's error set when malformed.
UnitReactionDataPtr ReadReactionRecord(ReactionType type, const engine::Json& node, engine::JsonReader& reader);

}  // namespace game
