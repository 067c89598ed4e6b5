#pragma once
// The skill of UnitStagesModel (see there for the rules).

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/skills/passive/AbstractPassiveSkill.h"
#include "game/skills/stages/UnitStagesModel.h"
#include "game/units/UpdateStatsDecorator.h"

namespace game {

class RoutineContainer;
class WeaponController;
class WeaponsManager;
struct WeaponUnitSettings;

class UnitStagesSkill : public AbstractPassiveSkill {
 public:
  UnitStagesSkill(AbstractUnit* unit, const UnitStagesModel& model);
  ~UnitStagesSkill() override;

  void HandleEvent(UnitEvent unitEvent) override;

  int CurrentStageIndex() const { return _currentStageIndex; }
  // A held weapon's settings override the stages.
  bool IsWeaponSettingsSelected() const { return _isWeaponSettingsSelected; }
  // A transition is under way.
  bool IsSwitching() const;

 protected:
  void EnableOnUnit() override;
  void DisableOnUnit() override;

 private:
  void ApplyHealth();
  void DisableCurrentStage();
  void EnableStage(int index);
  void StopTransition();
  void RemoveDecorator();
  void WeaponEquipped(WeaponController* weapon, WeaponController* previous);
  void WeaponDropped(WeaponController* weapon);
  void AddWeaponGrants(const WeaponController& weapon);
  // The loadout entries content lists for a weapon, each good one appended to `out`.
  static void ReadWeaponSkills(const WeaponUnitSettings& settings, std::vector<ActiveSkillContainer>& out);
  void RemoveWeaponGrants();
  void Unsubscribe();
  static engine::Routine Transition(UnitStagesSkill* skill, std::shared_ptr<bool> alive);

  const UnitStagesModel* _stagesModel;
  int _currentStageIndex = -1;
  std::unique_ptr<RoutineContainer> _setStageRoutine;
  engine::Ref<engine::Object> _routineHost;
  bool _isWeaponSettingsSelected = false;
  // What the held weapon granted (own copies, taken back when it goes).
  std::vector<CounterAttackModelPtr> _weaponCounters;
  std::vector<ActiveSkillContainer> _weaponSkills;
  engine::Ref<WeaponsManager> _weapons;
  engine::EventToken _equippedToken = 0;
  engine::EventToken _droppedToken = 0;
  std::shared_ptr<UpdateStatsDecorator> _invulnerable;
  bool _decoratorApplied = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
