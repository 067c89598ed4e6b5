/*
 * Reads the values of one unit template from JSON through a field table, and keeps them for
 * repeated use. Load starts from the defaults and returns a usable record even when the file
 * cannot be read. The keeper calls Load on the first Get, and again only when the content path has
 * changed.
 */
#include "game/assembly/UnitTemplateSettings.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

namespace game {

const engine::FieldTable<UnitTemplateSettings>& UnitTemplateSettings::JsonFields() {
  using U = UnitTemplateSettings;
  static const auto table = engine::FieldTable<U>()
                                .Field("SecretUniqueKey", &U::SecretUniqueKey)
                                .Field("animator", &U::animator)
                                .Field("capsuleRadius", &U::capsuleRadius)
                                .Field("capsuleHeight", &U::capsuleHeight)
                                .Field("skinSize", &U::skinSize)
                                .Field("groundSphereRadius", &U::groundSphereRadius)
                                .Field("groundSphereTopOffset", &U::groundSphereTopOffset)
                                .Field("idleStyle", &U::idleStyle)
                                .Field("idleSpecial", &U::idleSpecial)
                                .Field("moveStyle", &U::moveStyle)
                                .Field("movement", &U::movement)
                                .Field("stats", &U::stats)
                                .Field("changableStats", &U::changableStats)
                                .Field("cameraAreaFollow", &U::cameraAreaFollow)
                                .Field("moveToViewAreaSettings", &U::moveToViewAreaSettings)
                                .Field("navMovement", &U::navMovement);
  return table;
}

std::string UnitTemplateSettings::ContentPath(const std::string& name) {
  return engine::ContentPath(std::string(ContentFiles::UnitTemplates) + "/" + name + ".json");
}

UnitTemplateSettings UnitTemplateSettings::Load(const std::string& name) {
  UnitTemplateSettings settings;
  // Both names are set before the file is read, so they act as defaults: when the file for "hero"
  // cannot be loaded, the key and the animator are still "hero".
  settings.SecretUniqueKey = name;
  settings.animator = name;
  engine::LoadJsonRecord(ContentPath(name), settings);
  return settings;
}

const UnitTemplateSettings& KeptUnitTemplateSettings::Get() {
  // The path is worked out anew on each call, so a changed content root leads to a fresh read. An
  // edit to the file under an unchanged path is not noticed.
  std::string path = UnitTemplateSettings::ContentPath(_name);
  if (!_settings || path != _path) {
    // A reload assigns into the same storage, so a reference from an earlier Get then shows the
    // new values.
    _settings = UnitTemplateSettings::Load(_name);
    _path = std::move(path);
  }
  return *_settings;
}

}  // namespace game
