/*
 * Reads the levels configuration from JSON, collecting problems as texts with their JSON path
 * instead of stopping at the first. LoadContent supplies file-backed loaders and logs what Read
 * collected; Read takes the sections in a fixed order, since layouts and conditions name presets
 * that ReadUnits must have registered. Reader handles single members with fallbacks, while
 * ConfigReader builds presets, layouts and slots and remembers the first two by name. A bad prop
 * or weapon is left out alone and a bad layout as a whole, yet any collected problem makes the
 * result false.
 */
#include "game/levels/LevelsGeneratorConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ContentRoot.h"
#include "engine/core/Debug.h"
#include "game/core/ContentFiles.h"
#include "game/assembly/UnitPreset.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/levels/IAvailableUnits.h"
#include "game/loot/PropTemplates.h"

namespace game {

namespace {

// Reads members of one file, collecting "file: $.path: what" errors.
class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& errors) : _file(std::move(file)), _errors(&errors) {}

  void Error(const std::string& path, const std::string& what) { _errors->push_back(_file + ": " + path + ": " + what); }
  // Counts the whole shared list, so callers note it before an entry and compare afterwards to
  // learn whether that entry added errors.
  std::size_t ErrorCount() const { return _errors->size(); }

  // Null for a missing member, an explicit null and a parent that is no object, so the readers
  // below treat all three as not given and add no error. The pointer leads into `o` and lasts only
  // as long as it does.
  static const engine::Json* Member(const engine::Json& o, const char* name) {
    if (!o.is_object()) return nullptr;
    auto it = o.find(name);
    return it == o.end() || it->is_null() ? nullptr : &*it;
  }
  bool Bool(const engine::Json& o, const std::string& path, const char* name, bool fallback) {
    const engine::Json* v = Member(o, name);
    if (!v) return fallback;
    if (!v->is_boolean()) {
      Error(path + "." + name, "expected true or false");
      return fallback;
    }
    return v->get<bool>();
  }
  float Number(const engine::Json& o, const std::string& path, const char* name, float fallback) {
    const engine::Json* v = Member(o, name);
    if (!v) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
      Error(path + "." + name, "expected a finite number");
      return fallback;
    }
    return v->get<float>();
  }
  int Int(const engine::Json& o, const std::string& path, const char* name, int fallback) {
    const engine::Json* v = Member(o, name);
    if (!v) return fallback;
    if (!v->is_number_integer()) {
      Error(path + "." + name, "expected a whole number");
      return fallback;
    }
    return v->get<int>();
  }
  // Empty text stands for a missing member, a wrong type and a written "" alike; only the wrong
  // type adds an error.
  std::string Text(const engine::Json& o, const std::string& path, const char* name) {
    const engine::Json* v = Member(o, name);
    if (!v) return {};
    if (!v->is_string()) {
      Error(path + "." + name, "expected a text");
      return {};
    }
    return v->get<std::string>();
  }
  // All or nothing: the result holds exactly `count` numbers or is empty, so the caller tells
  // success by the size.
  std::vector<float> Numbers(const engine::Json& o, const std::string& path, const char* name, std::size_t count) {
    const engine::Json* v = Member(o, name);
    if (!v) return {};
    if (!v->is_array() || v->size() != count ||
        !std::all_of(v->begin(), v->end(), [](const engine::Json& e) { return e.is_number(); })) {
      Error(path + "." + name, "expected " + std::to_string(count) + " numbers");
      return {};
    }
    std::vector<float> out;
    for (const auto& e : *v) out.push_back(e.get<float>());
    return out;
  }
  // An enumeration by its name; `names[i]` is the text of value i.
  template <class E, std::size_t N>
  E Enum(const engine::Json& o, const std::string& path, const char* name, const char* const (&names)[N], E fallback) {
    const std::string text = Text(o, path, name);
    // A missing member takes the fallback silently; a value that is no text was already reported
    // by Text.
    if (text.empty()) return fallback;
    for (std::size_t i = 0; i < N; ++i)
      if (text == names[i]) return static_cast<E>(i);
    std::string expected;
    for (std::size_t i = 0; i < N; ++i) expected += (i ? ", " : "") + std::string(names[i]);
    Error(path + "." + name, "unknown value \"" + text + "\", expected one of " + expected);
    return fallback;
  }
  // An empty list is returned as such, not as null, so callers that need entries must also test
  // empty(). Null means missing, or a wrong type that has been reported.
  const engine::Json* List(const engine::Json& o, const std::string& path, const char* name) {
    const engine::Json* v = Member(o, name);
    if (v && !v->is_array()) {
      Error(path + "." + name, "expected a list");
      return nullptr;
    }
    return v;
  }

 private:
  std::string _file;
  std::vector<std::string>* _errors;
};

