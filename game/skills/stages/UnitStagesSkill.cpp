/*
 * Gives a unit the skills, counter attacks and styles of the stage its health falls in, and swaps
 * the skills and counters for a weapon's own while a weapon with settings is held. Old grants
 * leave at once on a stage change, but the new ones come only at the end of the Transition
 * coroutine, which makes the unit vulnerable again as its last step. Transition reads
 * _currentStageIndex, so a running one is stopped before the index changes. The _alive flag is
 * shared with the coroutine and the weapon subscriptions, which can outlast the skill.
 */
#include "game/skills/stages/UnitStagesSkill.h"

#include "engine/core/Debug.h"
#include "engine/routine/Routine.h"
#include "game/combat/CombatManager.h"
#include "game/combat/ICounterAttacksManager.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/foundation/routines/RoutineContainer.h"
#include "game/skills/ActiveSkillContainerJson.h"
#include "game/services/ADS.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

// A unit without a stats manager counts as present, since nothing can report it dead.
bool IsGone(AbstractUnit* unit) {
  if (!unit) return true;
  UnitStatsManager* stats = unit->StatsManager();
  return stats && !stats->IsAlive();
}

// A missing part never blocks the transition: no state reads as IDLE, no hub as no skills or
// reactions, and no movement as standing on the ground.
bool IsCalm(AbstractUnit* unit) {
  UnitState* state = unit->State();
  const UNITSTATE s = state ? state->State() : UNITSTATE::IDLE;
  if (s != UNITSTATE::IDLE && s != UNITSTATE::WALK && s != UNITSTATE::RUN) return false;
  if (CombatManager* hub = CombatManager::Of(unit))
    if (hub->HasActiveSkills() || hub->HasActiveReactions()) return false;
  AbstractMovement* movement = unit->Movement();
  return !movement || movement->IsOnGround();
}

}  // namespace

std::shared_ptr<IPassiveSkill> UnitStagesModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<UnitStagesSkill>(unit, *this);
}

int UnitStagesModel::StageFor(float h) const {
  if (!stages) return -1;
  // Both bounds are included, so the order of the list settles a shared edge: with bands [1, 0.5]
  // and [0.5, 0], a health of 0.5 gives index 0 and 0.49 gives 1.
  for (std::size_t i = 0; i < stages->size(); ++i) {
    const engine::Vector2 band = (*stages)[i].healthBorders;
    if (band.y <= h && h <= band.x) return static_cast<int>(i);
  }
  return -1;
}

