/*
 * Turns a unit preset into a ready unit. CreateUnit picks and instantiates a template, then fills
 * in stats, skills, skin, weapons and, for enemies, behaviour, and spawns the unit last.
 * InitUnitSkillsManagers builds the combat hub's skill parts and is shared with
 * RefreshPlayerSkills, which runs it again on the remembered hero and preset. Templates are
 * registered both in Awake and in CreateUnit, so creating a unit does not depend on Awake having
 * run.
 */
#include "game/assembly/UnitFactory.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiInstantiate.h"
#include "engine/scene/Templates.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/counters/CounterAttacksManager.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/combat/DamageHandlerUtility.h"
#include "game/combat/DamageSenderUtility.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySkillTaskManager.h"
#include "game/foundation/config/ConfigData.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/EnemyActiveSkillFactory.h"
#include "game/skills/EnemyPassiveSkillsStorage.h"
#include "game/skills/PlayerActiveSkillsFactory.h"
#include "game/skills/PlayerPassiveSkillsFactory.h"
#include "game/skills/SkillTaskManager.h"
#include "game/skills/progression/SkillsService.h"
#include "game/skills/progression/UnitsSkillsDictionary.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/assembly/PlayerController.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "game/assembly/UnitTemplates.h"
#include "game/loot/LootDropper.h"

