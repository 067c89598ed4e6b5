#pragma once
// The player's skill levels over the "_SKILLS_V1" store. Least form: what the game flow
// calls. SkillLevelUp is raised with (skill, new level) when a skill gains a level; nothing
// raises it yet. RemoveSkillsForTrying takes back lent skills (none are lent yet).

#include "engine/core/Event.h"
#include "game/skills/SkillName.h"
#include "game/skills/SkillsConfiguration.h"

namespace game {

class IntResourcesService;

class SkillsService {
 public:
  SkillsService(IntResourcesService& skillsStore, const SkillsConfiguration& configuration)
      : _skillsStore(&skillsStore), _configuration(&configuration) {}
  SkillsService(const SkillsService&) = delete;
  SkillsService& operator=(const SkillsService&) = delete;

  engine::Event<SkillName, int> SkillLevelUp;

  void RemoveSkillsForTrying() {}

 private:
  IntResourcesService* _skillsStore;
  const SkillsConfiguration* _configuration;
};

}  // namespace game
