#pragma once
// Every content file and folder the game reads, named relative to the content root: the one
// place the game names its files. Loaders take full paths; callers pass
// engine::ContentPath(ContentFiles::Hits) and the like.

namespace game {

struct ContentFiles {
  static constexpr const char* Config = "config";  // one "<field name>.json" per configuration field
  static constexpr const char* Hits = "combat/hits.json";
  static constexpr const char* EffectsDictionary = "combat/EffectsDictionary.json";
  static constexpr const char* ActiveSkillsSequence = "skills/activeSkillsSequence.json";
  static constexpr const char* SkillModels = "skills";  // "<model name>.json"
  static constexpr const char* Combos = "skills/combos";  // "<combo name>.json"
  static constexpr const char* PassiveSkills = "skills/passiveSkills.json";
  static constexpr const char* UnitTemplates = "units";  // "<template name>.json"
  static constexpr const char* UnitPresets = "units/presets";  // "<preset name>.json"
  static constexpr const char* LevelSchemes = "levels/schemes";  // "<scheme key>.json"
  static constexpr const char* Props = "levels/props.json";
  static constexpr const char* Animators = "animators";  // "<preset name>.json", all loaded
  static constexpr const char* Localization = "localization";
  static constexpr const char* Sounds = "sounds/sounds.json";
  static constexpr const char* Music = "sounds/music.json";
  static constexpr const char* Clips = "sounds/clips.json";
  static constexpr const char* PhysicsLayers = "physics/layers.json";
  static constexpr const char* Sprites = "ui/sprites.json";
  static constexpr const char* Keys = "ui/keys.json";
  static constexpr const char* Figures = "units/figures.json";
  static constexpr const char* Palettes = "config/palettes.json";
  static constexpr const char* Weapons = "weapons/weapons.json";
  static constexpr const char* CameraSettings = "config/cameraSettings.json";
  static constexpr const char* SpawnLoot = "config/spawnLoot.json";
};

}  // namespace game
