#pragma once
// The enemies' passive-skills factory: the preset's passives, then a run-time
// UnitStagesModel over the preset's own stages list (added also when it is empty; a unit
// without stages then simply never switches), keyed by the preset's key, with the enemy's
// behaviour setter.

#include "game/skills/AbstractPassiveSkillsFactory.h"
#include "game/skills/stages/UnitStagesModel.h"

namespace game {

class EnemyPassiveSkillsStorage : public AbstractPassiveSkillsFactory {
 public:
  EnemyPassiveSkillsStorage(AbstractUnit* unit, SkillsList preset, std::string presetKey, UnitStyles presetStyles,
                            BehaviourSetter setBehaviour = nullptr)
      : AbstractPassiveSkillsFactory(unit, std::move(preset)),
        _presetKey(std::move(presetKey)),
        _presetStyles(presetStyles),
        _setBehaviour(std::move(setBehaviour)) {}

 protected:
  std::vector<std::shared_ptr<const PassiveSkillModel>> RunTimeModels() const override {
    auto stages = std::make_shared<UnitStagesModel>();
    stages->key = _presetKey;
    if (_preset.stages) stages->stages = _preset.stages;
    stages->presetStyles = _presetStyles;
    stages->setBehaviour = _setBehaviour;
    return {stages};
  }

 private:
  std::string _presetKey;
  UnitStyles _presetStyles;
  BehaviourSetter _setBehaviour;
};

}  // namespace game
