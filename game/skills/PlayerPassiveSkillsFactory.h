#pragma once
// The hero's passive-skills factory: after the preset's passives, the passive models the
// player's owned skills grant (for each SkillName in enumeration order with a level above 0,
// the decoder's passive models of that level, in list order).

#include "game/skills/AbstractPassiveSkillsFactory.h"

namespace game {

class SkillsDecoderConfiguration;
class SkillsService;

class PlayerPassiveSkillsFactory : public AbstractPassiveSkillsFactory {
 public:
  PlayerPassiveSkillsFactory(AbstractUnit* unit, SkillsList preset, const SkillsService& skillsService,
                             const SkillsDecoderConfiguration& skillsDecoder);

  std::vector<std::string> ExtraPassiveSkills() const override;

 private:
  const SkillsService* _skillsService;
  const SkillsDecoderConfiguration* _skillsDecoder;
};

}  // namespace game