// Enum casts the index to the value, so the order here must follow the enumerations: "RepeatOnly"
// at index 1 becomes LevelLoopType 1. Inserting a name in the middle would shift the meaning of
// those after it.
constexpr const char* kSpawnTypes[] = {"OffScreenRight", "OffScreenLeft"};
constexpr const char* kRandomTypes[] = {"RandomAll", "RandomRange", "RandomMelee"};
constexpr const char* kStageTypes[] = {"Battle"};
constexpr const char* kLoopTypes[] = {"FirstPassOnly", "RepeatOnly", "Any"};

// Builds the parts of one configuration during a single Read. It keeps pointers to its arguments,
// which must outlive it. ReadUnits has to run first: Preset looks only in what it registered, and
// HasBaseOfKind looks at the base list it filled.
class ConfigReader {
 public:
  ConfigReader(LevelsGeneratorConfig& config, const LevelsGeneratorConfig::PresetLoader& loadPreset,
               const LevelsGeneratorConfig::SchemeLoader& loadScheme, std::vector<std::string>& errors)
      : _config(&config), _loadPreset(&loadPreset), _loadScheme(&loadScheme), _errors(&errors) {}

  // A preset by content name among "units"; null (with an error) otherwise.
  std::shared_ptr<const UnitPreset> Preset(Reader& r, const std::string& path, const std::string& name) {
    auto it = _byName.find(name);
    if (it != _byName.end()) return it->second;
    r.Error(path, "\"" + name + "\" is not an enemy preset of \"units\"");
    return nullptr;
  }

