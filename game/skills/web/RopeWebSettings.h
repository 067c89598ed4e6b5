#pragma once
// How a web rope behaves and looks, one set per kind of web, and the kinds.
// - WebType: Soft (a loose web: the soft settings), Line and Free (a taut line: the line
//   settings).
// - RopeWebSettings: the rope layer's settings (engine/physics/Rope.h) under the names the
//   web content uses; constraintMass is the particles' mass. constraintRotationMass and
//   colliderMass are kept for content (the rope's ends weigh nothing in our physics).
// - RopeWebContent: content/skills/ropeWeb.json: the two setting sets, the web's width, how
//   long a released web takes to fade, and its colour.

#include "engine/json/FieldTable.h"
#include "engine/math/Color.h"
#include "engine/physics/Rope.h"

namespace game {

enum class WebType { Soft = 0, Line = 1, Free = 2 };

struct RopeWebSettings {
  float resolution = 0;
  float maxBending = 0;
  float stretchingScale = 1;
  float stretchCompliance = 0;
  float bendCompliance = 0;
  float constraintMass = 1;
  float constraintRotationMass = 1;
  float colliderMass = 0.1f;

  engine::RopeSettings ToRope() const;
  static const engine::FieldTable<RopeWebSettings>& JsonFields();
};

struct RopeWebContent {
  RopeWebSettings webSettingsSoft;
  RopeWebSettings webSettingsLine;
  float webSize = 0.9f;
  float despawnDuration = 3.4f;
  engine::Color webColor{0.92f, 0.95f, 1.0f, 1.0f};

  const RopeWebSettings& For(WebType type) const { return type == WebType::Soft ? webSettingsSoft : webSettingsLine; }
  static const engine::FieldTable<RopeWebContent>& JsonFields();
  // Reads the file; a missing or bad file is logged (naming the file and the path) and gives
  // the defaults.
  static RopeWebContent Load(const std::string& path);
};

}  // namespace game
