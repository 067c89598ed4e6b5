/*
 * Reads the content fields that the web skills' models share. Each reader returns false on a
 * failure the reader has recorded, so callers can chain them with && and stop at the first bad
 * field. Follow-up skills are given as file names, which both model readers resolve through one
 * shared lookup.
 */
#include "game/skills/web/WebSkillModel.h"

#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/melee/AttackSkillModel.h"

namespace game {

bool WebSkillModel::ReadFields(const engine::Json& node, WebSkillModel& model, engine::JsonReader& reader) {
  return ActiveSkillModelRegistry::ReadBaseFields(node, model, reader) &&
         ActiveSkillModelRegistry::ReadMember(node, "returnToNormalRotationDuration",
                                              model.returnToNormalRotationDuration, reader);
}

bool WebSkillModel::ReadTrigger(const engine::Json& node, std::string_view member, AnimatorTriggerInfo& out,
                                engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  // The scope has to be a named variable: it stays open until the return, so an error in the
  // trigger is reported under this member.
  auto scope = reader.EnterMember(member);
  return AnimatorTriggerInfo::JsonFields().Read(*value, out, reader);
}

bool WebSkillModel::ReadHit(const engine::Json& node, std::string_view member, DamageObjectPtr& out,
                            engine::JsonReader& reader) {
  return AttackSkillModel::ReadHit(node, member, out, reader);
}

namespace {

// The value must not be null, which both callers ensure. The output is written only once the model
// is found, so a failed name leaves it as it was.
bool ReadModelName(const engine::Json* value, std::shared_ptr<ActiveSkillModel>& out, engine::JsonReader& reader) {
  if (!value->is_string()) return reader.Fail("the name of a skill model file", value);
  static const auto files = ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath(ContentFiles::SkillModels));
  std::shared_ptr<ActiveSkillModel> model = files(value->get<std::string>());
  if (!model) return reader.Fail("the name of a skill model file under content/skills", value);
  out = std::move(model);
  return true;
}

}  // namespace

bool WebSkillModel::ReadModel(const engine::Json& node, std::string_view member,
                              std::shared_ptr<ActiveSkillModel>& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  return ReadModelName(value, out, reader);
}

bool WebSkillModel::ReadModels(const engine::Json& node, std::string_view member,
                               std::vector<std::shared_ptr<ActiveSkillModel>>& out, engine::JsonReader& reader) {
  // Cleared before the member is looked up, so a missing list empties whatever the model held
  // instead of keeping it.
  out.clear();
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!value->is_array()) return reader.Fail("an array of skill model file names", value);
  for (std::size_t i = 0; i < value->size(); ++i) {
    auto item = reader.EnterIndex(i);
    std::shared_ptr<ActiveSkillModel> model;
    // A null entry inside the array fails here, although null for the whole member is accepted.
    // With three names and a bad second one, the list is left holding just the first.
    if (!ReadModelName(&(*value)[i], model, reader)) return false;
    out.push_back(std::move(model));
  }
  return true;
}

}  // namespace game