// Each stage is appended as soon as it is complete, so after a failure out still holds the stages
// before the bad one. A caller must go by the result and not by the size of the list.
bool UnitStagesModel::ReadStages(const engine::Json& list, engine::JsonReader& reader, std::vector<UnitStage>& out) {
  if (!list.is_array()) return reader.Fail("an array of unit stages", &list);
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto item = reader.EnterIndex(i);
    const engine::Json& node = list[i];
    if (!node.is_object()) return reader.Fail("a unit stage object", &node);
    UnitStage stage;
    if (const engine::Json* v = engine::JsonReader::Member(node, "healthBorders")) {
      auto scope = reader.EnterMember("healthBorders");
      if (!reader.Read(v, stage.healthBorders)) return false;
    }
    // A CustomMovement that is not an object is passed over without an error. Enabled then stays
    // false and the stage uses the preset's styles.
    if (const engine::Json* v = engine::JsonReader::Member(node, "CustomMovement"); v && v->is_object()) {
      auto scope = reader.EnterMember("CustomMovement");
      // The three numbers share one loop through pointers to their fields; Enabled is a bool and
      // is read separately below. An absent name keeps its default.
      for (auto [name, field] : {std::pair<const char*, int*>{"IdleSpecial", &stage.CustomMovement.IdleSpecial},
                                 {"IdleDefault", &stage.CustomMovement.IdleDefault},
                                 {"MoveStyle", &stage.CustomMovement.MoveStyle}})
        if (const engine::Json* f = engine::JsonReader::Member(*v, name)) {
          auto inner = reader.EnterMember(name);
          if (!reader.Read(f, *field)) return false;
        }
      if (const engine::Json* f = engine::JsonReader::Member(*v, "Enabled")) {
        auto inner = reader.EnterMember("Enabled");
        if (!reader.Read(f, stage.CustomMovement.Enabled)) return false;
      }
    }
    if (const engine::Json* v = engine::JsonReader::Member(node, "EnableStageAnimation"); v && !v->is_null()) {
      auto scope = reader.EnterMember("EnableStageAnimation");
      if (!AnimatorTriggerInfo::JsonFields().ReadFields(v, stage.EnableStageAnimation, reader)) return false;
    }
    // Null means the same as absent here and for skillsOnStage, while any other value that is not
    // an array fails the read.
    if (const engine::Json* v = engine::JsonReader::Member(node, "counterActions"); v && !v->is_null()) {
      auto scope = reader.EnterMember("counterActions");
      if (!v->is_array()) return reader.Fail("an array of counter attack models", v);
      for (std::size_t k = 0; k < v->size(); ++k) {
        auto entry = reader.EnterIndex(k);
        auto counter = std::make_shared<CounterAttackModel>();
        if (!CounterAttackModel::JsonFields().ReadFields(&(*v)[k], *counter, reader)) return false;
        stage.counterActions.push_back(std::move(counter));
      }
    }
    if (const engine::Json* v = engine::JsonReader::Member(node, "skillsOnStage"); v && !v->is_null()) {
      auto scope = reader.EnterMember("skillsOnStage");
      if (!v->is_array()) return reader.Fail("an array of loadout entries", v);
      for (std::size_t k = 0; k < v->size(); ++k) {
        auto entry = reader.EnterIndex(k);
        ActiveSkillContainer container;
        if (!ActiveSkillContainerJson::Read((*v)[k], reader, container)) return false;
        stage.skillsOnStage.push_back(std::move(container));
      }
    }
    out.push_back(std::move(stage));
  }
  return true;
}

// The model is kept by pointer, so it must outlive the skill. The invulnerability decorator is
// built once because the same object has to be handed to both the add and the remove.
UnitStagesSkill::UnitStagesSkill(AbstractUnit* unit, const UnitStagesModel& model)
    : AbstractPassiveSkill(unit, model), _stagesModel(&model) {
  _invulnerable = std::make_shared<UpdateStatsDecorator>(
      std::vector<StatOperationModel>{StatOperationModel{StatsUtility::INVULNERABLE, StatOperation::Plus, 1}});
  // A transition waits for the unit to be calm, so it runs where a hit does not stop it.
  if (ADS* persistent = ADS::Instance()) {
    // The handle to the host is checked before the container is used, because the host can go away
    // before the skill does. With neither host available both stay empty, and EnableStage then
    // only records the index.
    _routineHost = persistent;
    _setStageRoutine = std::make_unique<RoutineContainer>(RoutineTarget(static_cast<IRoutineRunner&>(*persistent)));
  } else if (CombatManager* hub = CombatManager::Of(unit)) {
    _routineHost = hub;
    _setStageRoutine = std::make_unique<RoutineContainer>(RoutineTarget(static_cast<engine::RoutineHost&>(*hub)));
  }
}

// The flag is lowered first, so whatever still holds it sees that the skill is gone before the
// rest is released. Stopping the transition also takes back an invulnerability it had not yet
// removed.
UnitStagesSkill::~UnitStagesSkill() {
  *_alive = false;
  Unsubscribe();
  StopTransition();
}

void UnitStagesSkill::EnableOnUnit() {
  AbstractUnit* unit = Unit();
  // The test on _weapons keeps a second enabling from subscribing twice.
  if (auto* weapons = unit ? unit->gameObject().GetComponent<WeaponsManager>() : nullptr; weapons && !_weapons) {
    _weapons = weapons;
    _equippedToken = weapons->ReplaceWeapon.Add(
        [this](WeaponController* weapon, WeaponController* previous) { WeaponEquipped(weapon, previous); }, _alive);
    _droppedToken = weapons->Dropped.Add([this](WeaponController* weapon) { WeaponDropped(weapon); }, _alive);
  }
  ApplyHealth();
}

