#pragma once
// The common part of the web skills' models, and the readers their content forms share.
// - returnToNormalRotationDuration: seconds the hero takes to face his way again after a
//   web skill turned him to its enemy (0.3).
// Content: the common model fields, then "returnToNormalRotationDuration".

#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class WebSkillModel : public ActiveSkillModel {
 public:
  float returnToNormalRotationDuration = 0.3f;

  // The common fields and returnToNormalRotationDuration.
  static bool ReadFields(const engine::Json& node, WebSkillModel& model, engine::JsonReader& reader);
  // An animator trigger member ({"parameterName", "parameterValue"}); absent keeps `out`.
  static bool ReadTrigger(const engine::Json& node, std::string_view member, AnimatorTriggerInfo& out,
                          engine::JsonReader& reader);
  // A hit member (a configured hit's name or an inline hit); absent keeps `out`.
  static bool ReadHit(const engine::Json& node, std::string_view member, DamageObjectPtr& out,
                      engine::JsonReader& reader);
  // A model named by its file under content/skills (the same object wherever it is named);
  // absent keeps `out`, an unknown or broken file is an error.
  static bool ReadModel(const engine::Json& node, std::string_view member, std::shared_ptr<ActiveSkillModel>& out,
                        engine::JsonReader& reader);
  // A list of such model names; absent reads as empty.
  static bool ReadModels(const engine::Json& node, std::string_view member,
                         std::vector<std::shared_ptr<ActiveSkillModel>>& out, engine::JsonReader& reader);
};

}  // namespace game
