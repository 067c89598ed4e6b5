#pragma once
// The root record of level generation (configuration "LevelsGenerator"): how far from the
// hero wave enemies enter, the box of every level wall and trigger, every enemy preset that
// can be met (Units) and those known from the start (BaseAvailableUnits), the level slots
// and shared layouts (Levels), and when new enemies are unlocked (NewEnemiesConditions).
//
// Content (config/LevelsGenerator.json; presets by their content name, layouts by key, each
// layout in levels/schemes/<key>.json; enumerations as text):
//   { "enemySpawnDistance": [5, 9], "exitWallTriggerSize": [1, 10, 20],
//     "units": ["melee_enemy", ...], "baseAvailableUnits": ["melee_enemy"],
//     "enableDebug": false, "debugLevel": <slot>,
//     "levels": [ { "isBoss": false, "scene": "Arena", "spawnPointOffset": 0,
//                   "scheme": null | "<key>", "onLoopType": "Any" } ],
//     "schemes": ["<key>", ...],
//     "newEnemiesConditions": { "levelConditions": [ { "levelNumber": 3, "newUnits": [...] } ],
//                               "skillConditions": [ { "skillName": "WebStrike", "skillLevel": 2,
//                                                      "newUnits": [...] } ] } }
//   layout: { "isBoss", "canBeSelectedForNewCharacters",
//             "stages": [ { "type": "Battle", "stageWidth": 15, "globalAttackCooldown": 0,
//                           "globalSeriesOfAttackCooldown": 0, "maxSeries": 4, "maxAttackers": 4,
//                           "waves": [ { "spawnNextConditionValue": 0.3,
//                                        "enemyPresets": [ { "spawnType": "OffScreenRight",
//                                          "zAxisSpawn": 0.5, "spawnDelay": 0,
//                                          "interruptDelay": false, "randomType": "RandomAll",
//                                          "preset": null | "<preset name>" } ] } ],
//                           "props": [ { "prop": "Crate", "at": 0.4, "zAxis": 0.3 } ] } ] }
//
// Load checks, each a logged error naming the file, the JSON path and what was expected: a
// layout without stages, a stage width <= 0, a wave without enemies, a threshold that is
// not a finite number, an unknown enumeration text, a preset not among "units" or whose
// file cannot be read, a preset with no health, a random kind with no base preset of that
// kind. A bad layout is left out (its slots get a shared one); a bad slot or condition
// entry is left out; zAxisSpawn is clamped into [0, 1]. A prop that is not an object or
// names no placeable prop template is logged and left out alone (its layout stays); its
// "at" and "zAxis" are clamped into [0, 1].

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/levels/AllUnitsDatabase.h"
#include "game/levels/LevelsDatabase.h"
#include "game/levels/NewEnemiesConditionsDatabase.h"

namespace game {

struct LevelsGeneratorConfig {
  engine::Vector2 enemySpawnDistance{5, 9};
  engine::Vector3 exitWallTriggerSize{1, 10, 20};
  AllUnitsDatabase Units;
  AllUnitsDatabase BaseAvailableUnits;
  LevelsDatabase Levels;
  NewEnemiesConditionsDatabase NewEnemiesConditions;

  bool LoadContent(const std::string& path);

  // Reads the root record from JSON; `loadPreset` gives a preset by content name (null when
  // it cannot be read), `loadScheme` a layout's JSON by key (null when missing). Problems go
  // to `errors`; true when there were none.
  using PresetLoader = std::function<std::shared_ptr<const UnitPreset>(const std::string& name)>;
  using SchemeLoader = std::function<std::optional<engine::Json>(const std::string& key, std::string& file)>;
  bool Read(const engine::Json& json, const std::string& file, const PresetLoader& loadPreset,
            const SchemeLoader& loadScheme, std::vector<std::string>& errors);
};

}  // namespace game