namespace game {

namespace {

// An enemy's behaviour for its stages and weapons: its own preset's for "", else the named
// preset's (each file read once for this enemy; one that cannot be read is logged and the
// enemy keeps fighting as it did). None for a unit that is not an enemy.
BehaviourSetter EnemyBehaviourSetter(AbstractUnit* unit, const EnemyBehaviourSettings& own) {
  auto* enemy = dynamic_cast<EnemyController*>(unit);
  if (!enemy) return nullptr;
  // Held by shared pointer so that copies of the returned function use one cache.
  auto presets = std::make_shared<std::map<std::string, std::optional<EnemyBehaviourSettings>>>();
  // The enemy is held by a checked reference and its own settings by copy, so the function may
  // outlive both the unit and the preset it came from.
  return [target = engine::Ref<EnemyController>(enemy), own, presets](const std::string& presetName) {
    EnemyController* e = target.Get();
    if (!e) return;
    if (presetName.empty()) {
      e->SetSettings(&own);
      return;
    }
    auto it = presets->find(presetName);
    if (it == presets->end()) {
      UnitPreset preset;
      std::optional<EnemyBehaviourSettings> read;
      if (preset.LoadContent(UnitPreset::ContentPath(presetName))) read = preset.behaviour;
      else engine::Debug::LogError(engine::Format("{0}: bot settings {1} cannot be read, behaviour kept",
                                                  e->gameObject().name(), presetName));
      // A failed read is stored too, as an empty optional. Asking for the same name again then
      // neither opens the file nor logs a second error.
      it = presets->emplace(presetName, std::move(read)).first;
    }
    // An empty entry means the preset could not be read, so the current behaviour stays.
    if (it->second) e->SetSettings(&*it->second);
  };
}

}  // namespace

void UnitFactory::Awake() {
  engine::Engine& e = gameObject().engine();
  e.DontDestroyOnLoad(&gameObject());
  UnitTemplates::Register(e);
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(e);
  // A missing template is only logged here; CreateUnit checks again and returns null for the unit
  // that needs it.
  if (!registry.Has(playerTemplate)) engine::Debug::LogError(engine::Format("UnitFactory: {0} template is not set", "player"));
  if (!registry.Has(enemyTemplate)) engine::Debug::LogError(engine::Format("UnitFactory: {0} template is not set", "enemy"));
}

// Returns null when the template is missing or has no AbstractUnit, so callers must check. The
// step order matters: stats come before the skills built on them, and Spawn comes last so the unit
// is complete when it enters play. A hero starts with the attack power stored by the previous one,
// a bot with 0.
AbstractUnit* UnitFactory::CreateUnit(const UnitPreset& preset, engine::Vector3 position, bool isBot) {
  engine::Engine& e = gameObject().engine();
  UnitTemplates::Register(e);
  // The preset's own template wins; without one, bots and heroes fall back to their separate
  // defaults.
  const std::string& name = !preset.objectTemplate.empty() ? preset.objectTemplate : isBot ? enemyTemplate : playerTemplate;
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(e);
  engine::InstantiateOptions options;
  options.name = isBot ? preset.unitName : "Hero";
  options.position = position;
  engine::GameObject* object = nullptr;
  if (registry.Has(name)) {
    if (_container) {
      std::unique_ptr<engine::DiContainer> sub = _container->CreateSubContainer();
      object = engine::DiInstantiate(*sub, registry, name, options);
    } else {
      object = registry.Instantiate(name, options);
    }
  }
  AbstractUnit* unit = object ? object->GetComponent<AbstractUnit>() : nullptr;
  if (!unit) {
    engine::Debug::LogError(engine::Format("UnitFactory: {0} template is not set", name));
    // An object without a unit component is of no use, so it is destroyed rather than left in the
    // scene.
    if (object) e.Destroy(object);
    return nullptr;
  }
  // 2 stats
  if (UnitStatsManager* stats = unit->StatsManager())
    stats->InitStats(preset.key, preset.stats, preset.changableStats, StatsUtility::GetUnitStats(),
                     StaticStatsUtility::GetUnitStats(), isBot ? 0 : PlayerController::storedAttackPower);
  // 3 skills and chains
  InitUnitSkillsManagers(unit, preset);
  // 4, 5
  unit->unitType = isBot ? UnitType::Enemy : UnitType::Player;
  unit->presetName = preset.name;
  // Only the hero is remembered, together with its preset, because RefreshPlayerSkills needs both
  // to rebuild the skills later.
  if (!isBot) {
    _playerInstance = unit;
    _playerPreset = preset;
  }
  // 6 skin
  unit->SetSkin(_container, preset.skin.skin, preset.skin.skinIndex, preset.skin.icon,
                preset.skin.label.empty() ? preset.unitName : preset.skin.label);
  UnitTemplates::AttachShadow(*unit);
  // 7, 8, 9
  unit->transform().setPosition(position);
  unit->InitializePreset(preset.skinSize, preset.movement);
  auto* weapons = unit->gameObject().GetComponent<WeaponsManager>();
  if (weapons)
    for (const WeaponPreset& weapon : preset.weapons) weapons->EquipWeapon(&weapon);
  if (AbstractUnitAnimator* animator = unit->UnitAnimator())
    animator->SetStyles(preset.idleStyle, preset.idleSpecial, preset.moveStyle);
  // The preset's styles are the ones a unit goes back to when it loses its weapon.
  if (weapons) weapons->OwnStyles(preset.idleStyle, preset.idleSpecial, preset.moveStyle);
  // An enemy's way of fighting, once its stats and skills are in place.
  if (auto* enemy = dynamic_cast<EnemyController*>(unit)) {
    enemy->isBoss = preset.isBoss;
    enemy->lootBox = preset.loot;
    // Added only when the template lacks one, so an enemy does not end up with two droppers.
    if (!object->GetComponent<LootDropper>()) object->AddComponent<LootDropper>();
    enemy->SetSettings(&preset.behaviour);
  }
  // 10
  Spawn(unit);
  return unit;
}

// Builds new handlers, counters, skills and tasks on each call and hands them to the hub together,
// which lets it serve both for a new unit and for a refresh. A unit without a combat hub is left
// as it is.
void UnitFactory::InitUnitSkillsManagers(AbstractUnit* unit, const UnitPreset& preset) {
  if (!unit) return;
  auto* hub = CombatManager::Of(unit);
  if (!hub) return;
  hub->SetDamageHandler(DamageHandlerUtility::GetDamageHandler(unit));
  hub->SetDamageSender(DamageSenderUtility::GetDamageSender(unit));
  auto counters = std::make_shared<CounterAttacksManager>(unit, std::make_unique<CounterAttacksFactory>());
  // CreateUnit calls this before it assigns unitType, so the template must already give the unit
  // its type for the right branch to be taken.
  const bool hero = unit->unitType == UnitType::Player;
  std::shared_ptr<IPassiveSkillsManager> passive;
  std::shared_ptr<IActiveSkillsManager> active;
  std::shared_ptr<ISkillTaskManager> tasks;
  // Stays null without a container, which sends a hero down the same path as enemies.
  SkillsService* skillsService = _container ? _container->Resolve<SkillsService>() : nullptr;
  if (hero && skillsService) {
    // The decoder is looked up by the preset's skin, so heroes with different skins can decode
    // their skills differently.
    const SkillsDecoderConfiguration& decoder =
        ConfigData::GetOrDefault<UnitsSkillsDictionary>().GetDecoder(preset.skin.skin);
    // One sequence is shared by the skill factory's model lookup and the task manager, so both
    // work on the same models. The lambda's copy of the pointer keeps it alive.
    auto sequence = ActiveSkillsUsageSequence::Default();
    passive = PlayerPassiveSkillsFactory(unit, preset.skills, *skillsService, decoder).Build();
    active = PlayerActiveSkillsFactory(unit, preset.skills, *skillsService, decoder,
                                       [sequence](const std::string& name) { return sequence->FindModel(name); })
                 .Build();
    tasks = std::make_shared<SkillTaskManager>(unit, active, preset.skills.activeSkills, sequence);
  } else {
    // Enemies, and a hero made without the skill service (no owned skills beyond its preset).
    active = EnemyActiveSkillFactory(unit, preset.skills).Build();
    // For a hero on this path the behaviour setter is null, since the unit is not an
    // EnemyController.
    passive = EnemyPassiveSkillsStorage(unit, preset.skills, preset.key,
                                        UnitStyles{preset.idleStyle, preset.idleSpecial, preset.moveStyle},
                                        EnemyBehaviourSetter(unit, preset.behaviour))
                  .Build();
    // A hero without the skill service still gets the player's task manager, with a default
    // sequence of its own; only the skills come from the enemy factories.
    if (hero)
      tasks = std::make_shared<SkillTaskManager>(unit, active, preset.skills.activeSkills,
                                                 ActiveSkillsUsageSequence::Default());
    else
      tasks = std::make_shared<EnemySkillTaskManager>(unit, active, preset.skills.activeSkills);
  }
  // The hub must receive all four parts before Init runs on them.
  hub->Build(active, passive, counters, tasks);
  hub->Init();
}

void UnitFactory::RefreshPlayerSkills() {
  // Does nothing before the first hero is made or after the hero is gone, since the stored
  // reference then yields null.
  if (AbstractUnit* hero = _playerInstance.Get()) InitUnitSkillsManagers(hero, _playerPreset);
}

}  // namespace game
