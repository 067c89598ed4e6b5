#pragma once
// The content form of a hit description, as skills and enemy attacks carry it:
//
//   { "attackTrigger": {"parameterName": "Attack", "parameterValue": 0},
//     "data": {"damage": 10, "focus": 3, "knockDown": false, ...},
//     "effects": {"hitAnimationIndex": 0, "shakeCamera": 0.2, "effect": "hitEffect",
//                 "sound": "hit", "soundMiss": "", "targetBone": "Chest",
//                 "slowMotionConfig": {"duration": 0, "scaleCurve": ...},
//                 "zoom": {"duration": 0, "zoom": 0, "playerInFocus": false, "zoomCurve": ...}},
//     "collider": {"size": 1, "distance": 1, "height": 1},
//     "overridedData": {"reaction": "Stun", "direction": "Left", "isLast": false, "duration": 0, ...},
//     "reactions": [{"Reaction": "Wait", "Duration": 0.5}, {"Reaction": "SetGravity", "gravity": false}],
//     "priority": 1, "isPartOfWholeHit": false, "finalState": "IDLE", "skillInvoker": "Attack" }
//
// Every member may be left out (the description's defaults stay); enumerations are written by
// name. A read is all or nothing: on any error the reader holds it (file, JSON path, what was
// expected) and nothing is returned, so the caller keeps its previous description.

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"

namespace game {

struct DamageObjectJson {
  // A new description from `node`; null (with reader.Error() set) when the node is malformed.
  static DamageObjectPtr Read(const engine::Json& node, engine::JsonReader& reader);
  // Reads `node` into `target` only when the whole node is valid; otherwise logs the error
  // and leaves `target` as it was. True when it was replaced.
  static bool ReadInto(const engine::Json& node, DamageObjectPtr& target, const std::string& where);
  // One reaction record of a queued list ({"Reaction": name, ...fields}); null on an error.
  static UnitReactionDataPtr ReadReaction(const engine::Json& node, engine::JsonReader& reader);
};

}  // namespace game