// Can be called repeatedly: once the handle is reset, a later call finds no manager and removes
// nothing.
void UnitStagesSkill::Unsubscribe() {
  if (WeaponsManager* weapons = _weapons.Get()) {
    weapons->ReplaceWeapon.Remove(_equippedToken);
    weapons->Dropped.Remove(_droppedToken);
  }
  _weapons.Reset();
  _equippedToken = _droppedToken = 0;
}

bool UnitStagesSkill::IsSwitching() const { return _setStageRoutine && _routineHost.Get() && _setStageRoutine->IsPlaying(); }

void UnitStagesSkill::HandleEvent(UnitEvent unitEvent) {
  if (unitEvent == UnitEvent::HealthChanged) ApplyHealth();
}

void UnitStagesSkill::DisableOnUnit() {
  Unsubscribe();
  DisableCurrentStage();
}

void UnitStagesSkill::WeaponEquipped(WeaponController* weapon, WeaponController* previous) {
  if (!weapon || !weapon->Preset().UseWeaponSettings) return;
  // This also stops a transition under way, which would otherwise add the stage's skills on top of
  // the weapon's.
  DisableCurrentStage();
  const std::string& botSettings = weapon->Preset().settingsForUnit.botSettings;
  if (!botSettings.empty() && _stagesModel->setBehaviour) _stagesModel->setBehaviour(botSettings);
  // Only a weapon with settings grants anything: the previous one's grants leave.
  RemoveWeaponGrants();
  AddWeaponGrants(*weapon);
  // From here ApplyHealth returns early, so health changes enter no stage until the weapon is
  // dropped.
  _isWeaponSettingsSelected = true;
}

void UnitStagesSkill::WeaponDropped(WeaponController* weapon) {
  if (!weapon || !weapon->Preset().UseWeaponSettings) return;
  // Cleared before the held weapon is looked at, because WeaponEquipped may set it again.
  _isWeaponSettingsSelected = false;
  RemoveWeaponGrants();
  WeaponsManager* weapons = _weapons.Get();
  if (WeaponController* held = weapons ? weapons->CurrentWeapon() : nullptr; held && held->Preset().UseWeaponSettings)
    WeaponEquipped(held, nullptr);
  else if (_stagesModel->setBehaviour)
    _stagesModel->setBehaviour("");
  // Does nothing when the branch above selected another weapon with settings, since the flag is
  // then true again.
  ApplyHealth();
}

// Expects both grant lists to be empty, which RemoveWeaponGrants sees to just before the call. The
// loop that adds skills runs over the whole list, so leftovers would be granted a second time.
void UnitStagesSkill::AddWeaponGrants(const WeaponController& weapon) {
  CombatManager* hub = CombatManager::Of(Unit());
  if (!hub) return;
  const WeaponUnitSettings& settings = weapon.Preset().settingsForUnit;
  if (ISkillTaskManager* tasks = hub->SkillTaskManager()) {
    for (const auto& container : settings.ActiveSkillContainers)
      if (container) _weaponSkills.push_back(*container);
    // Entries come from two places, the ready containers above and the raw JSON here, and are
    // gathered in one list so that removal can treat them alike.
    ReadWeaponSkills(settings, _weaponSkills);
    for (const ActiveSkillContainer& container : _weaponSkills) tasks->AddSkill(container);
  }
  if (ICounterAttacksManager* counters = hub->CounterAttacks())
    for (const CounterAttackModel& model : settings.CounterAttackModels) {
      // The pointer given to the manager is also the one stored, so the removal later passes the
      // identical object.
      auto copy = std::make_shared<const CounterAttackModel>(model);
      _weaponCounters.push_back(copy);
      counters->Add(copy);
    }
}

