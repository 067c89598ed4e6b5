/*
 * Fills the shared part of a web fatality's model from JSON and gives the concrete models their
 * readers for triggers and jumps. Each function returns false at the first member that fails, and
 * a concrete model's Read chains them so that one failure abandons the whole model.
 */
#include "game/skills/fatality/WebFatalityModel.h"

#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/melee/AttackSkillModel.h"

namespace game {

bool WebFatalityModel::ReadWebFields(const engine::Json& node, WebFatalityModel& model, engine::JsonReader& reader) {
  return ActiveSkillModelRegistry::ReadBaseFields(node, model, reader) &&
         ActiveSkillModelRegistry::ReadMember(node, "webSpawnDuration", model.webSpawnDuration, reader) &&
         AttackSkillModel::ReadHit(node, "webImpactDamage", model.webImpactDamage, reader);
}

bool WebFatalityModel::ReadTrigger(const engine::Json& node, std::string_view member, AnimatorTriggerInfo& out,
                                   engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  // Held in a named variable so that the member stays entered until the return; an unnamed
  // temporary would end before the read.
  auto scope = reader.EnterMember(member);
  return AnimatorTriggerInfo::JsonFields().ReadFields(value, out, reader);
}

bool WebFatalityModel::ReadJump(const engine::Json& node, std::string_view member, JumpAnimationSettings& out,
                                engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!value->is_object()) return reader.Fail("a jump settings object", value);
  // Work goes into a copy, so a failure in a later member leaves out untouched.
  JumpAnimationSettings read = out;
  std::vector<int> axes;
  if (!ReadTrigger(*value, "trigger", read.trigger, reader) ||
      !ActiveSkillModelRegistry::ReadMember(*value, "position", read.position, reader) ||
      !ActiveSkillModelRegistry::ReadMember(*value, "enabledAxis", axes, reader) ||
      !ActiveSkillModelRegistry::ReadMember(*value, "heightCurve", read.heightCurve, reader) ||
      !ActiveSkillModelRegistry::ReadMember(*value, "distanceCurve", read.distanceCurve, reader))
    return false;
  // A short list changes only the axes it names, so [0, 1] writes entries 0 and 1 and leaves the
  // rest; surplus entries are ignored.
  for (std::size_t i = 0; i < axes.size() && i < read.enabledAxis.size(); ++i) read.enabledAxis[i] = axes[i];
  out = std::move(read);
  return true;
}

}  // namespace game
