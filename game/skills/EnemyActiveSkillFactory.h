#pragma once
// The enemies' active-skills factory: the preset's loadout only.

#include "game/skills/AbstractActiveSkillsFactory.h"

namespace game {

class EnemyActiveSkillFactory : public AbstractActiveSkillsFactory {
 public:
  using AbstractActiveSkillsFactory::AbstractActiveSkillsFactory;
};

}  // namespace game
