#pragma once
// What the two web fatalities' models share (the knee finish and the web flip strike): the
// common model fields, the web's flight time to the victim and the web's own hit, and the
// content reader of the jump settings both carry.
//
// Content members: "webSpawnDuration" (seconds), "webImpactDamage" (a hit: a name of
// content/combat/hits.json or inline; empty by default). A jump settings object reads
//   {"trigger": {"parameterName": "Fatality", "parameterValue": 1},
//    "position": [0, 0, 0], "enabledAxis": [0, 0, 1],
//    "heightCurve": [[0, 0], [1, 1]], "distanceCurve": [[0, 0], [1, 1]]}
// (position is written again before every jump; see the skills).

#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/states/JumpAnimation.h"

namespace game {

class WebFatalityModel : public ActiveSkillModel {
 public:
  float webSpawnDuration = 0;
  DamageObjectPtr webImpactDamage = std::make_shared<DamageObject>();

  // The base fields and the two web members of `node`.
  static bool ReadWebFields(const engine::Json& node, WebFatalityModel& model, engine::JsonReader& reader);
  // A trigger member ({"parameterName", "parameterValue"}); absent or null keeps `out`.
  static bool ReadTrigger(const engine::Json& node, std::string_view member, AnimatorTriggerInfo& out,
                          engine::JsonReader& reader);
  // A jump settings member (the form above); absent or null keeps `out`.
  static bool ReadJump(const engine::Json& node, std::string_view member, JumpAnimationSettings& out,
                       engine::JsonReader& reader);
};

}  // namespace game