  // Registers "units" before reading "baseAvailableUnits", because base names are resolved through
  // Preset and must already be known. Entries that fail are reported and skipped, so both lists
  // hold only non-null presets.
  void ReadUnits(Reader& r, const engine::Json& root) {
    if (const engine::Json* list = r.List(root, "$", "units"))
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "$.units[" + std::to_string(i) + "]";
        if (!(*list)[i].is_string()) {
          r.Error(path, "expected a preset name");
          continue;
        }
        const std::string name = (*list)[i].get<std::string>();
        std::shared_ptr<const UnitPreset> preset = (*_loadPreset)(name);
        if (!preset) {
          r.Error(path, "the preset \"" + name + "\" cannot be read");
          continue;
        }
        // Only the first level's stats are checked. The negated comparison refuses zero, negative
        // and NaN health alike.
        if (preset->changableStats.statsForEachLevel.empty() ||
            !(preset->changableStats.statsForEachLevel.front().baseHealth > 0)) {
          r.Error(path, "the preset \"" + name + "\" has no health (baseHealth must be above 0)");
          continue;
        }
        // A name listed twice is loaded twice: lookups then give the later preset, while Units
        // keeps both.
        _byName[name] = preset;
        _config->Units.Units.push_back(preset);
      }
    if (const engine::Json* list = r.List(root, "$", "baseAvailableUnits"))
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "$.baseAvailableUnits[" + std::to_string(i) + "]";
        if (!(*list)[i].is_string()) {
          r.Error(path, "expected a preset name");
          continue;
        }
        if (auto p = Preset(r, path, (*list)[i].get<std::string>())) _config->BaseAvailableUnits.Units.push_back(p);
      }
  }

  // Keeps the good entries in order and skips the rest: ["a", 5, "b"] with both names known gives
  // two presets and one error at index 1.
  PresetList Presets(Reader& r, const engine::Json& o, const std::string& path, const char* name) {
    PresetList out;
    if (const engine::Json* list = r.List(o, path, name))
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = path + "." + name + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_string()) r.Error(p, "expected a preset name");
        else if (auto preset = Preset(r, p, (*list)[i].get<std::string>())) out.push_back(preset);
      }
    return out;
  }

  // Tells whether the base units alone can serve a random draw of this kind, whatever has been
  // unlocked by then. An empty base list gives false even for RandomAll.
  bool HasBaseOfKind(RandomEnemyType type) const {
    for (const auto& p : _config->BaseAvailableUnits.Units) {
      if (type == RandomEnemyType::RandomAll) return true;
      if (type == RandomEnemyType::RandomMelee && p->unitType == EnemyType::Melee) return true;
      if (type == RandomEnemyType::RandomRange && p->unitType == EnemyType::Range) return true;
    }
    return false;
  }

  // A layout by key, read once; null when it is missing or bad (logged).
  std::shared_ptr<const LevelScheme> Scheme(const std::string& key) {
    // Failures are cached as null too, so a bad layout named by several slots is reported in
    // detail once, and slots naming a good one share a single object.
    auto it = _schemes.find(key);
    if (it != _schemes.end()) return it->second;
    std::string file = key;
    std::optional<engine::Json> json = (*_loadScheme)(key, file);
    std::shared_ptr<const LevelScheme> scheme;
    if (!json) {
      _errors->push_back(file + ": the layout \"" + key + "\" cannot be read");
    } else {
      scheme = ReadScheme(key, *json, file);
    }
    _schemes[key] = scheme;
    return scheme;
  }

  // Builds a layout whole or returns null. Errors in the layout itself, its stages, waves or
  // enemies go to the shared list and reject it; prop and weapon problems are gathered in lists of
  // their own and added only once the layout is accepted.
  std::shared_ptr<const LevelScheme> ReadScheme(const std::string& key, const engine::Json& json, const std::string& file) {
    Reader r(file, *_errors);
    // The shared list may already hold errors of other files, so only growth from here on counts
    // against this layout.
    const std::size_t before = r.ErrorCount();
    std::vector<std::string> propList;
    Reader propErrors(file, propList);
    std::vector<std::string> weaponProblems;
    auto scheme = std::make_shared<LevelScheme>();
    scheme->key = key;
    if (!json.is_object()) r.Error("$", "expected an object");
    scheme->IsBoss = r.Bool(json, "$", "isBoss", false);
    scheme->CanBeSelectedForNewCharacters = r.Bool(json, "$", "canBeSelectedForNewCharacters", false);
    const engine::Json* stages = r.List(json, "$", "stages");
    if (!stages || stages->empty()) r.Error("$.stages", "a layout needs at least one stage");
    for (std::size_t si = 0; stages && si < stages->size(); ++si) {
      const engine::Json& s = (*stages)[si];
      const std::string sp = "$.stages[" + std::to_string(si) + "]";
      Stage stage;
      stage.type = r.Enum(s, sp, "type", kStageTypes, StageType::Battle);
      stage.stageWidth = r.Number(s, sp, "stageWidth", 15);
      if (!(stage.stageWidth > 0)) r.Error(sp + ".stageWidth", "expected a width above 0");
      stage.globalAttackCooldown = r.Number(s, sp, "globalAttackCooldown", 0);
      stage.globalSeriesOfAttackCooldown = r.Number(s, sp, "globalSeriesOfAttackCooldown", 0);
      stage.maxSeries = r.Int(s, sp, "maxSeries", 4);
      stage.maxAttackers = r.Int(s, sp, "maxAttackers", 4);
      const engine::Json* waves = r.List(s, sp, "waves");
      // A missing or empty wave list is accepted, but a wave without enemies is an error.
      for (std::size_t wi = 0; waves && wi < waves->size(); ++wi) {
        const engine::Json& w = (*waves)[wi];
        const std::string wp = sp + ".waves[" + std::to_string(wi) + "]";
        Wave wave;
        wave.spawnNextConditionValue = r.Number(w, wp, "spawnNextConditionValue", 0);
        const engine::Json* enemies = r.List(w, wp, "enemyPresets");
        if (!enemies || enemies->empty()) r.Error(wp + ".enemyPresets", "a wave needs at least one enemy");
        for (std::size_t ei = 0; enemies && ei < enemies->size(); ++ei) {
          const engine::Json& e = (*enemies)[ei];
          const std::string ep = wp + ".enemyPresets[" + std::to_string(ei) + "]";
          EnemyContainer c;
          c.spawnType = r.Enum(e, ep, "spawnType", kSpawnTypes, EnemySpawnType::OffScreenRight);
          // Out-of-range values are moved to the nearest edge without an error, 1.4 becoming 1.
          c.zAxisSpawn = std::clamp(r.Number(e, ep, "zAxisSpawn", 0.5f), 0.0f, 1.0f);
          c.spawnDelay = r.Number(e, ep, "spawnDelay", 0);
          c.interruptDelay = r.Bool(e, ep, "interruptDelay", false);
          c.RandomType = r.Enum(e, ep, "randomType", kRandomTypes, RandomEnemyType::RandomAll);
          const std::string preset = r.Text(e, ep, "preset");
          // A named preset fixes the enemy, so its randomType needs no base preset behind it.
          // Without a name the container is drawn when the level is generated, so a base preset of
          // the kind must exist: RandomRange with only melee base units rejects the layout.
          if (!preset.empty()) c.preset = Preset(r, ep + ".preset", preset);
          else if (!HasBaseOfKind(c.RandomType))
            r.Error(ep + ".randomType", std::string("no base preset of the kind ") +
                                            kRandomTypes[static_cast<int>(c.RandomType)] + " to draw from");
          wave.enemyPresets.push_back(std::move(c));
        }
        stage.Waves.push_back(std::move(wave));
      }
      ReadProps(propErrors, s, sp, stage);
      ReadWeapons(s, sp, file, stage, weaponProblems);
      scheme->Stages.push_back(std::move(stage));
    }
    // One bad enemy in the third stage drops the layout with all its stages, and this summary
    // follows the detailed messages.
    if (r.ErrorCount() != before) {
      _errors->push_back(file + ": the layout \"" + key + "\" is left out");
      return nullptr;
    }
    // A bad prop is left out on its own: the layout still plays.
    _errors->insert(_errors->end(), propList.begin(), propList.end());
    // A weapon that cannot be placed costs only itself, not the layout.
    for (std::string& problem : weaponProblems) _errors->push_back(std::move(problem));
    return scheme;
  }

  // The stage's "props": [ { "prop": "<template>", "at": 0..1, "zAxis": 0..1 } ].
  static void ReadProps(Reader& r, const engine::Json& s, const std::string& sp, Stage& stage) {
    const engine::Json* props = r.List(s, sp, "props");
    for (std::size_t pi = 0; props && pi < props->size(); ++pi) {
      const engine::Json& o = (*props)[pi];
      const std::string pp = sp + ".props[" + std::to_string(pi) + "]";
      const std::size_t before = r.ErrorCount();
      if (!o.is_object()) {
        r.Error(pp, "expected an object");
        continue;
      }
      StageProp prop;
      prop.prop = r.Text(o, pp, "prop");
      const auto& names = PropTemplates::Placeable();
      if (std::find(names.begin(), names.end(), prop.prop) == names.end()) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
        r.Error(pp + ".prop", "unknown prop \"" + prop.prop + "\", expected one of " + known);
      }
      prop.at = std::clamp(r.Number(o, pp, "at", 0.5f), 0.0f, 1.0f);
      prop.zAxis = std::clamp(r.Number(o, pp, "zAxis", 0.5f), 0.0f, 1.0f);
      if (r.ErrorCount() == before) stage.props.push_back(std::move(prop));
    }
  }

  // The stage's "weapons"; an entry that is malformed or names no known weapon is told in
  // `problems` and left out.
  static void ReadWeapons(const engine::Json& s, const std::string& sp, const std::string& file, Stage& stage,
                          std::vector<std::string>& problems) {
    Reader r(file, problems);
    const engine::Json* list = r.List(s, sp, "weapons");
    for (std::size_t i = 0; list && i < list->size(); ++i) {
      const engine::Json& o = (*list)[i];
      const std::string path = sp + ".weapons[" + std::to_string(i) + "]";
      const std::size_t before = r.ErrorCount();
      if (!o.is_object()) r.Error(path, "expected an object");
      StageWeapon placed;
      const std::string name = r.Text(o, path, "weapon");
      placed.x = r.Number(o, path, "x", 0);
      placed.zAxis = std::clamp(r.Number(o, path, "zAxis", 0.5f), 0.0f, 1.0f);
      const WeaponPreset* weapon = name.empty() ? nullptr : WeaponsDatabase::Shipped().Find(name);
      // Reported only when nothing else was wrong with the entry, so a weapon name that is no text
      // yields one message rather than two.
      if (!weapon && r.ErrorCount() == before)
        r.Error(path + ".weapon", "expected the name of a weapon of " + WeaponsDatabase::DefaultContentPath() +
                                      ", found \"" + name + "\"");
      if (r.ErrorCount() != before) {
        // The list cannot be empty here, since the count just grew; the note is joined to the
        // entry's last message.
        problems.back() += "; the weapon is left out";
        continue;
      }
      // Not null at this point: a failed lookup always leaves an error, and entries with errors
      // were skipped above. The stage gets its own copy of the preset.
      placed.weapon = *weapon;
      stage.weapons.push_back(std::move(placed));
    }
  }

  // Reads one slot and gives none only when there is no usable scene name. Other errors are
  // reported while the slot stays with its fallbacks: a text as spawnPointOffset leaves 0, and a
  // broken layout leaves Scheme null, which makes the generator choose a shared one.
  std::optional<LevelStructure> Slot(Reader& r, const engine::Json& o, const std::string& path) {
    const std::size_t before = r.ErrorCount();
    LevelStructure slot;
    if (!o.is_object()) r.Error(path, "expected an object");
    slot.IsBoss = r.Bool(o, path, "isBoss", false);
    slot.Scene.Scene = r.Text(o, path, "scene");
    if (slot.Scene.Scene.empty()) r.Error(path + ".scene", "expected a scene name");
    slot.SpawnPointOffset = r.Number(o, path, "spawnPointOffset", 0);
    slot.OnLoopType = r.Enum(o, path, "onLoopType", kLoopTypes, LevelLoopType::Any);
    const std::string scheme = r.Text(o, path, "scheme");
    if (!scheme.empty()) {
      slot.Scheme = Scheme(scheme);
      if (!slot.Scheme) r.Error(path + ".scheme", "the layout \"" + scheme + "\" is missing; a shared one is chosen");
    }
    if (r.ErrorCount() != before && slot.Scene.Scene.empty()) return std::nullopt;
    return slot;
  }

 private:
  LevelsGeneratorConfig* _config;
  const LevelsGeneratorConfig::PresetLoader* _loadPreset;
  const LevelsGeneratorConfig::SchemeLoader* _loadScheme;
  std::vector<std::string>* _errors;
  std::map<std::string, std::shared_ptr<const UnitPreset>> _byName;
  std::map<std::string, std::shared_ptr<const LevelScheme>> _schemes;
};

}  // namespace

