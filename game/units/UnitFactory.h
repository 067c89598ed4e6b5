#pragma once
// Makes units. Least form: the hero only. CreateUnit(preset, position, false) makes an
// inactive object "Hero" in the active scene with a HealthSystem filled to the preset's
// health and a PlayerController named after the preset; the flow activates it when the
// fight starts. Bots join with the enemies (CreateUnit with isBot logs an error and makes
// nothing). InitUnitSkillsManagers does nothing until the skills are built.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitPreset.h"

namespace game {

class UnitFactory : public engine::Component {
 public:
  UnitFactory() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  AbstractUnit* CreateUnit(const UnitPreset& preset, engine::Vector3 position, bool isBot);
  void InitUnitSkillsManagers(AbstractUnit* unit, const UnitPreset& preset) {}
};

}  // namespace game
