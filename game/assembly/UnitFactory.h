#pragma once
// Turns a unit preset into a living unit (a persistent scene singleton):
// CreateUnit(preset, position, isBot):
//   1. the enemy or hero object template (the preset's objectTemplate when set) through a
//      sub-container, in the active scene; its own unitType decides its hit layers;
//   2. stats, resources and health from the preset (attack power 0 for an enemy, the
//      previous hero's for the hero);
//   3. skill managers and chains (InitUnitSkillsManagers): handler and sender chains, then
//      the skill managers, then the hub's Build and Init;
//   4. unitType from isBot; 5. the hero is remembered as the player instance;
//   6. the skin; 7. the position; 8. scale and movement values; 9. animation styles;
//   an enemy controller then gets its preset's behaviour (its tree starts);
//   10. SpawnUnit is raised and the unit returned.
// A template that cannot be made logs "UnitFactory: {0} template is not set" and gives none.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/di/IConstructable.h"
#include "engine/math/Vector3.h"
#include "game/foundation/utility/Singletone.h"
#include "game/assembly/UnitPreset.h"

namespace engine {
class DiContainer;
}

namespace game {

class AbstractUnit;

class UnitFactory : public Singletone<UnitFactory>, public engine::IConstructable {
 public:
  UnitFactory() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  static inline engine::Event<AbstractUnit*> SpawnUnit;
  static inline engine::Event<AbstractUnit*> DespawnUnit;

  std::string enemyTemplate = "MeleeEnemyUnit";
  std::string playerTemplate = "HeroUnit";

  void Construct(engine::DiContainer& container) override { _container = &container; }
  void Awake() override;

  AbstractUnit* CreateUnit(const UnitPreset& preset, engine::Vector3 position, bool isBot);
  void InitUnitSkillsManagers(AbstractUnit* unit, const UnitPreset& preset);
  void RefreshPlayerSkills();
  AbstractUnit* PlayerInstance() const { return _playerInstance.Get(); }

  static void Spawn(AbstractUnit* unit) {
    if (!SpawnUnit.Empty()) SpawnUnit.Raise(unit);
  }
  static void Despawn(AbstractUnit* unit) {
    if (!DespawnUnit.Empty()) DespawnUnit.Raise(unit);
  }

 private:
  engine::DiContainer* _container = nullptr;
  engine::Ref<AbstractUnit> _playerInstance;
  UnitPreset _playerPreset;
};

}  // namespace game