// Replaces the whole configuration, so nothing from an earlier read survives. True means that this
// call added no error; on false the readable parts are still filled in, and the caller decides
// whether to use them. Left-out props and weapons also make it false.
bool LevelsGeneratorConfig::Read(const engine::Json& json, const std::string& file, const PresetLoader& loadPreset,
                                 const SchemeLoader& loadScheme, std::vector<std::string>& errors) {
  *this = LevelsGeneratorConfig();
  const std::size_t before = errors.size();
  Reader r(file, errors);
  ConfigReader config(*this, loadPreset, loadScheme, errors);
  if (!json.is_object()) r.Error("$", "expected an object");
  // A missing or bad value leaves the member's default, since Numbers then returns an empty list.
  if (auto v = r.Numbers(json, "$", "enemySpawnDistance", 2); v.size() == 2) enemySpawnDistance = {v[0], v[1]};
  if (auto v = r.Numbers(json, "$", "exitWallTriggerSize", 3); v.size() == 3) exitWallTriggerSize = {v[0], v[1], v[2]};
  // Must come before the debug level, layouts and conditions: until it has run, each preset name
  // would be unknown and no base kind could be drawn.
  config.ReadUnits(r, json);
  if (BaseAvailableUnits.Units.empty()) r.Error("$.baseAvailableUnits", "at least one enemy must be known from the start");
  Levels.EnableDebug = r.Bool(json, "$", "enableDebug", false);
  // Read whether or not enableDebug is set, so its errors show up in either case.
  if (const engine::Json* debug = Reader::Member(json, "debugLevel"))
    if (auto slot = config.Slot(r, *debug, "$.debugLevel")) Levels.DebugLevel = *slot;
  if (const engine::Json* list = r.List(json, "$", "schemes"))
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (!(*list)[i].is_string()) {
        r.Error("$.schemes[" + std::to_string(i) + "]", "expected a layout key");
        continue;
      }
      if (auto s = config.Scheme((*list)[i].get<std::string>())) Levels.Schemes.push_back(s);
    }
  if (const engine::Json* list = r.List(json, "$", "levels"))
    for (std::size_t i = 0; i < list->size(); ++i)
      if (auto slot = config.Slot(r, (*list)[i], "$.levels[" + std::to_string(i) + "]")) Levels.levels.push_back(*slot);
  // Required even while enableDebug makes AllLevels ignore this list.
  if (Levels.levels.empty()) r.Error("$.levels", "the level list is empty");
  if (const engine::Json* conditions = Reader::Member(json, "newEnemiesConditions")) {
    if (const engine::Json* list = r.List(*conditions, "$.newEnemiesConditions", "levelConditions"))
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "$.newEnemiesConditions.levelConditions[" + std::to_string(i) + "]";
        NewEnemiesConditionsDatabase::LevelCondition c;
        c.LevelNumber = r.Int((*list)[i], path, "levelNumber", 0);
        c.NewUnits = config.Presets(r, (*list)[i], path, "newUnits");
        NewEnemiesConditions.LevelConditions.push_back(std::move(c));
      }
    if (const engine::Json* list = r.List(*conditions, "$.newEnemiesConditions", "skillConditions"))
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "$.newEnemiesConditions.skillConditions[" + std::to_string(i) + "]";
        NewEnemiesConditionsDatabase::SkillCondition c;
        const std::string skill = r.Text((*list)[i], path, "skillName");
        // ParseSkillName writes the skill into the condition; on an unknown one the condition is
        // dropped before its presets are read, so errors in its newUnits are not reported.
        if (!ParseSkillName(skill, c.skillName)) {
          r.Error(path + ".skillName", "unknown skill \"" + skill + "\"");
          continue;
        }
        c.SkillLevel = r.Int((*list)[i], path, "skillLevel", 0);
        c.NewUnits = config.Presets(r, (*list)[i], path, "newUnits");
        NewEnemiesConditions.SkillConditions.push_back(std::move(c));
      }
  }
  return errors.size() == before;
}

