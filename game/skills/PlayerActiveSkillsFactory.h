#pragma once
// The hero's active-skills factory: before the preset's loadout, the skills the player owns.
// For each SkillName in enumeration order whose level (SkillsService::GetSkillLevel) is above
// 0, every active model the decoder grants for that skill and level, in list order. Locked
// (-1) and unbought (0) skills add nothing. The decoder names models by SkillName; `resolve`
// finds the hero's model of a name (a name it does not know logs an error and adds nothing).

#include <functional>
#include <memory>
#include <string>

#include "game/skills/AbstractActiveSkillsFactory.h"

namespace game {

class SkillsDecoderConfiguration;
class SkillsService;

class PlayerActiveSkillsFactory : public AbstractActiveSkillsFactory {
 public:
  using ModelResolver = std::function<std::shared_ptr<ActiveSkillModel>(const std::string& skillName)>;

  PlayerActiveSkillsFactory(AbstractUnit* unit, SkillsList preset, const SkillsService& skillsService,
                            const SkillsDecoderConfiguration& skillsDecoder, ModelResolver resolve);

 protected:
  void AddExtraSkills(Building& building) override;

 private:
  const SkillsService* _skillsService;
  const SkillsDecoderConfiguration* _skillsDecoder;
  ModelResolver _resolve;
};

}  // namespace game
