#pragma once
// The tunable values of a unit's object template, from content/units/<name>.json: its key
// (the unit's store and saved rank and level hang off it), its animator preset, its body, its
// foot and wall probes, and the combat, locomotion and per-level values.
//
// Load(name): reads content/units/<name>.json all or nothing; a missing or bad file logs an
// error naming the file and the JSON path, and the defaults below are used.

#include <optional>
#include <string>

#include "engine/json/FieldTable.h"
#include "engine/math/Vector3.h"
#include "game/enemies/NavMeshMovement.h"
#include "game/enemies/WaitTacticSettings.h"
#include "game/units/LevelPumpingModel.h"
#include "game/units/MovementStats.h"
#include "game/units/UnitStats.h"

namespace game {

struct UnitTemplateSettings {
  std::string SecretUniqueKey;
  std::string animator;             // a preset of content/animators
  float capsuleRadius = 0.3f;
  float capsuleHeight = 1.8f;
  engine::Vector3 skinSize;
  float groundSphereRadius = 0.4f;
  float groundSphereTopOffset = 0.2f;
  int idleStyle = 0;
  int idleSpecial = 0;
  int moveStyle = 0;
  MovementStats movement;
  UnitStats stats;
  LevelPumpingModel changableStats;
  // Enemies: how far outside the camera's area still counts as in view, how one out of view
  // walks back, and the crowd steering.
  float cameraAreaFollow = 0;
  MoveRandomSettings moveToViewAreaSettings;
  NavMeshMovementSettings navMovement;

  static UnitTemplateSettings Load(const std::string& name);
  static std::string ContentPath(const std::string& name);

  static const engine::FieldTable<UnitTemplateSettings>& JsonFields();
};

// One template's settings, read on the first Get and kept for the later ones while they would
// be read from the same file (a unit built per enemy of every level need not parse it again).
class KeptUnitTemplateSettings {
 public:
  explicit KeptUnitTemplateSettings(std::string name) : _name(std::move(name)) {}
  const UnitTemplateSettings& Get();

 private:
  std::string _name;
  std::string _path;  // the file the kept settings were read from
  std::optional<UnitTemplateSettings> _settings;
};

}  // namespace game
