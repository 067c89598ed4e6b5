/*
 * Collects the names of the passive models that the player's skill levels grant. The level service
 * is asked again on each call, and the names are returned unresolved.
 */
#include "game/skills/PlayerPassiveSkillsFactory.h"

#include "game/skills/progression/SkillsDecoderConfiguration.h"
#include "game/skills/progression/SkillsService.h"

namespace game {

PlayerPassiveSkillsFactory::PlayerPassiveSkillsFactory(AbstractUnit* unit, SkillsList preset,
                                                       const SkillsService& skillsService,
                                                       const SkillsDecoderConfiguration& skillsDecoder)
    : AbstractPassiveSkillsFactory(unit, std::move(preset)),
      _skillsService(&skillsService),
      _skillsDecoder(&skillsDecoder) {}

std::vector<std::string> PlayerPassiveSkillsFactory::ExtraPassiveSkills() const {
  std::vector<std::string> names;
  for (int i = 0; i < SkillNameCount; ++i) {
    const auto skill = static_cast<SkillName>(i);
    const int level = _skillsService->GetSkillLevel(skill);
    if (level <= 0) continue;
    // Names are appended without a duplicate check, so a model granted by two skills is listed
    // twice.
    for (std::string& name : _skillsDecoder->GetPassiveSkills(skill, level)) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace game
