/*
 * Describes how palettes map to JSON and loads a list of them from a content file. The tables
 * nest: the list's table leads to each palette's, which leads to the light's and the material
 * presets'.
 */
#include "game/foundation/visual/Palette.h"

#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

namespace game {

const engine::FieldTable<DirectionLightPreset>& DirectionLightPreset::JsonFields() {
  using D = DirectionLightPreset;
  // Built on the first call and shared by later ones. The strings are the JSON keys: renaming a
  // member leaves the file format alone, but changing a string means the content must change too.
  static const auto table = engine::FieldTable<D>()
                                .Field("lightRotation", &D::lightRotation)
                                .Field("lightIntencity", &D::lightIntencity)
                                .Field("lightColor", &D::lightColor);
  return table;
}

const engine::FieldTable<Palette>& Palette::JsonFields() {
  static const auto table = engine::FieldTable<Palette>()
                                .Field("name", &Palette::name)
                                .Field("time", &Palette::time)
                                .Field("weather", &Palette::weather)
                                .Field("ambient", &Palette::ambient)
                                .Field("light", &Palette::light)
                                .Field("skybox", &Palette::skybox)
                                .Field("roadSteam", &Palette::roadSteam)
                                .Field("carsFlashlights", &Palette::carsFlashlights)
                                .Field("lampFlashlight", &Palette::lampFlashlight);
  return table;
}

const engine::FieldTable<PaletteList>& PaletteList::JsonFields() {
  static const auto table = engine::FieldTable<PaletteList>().Field("palettes", &PaletteList::palettes);
  return table;
}

std::string PaletteList::DefaultPath() { return engine::ContentPath(ContentFiles::Palettes); }

std::vector<Palette> PaletteList::LoadFile(const std::string& path) {
  // The list starts empty and the load's result is not tested here, so a caller should expect an
  // empty vector as a normal outcome.
  PaletteList list;
  engine::LoadJsonRecord(path, list);
  return list.palettes;
}

}  // namespace game
