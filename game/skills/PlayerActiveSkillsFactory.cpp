/*
 * Adds the active skills the player owns to the hero's build, going from skill levels to model
 * names and from names to models. The level service and the decoder are kept as plain pointers to
 * the constructor's arguments, so both must outlive the factory.
 */
#include "game/skills/PlayerActiveSkillsFactory.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/skills/progression/SkillsDecoderConfiguration.h"
#include "game/skills/progression/SkillsService.h"

namespace game {

PlayerActiveSkillsFactory::PlayerActiveSkillsFactory(AbstractUnit* unit, SkillsList preset,
                                                     const SkillsService& skillsService,
                                                     const SkillsDecoderConfiguration& skillsDecoder,
                                                     ModelResolver resolve)
    : AbstractActiveSkillsFactory(unit, std::move(preset)),
      _skillsService(&skillsService),
      _skillsDecoder(&skillsDecoder),
      _resolve(std::move(resolve)) {}

void PlayerActiveSkillsFactory::AddExtraSkills(Building& building) {
  for (int i = 0; i < SkillNameCount; ++i) {
    const auto skill = static_cast<SkillName>(i);
    const int level = _skillsService->GetSkillLevel(skill);
    if (level <= 0) continue;
    for (const std::string& name : _skillsDecoder->GetActiveSkills(skill, level)) {
      // Without a resolver every granted name counts as unknown. An unknown name is logged and
      // skipped, so it does not cost the hero the remaining skills.
      std::shared_ptr<ActiveSkillModel> model = _resolve ? _resolve(name) : nullptr;
      if (!model) {
        engine::Debug::LogError(engine::Format("Skill model {0} granted by {1} level {2} is not known", name,
                                               SkillNameText(skill), level));
        continue;
      }
      building.Add(model);
    }
  }
}

}  // namespace game
