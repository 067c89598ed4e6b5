/*
 * Reads the webs' content from JSON and passes its rope part on to the physics layer. Load goes
 * through the field tables, which pair JSON keys with struct members, and ToRope copies the values
 * into the rope's own settings type. Load reports a failure through the log alone, so a caller
 * cannot tell defaults from content that was read.
 */
#include "game/skills/web/RopeWebSettings.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"

namespace game {

// constraintRotationMass and colliderMass are not copied, so changing them in the content leaves
// the rope as it is.
engine::RopeSettings RopeWebSettings::ToRope() const {
  engine::RopeSettings s;
  s.resolution = resolution;
  s.maxBending = maxBending;
  s.stretchingScale = stretchingScale;
  s.stretchCompliance = stretchCompliance;
  s.bendCompliance = bendCompliance;
  s.particleMass = constraintMass;
  return s;
}

// Built on the first call and shared afterwards. The strings are the keys looked up in the
// content, so renaming one means changing the JSON with it.
const engine::FieldTable<RopeWebSettings>& RopeWebSettings::JsonFields() {
  static const auto table = engine::FieldTable<RopeWebSettings>()
                                .Field("resolution", &RopeWebSettings::resolution)
                                .Field("maxBending", &RopeWebSettings::maxBending)
                                .Field("stretchingScale", &RopeWebSettings::stretchingScale)
                                .Field("stretchCompliance", &RopeWebSettings::stretchCompliance)
                                .Field("bendCompliance", &RopeWebSettings::bendCompliance)
                                .Field("constraintMass", &RopeWebSettings::constraintMass)
                                .Field("constraintRotationMass", &RopeWebSettings::constraintRotationMass)
                                .Field("colliderMass", &RopeWebSettings::colliderMass);
  return table;
}

const engine::FieldTable<RopeWebContent>& RopeWebContent::JsonFields() {
  static const auto table = engine::FieldTable<RopeWebContent>()
                                .Field("webSettingsSoft", &RopeWebContent::webSettingsSoft)
                                .Field("webSettingsLine", &RopeWebContent::webSettingsLine)
                                .Field("webSize", &RopeWebContent::webSize)
                                .Field("despawnDuration", &RopeWebContent::despawnDuration)
                                .Field("webColor", &RopeWebContent::webColor);
  return table;
}

RopeWebContent RopeWebContent::Load(const std::string& path) {
  RopeWebContent content;
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError("RopeWebContent: " + error + "; the webs use their defaults");
    return content;
  }
  engine::JsonReader reader(path);
  // The read is given content to write into, so a failure may leave it half filled; a fresh object
  // is returned to keep the defaults whole.
  if (!JsonFields().Read(*json, content, reader)) {
    engine::Debug::LogError("RopeWebContent: " + (reader.Error() ? reader.Error()->Text() : path) + "; the webs use their defaults");
    return RopeWebContent{};
  }
  return content;
}

}  // namespace game
