#pragma once
// A look of the scene for a time of day and weather: the ambient colour and the directional
// light's rotation (Euler angles), intensity and colour, and the material presets. Palettes are content
// (content/config/palettes.json); the switchers blend from one to the next.

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/foundation/visual/MaterialsSwitcher.h"

namespace game {

enum class TimeState { Dawning = 0, Morning = 1, Day = 2, Sunset = 3, Evening = 4, Night = 5 };
enum class Weather { None = 0, Rain = 1 };
enum class SwitchMethod { Linear = 0, Random = 1, None = 2 };

struct DirectionLightPreset {
  engine::Vector3 lightRotation;
  float lightIntencity = 1;
  engine::Color lightColor = engine::Color::white();

  static const engine::FieldTable<DirectionLightPreset>& JsonFields();
};

struct Palette {
  std::string name;
  TimeState time = TimeState::Day;
  Weather weather = Weather::None;
  engine::Color ambient{0.45f, 0.45f, 0.5f, 1};
  DirectionLightPreset light;
  // Material values of the scene's looks (names of the materials' properties and values).
  MaterialPreset skybox, roadSteam, carsFlashlights, lampFlashlight;

  static const engine::FieldTable<Palette>& JsonFields();
};

struct PaletteList {
  std::vector<Palette> palettes;

  static const engine::FieldTable<PaletteList>& JsonFields();
  static std::string DefaultPath();
  // Reads `path`; a file that cannot be read is logged and gives no palettes.
  static std::vector<Palette> LoadFile(const std::string& path);
};

}  // namespace game