void UnitStagesSkill::ReadWeaponSkills(const WeaponUnitSettings& settings, std::vector<ActiveSkillContainer>& out) {
  const engine::Json& list = settings.ActiveSkillContainersJson;
  // Null means the weapon lists no entries, which is not an error; any other value that is not an
  // array is logged and grants nothing.
  if (list.is_null()) return;
  engine::JsonReader reader(settings.ActiveSkillContainersSource);
  auto scope = reader.EnterMember("ActiveSkillContainers");
  if (!list.is_array()) {
    reader.Fail("an array of loadout entries", &list);
    engine::Debug::LogError(reader.Error()->Text());
    return;
  }
  // A bad entry is left out (logged); the others are granted.
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto entry = reader.EnterIndex(i);
    ActiveSkillContainer container;
    if (ActiveSkillContainerJson::Read(list[i], reader, container)) {
      out.push_back(std::move(container));
    } else {
      engine::Debug::LogError(reader.Error()->Text());
      // Cleared so that the error of one entry does not carry over to the next.
      reader.ClearError();
    }
  }
}

void UnitStagesSkill::RemoveWeaponGrants() {
  CombatManager* hub = CombatManager::Of(Unit());
  ISkillTaskManager* tasks = hub ? hub->SkillTaskManager() : nullptr;
  ICounterAttacksManager* counters = hub ? hub->CounterAttacks() : nullptr;
  for (const ActiveSkillContainer& container : _weaponSkills)
    if (tasks) tasks->RemoveSkill(container);
  for (const CounterAttackModelPtr& model : _weaponCounters)
    if (counters) counters->Remove(model);
  // The lists are emptied even when the hub or a manager is gone, so that the next weapon starts
  // with none of these entries.
  _weaponSkills.clear();
  _weaponCounters.clear();
}

void UnitStagesSkill::ApplyHealth() {
  AbstractUnit* unit = Unit();
  HealthSystem* health = unit ? unit->Health() : nullptr;
  if (_isWeaponSettingsSelected || !health) return;
  const int index = _stagesModel->StageFor(health->Noramalized());
  // A health between bands and one still in the current band both change nothing. With bands [1,
  // 0.5] and [0.5, 0], falling from 0.7 to 0.6 stays at index 0, and falling on to 0.4 switches to
  // 1.
  if (index < 0 || index == _currentStageIndex) return;
  DisableCurrentStage();
  EnableStage(index);
}

// The index is left as it is; only the grants go. A transition stopped early has not granted
// anything yet, but the removals are requested all the same, so the managers must accept entries
// they do not hold.
void UnitStagesSkill::DisableCurrentStage() {
  StopTransition();
  if (_currentStageIndex < 0 || _currentStageIndex >= static_cast<int>(_stagesModel->stages->size())) return;
  AbstractUnit* unit = Unit();
  CombatManager* hub = CombatManager::Of(unit);
  ISkillTaskManager* tasks = hub ? hub->SkillTaskManager() : nullptr;
  const UnitStage& stage = (*_stagesModel->stages)[static_cast<std::size_t>(_currentStageIndex)];
  if (tasks)
    for (const ActiveSkillContainer& container : stage.skillsOnStage) tasks->RemoveSkill(container);
  if (ICounterAttacksManager* counters = hub ? hub->CounterAttacks() : nullptr)
    for (const CounterAttackModelPtr& model : stage.counterActions) counters->Remove(model);
}

void UnitStagesSkill::EnableStage(int index) {
  StopTransition();
  // Set before the transition starts, because the coroutine looks its stage up by this index and
  // because further health events in the same band must not start it over.
  _currentStageIndex = index;
  AbstractUnit* unit = Unit();
  if (!unit || !_setStageRoutine || !_routineHost.Get()) return;
  if (UnitStatsManager* stats = unit->StatsManager()) {
    // Has to be applied before Start, since the coroutine is what takes it off, and with a calm
    // unit and no stage animation it reaches that point without a single wait.
    stats->ChangeableStats.AddDecoratorAtEnd(_invulnerable);
    _decoratorApplied = true;
  }
  _setStageRoutine->Start(Transition(this, _alive));
}

