#pragma once
// The first project-wide installer. Binds, in this order (every binding a single instance):
//  1 the global store "_GLOBAL_V1" (negatives refused) with its default resources from the
//    configuration's cash settings, id Resources;
//  2 the internal statistics "INNER_STATS_V1" (negatives refused): Play, Shop, SkillsShop,
//    SplashScreen, NextButton, LobbyLoaded created at 0 where they do not exist, id
//    InternalStats;
//  3 the hero's stats "_STATS_V1" (negatives refused): rank 1, unitLevel 1, armor 0, damage
//    0, attackPower 0, health 0 set at every start, id Stats; the characters configuration
//    and CharacterStatsService;
//  4 the skill levels "_SKILLS_V1" (negatives allowed: -1 is locked), id Skills; the skills
//    configuration and SkillsService;
//  5 the list of every configuration field (id All), ISaveLoadConfigService and
//    IConfigProviderService (made now: it gives ConfigData its statics at once);
//  6 SceneLoader;
//  7 a popup manager made from its template under this installer's object;
//  8 the effects catalogue "EffectsDictionary" (its templates registered) and
//    EffectsPoolsManger;
//  9 the unit factory made from its template (kept across scene loads);
// 10 PlayerUpgradeHandler;
// 11 DemoGameProgress (default completeDemo) as IDemoGameProgress.
// The stores are made and loaded as they are bound, so the order is the order of their
// reads of saved data.

#include <functional>

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/effects/EffectsDictionaryStorage.h"
#include "game/meta/CharactersConfiguration.h"

namespace game {

class ConfigRecords;

class GlobalInstaller : public engine::Component, public engine::Installer {
 public:
  // A template: builds its object (under `parent`, when given) and returns it.
  using Template = std::function<engine::GameObject*(engine::Transform* parent)>;

  GlobalInstaller();

  bool completeDemo = true;
  ConfigRecords* configData = nullptr;
  CharactersConfiguration _charactersConfiguration;
  Template _popupManager;
  Template _unitFactory;
  EffectsDictionaryStorage _effectsStorage;  // kept with the content; the bindings load it by name

  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game