bool LevelsGeneratorConfig::LoadContent(const std::string& path) {
  std::string error;
  std::optional<engine::Json> json = engine::ReadJsonFile(path, &error);
  // On this path Read has not run, so the configuration keeps its earlier content.
  if (!json) {
    engine::Debug::LogError("LevelsGenerator: " + error);
    return false;
  }
  const PresetLoader presets = [](const std::string& name) -> std::shared_ptr<const UnitPreset> {
    auto preset = std::make_shared<UnitPreset>();
    if (!preset->LoadContent(UnitPreset::ContentPath(name))) return nullptr;
    preset->name = name;
    return preset;
  };
  const SchemeLoader schemes = [](const std::string& key, std::string& file) -> std::optional<engine::Json> {
    // Set before reading, so that errors name the path even when the file cannot be read.
    file = engine::ContentPath(std::string(ContentFiles::LevelSchemes) + "/" + key + ".json");
    std::string problem;
    std::optional<engine::Json> scheme = engine::ReadJsonFile(file, &problem);
    if (!scheme) engine::Debug::LogError("LevelsGenerator: " + problem);
    return scheme;
  };
  std::vector<std::string> errors;
  const bool ok = Read(*json, path, presets, schemes, errors);
  for (const std::string& e : errors) engine::Debug::LogError("LevelsGenerator: " + e);
  return ok;
}

}  // namespace game