void UnitStagesSkill::StopTransition() {
  // The container is touched only while its host exists, but the decorator is removed in either
  // case.
  if (_setStageRoutine && _routineHost.Get()) _setStageRoutine->Stop();
  RemoveDecorator();
}

void UnitStagesSkill::RemoveDecorator() {
  // The flag pairs each removal with one add, so the several paths that end a transition can all
  // call this freely.
  if (!_decoratorApplied) return;
  _decoratorApplied = false;
  AbstractUnit* unit = Unit();
  if (UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr) stats->ChangeableStats.RemoveDecorator(_invulnerable);
}

// The flag is passed by value, so the coroutine owns a share of it and can read it after the skill
// is destroyed. After every wait it must be tested before anything is reached through skill.
engine::Routine UnitStagesSkill::Transition(UnitStagesSkill* skill, std::shared_ptr<bool> alive) {
  // Calm: checked at once, then every frame. A unit that dies or goes meanwhile ends it.
  while (*alive && !IsGone(skill->Unit()) && !IsCalm(skill->Unit())) co_await engine::NextFrame{};
  if (!*alive) co_return;
  if (IsGone(skill->Unit())) {
    skill->RemoveDecorator();
    co_return;
  }
  // This reference is held across the waits below, and is used after them only once the flag has
  // shown the skill to be alive.
  const UnitStage& stage = (*skill->_stagesModel->stages)[static_cast<std::size_t>(skill->_currentStageIndex)];
  if (!stage.EnableStageAnimation.parameterName.empty()) {
    co_await engine::EndOfFrame{};
    AbstractUnit* unit = skill->Unit();
    // The unit may have died during the wait, so it is tested again before its state is changed.
    // The decorator can be removed only through a living skill.
    if (!*alive || IsGone(unit)) {
      if (*alive) skill->RemoveDecorator();
      co_return;
    }
    if (UnitState* state = unit->State()) state->State(UNITSTATE::STUNN);
    AbstractUnitAnimator* animator = unit->UnitAnimator();
    // Without an animator the length is 0, and the stage goes on with no real pause.
    const float duration = animator ? animator->SetTrigger(stage.EnableStageAnimation) : 0.0f;
    co_await engine::Seconds(duration);
    if (!*alive) co_return;
    // Fetched again, because the earlier pointer may have gone stale while the animation played.
    unit = skill->Unit();
    if (IsGone(unit)) {
      skill->RemoveDecorator();
      co_return;
    }
    if (UnitState* state = unit->State()) state->State(UNITSTATE::IDLE);
  }
  // Not null here: on both paths IsGone was checked after the last wait.
  AbstractUnit* unit = skill->Unit();
  if (skill->_stagesModel->setBehaviour) skill->_stagesModel->setBehaviour("");
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) {
    const IdleSettings& custom = stage.CustomMovement;
    const UnitStyles& preset = skill->_stagesModel->presetStyles;
    if (custom.Enabled)
      animator->SetStyles(custom.IdleDefault, custom.IdleSpecial, custom.MoveStyle);
    else
      animator->SetStyles(preset.idleStyle, preset.idleSpecial, preset.moveStyle);
  }
  // Granted only now, so the unit cannot use the new stage's skills while it waits or plays the
  // stage animation.
  if (CombatManager* hub = CombatManager::Of(unit)) {
    if (ISkillTaskManager* tasks = hub->SkillTaskManager())
      for (const ActiveSkillContainer& container : stage.skillsOnStage) tasks->AddSkill(container);
    if (ICounterAttacksManager* counters = hub->CounterAttacks())
      for (const CounterAttackModelPtr& model : stage.counterActions) counters->Add(model);
  }
  skill->RemoveDecorator();
}

}  // namespace game
