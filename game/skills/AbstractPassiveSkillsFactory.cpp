#include "game/skills/AbstractPassiveSkillsFactory.h"

#include "game/units/AbstractUnit.h"

namespace game {

namespace {

// A unit's passive skills while the game has none.
class NoPassiveSkills final : public IPassiveSkillsManager {
 public:
  void Init() override {}
  void Clean() override {}
  void Tick(float) override {}
};

}  // namespace

AbstractPassiveSkillsFactory::AbstractPassiveSkillsFactory(AbstractUnit* unit, SkillsList preset)
    : _unit(unit), _preset(std::move(preset)) {}

std::shared_ptr<IPassiveSkillsManager> AbstractPassiveSkillsFactory::Build() {
  return std::make_shared<NoPassiveSkills>();
}

}  // namespace game
