/*
 * Mixes two presets into one material's named properties and describes the presets' JSON fields.
 * Prepare copies both presets, so SetVisual can be called repeatedly with a rising p and always
 * mixes from the same two ends.
 */
#include "game/foundation/visual/MaterialsSwitcher.h"

#include "engine/math/Mathf.h"

namespace game {

const engine::FieldTable<MaterialColor>& MaterialColor::JsonFields() {
  static const auto table =
      engine::FieldTable<MaterialColor>().Field("colorField", &MaterialColor::colorField).Field("color", &MaterialColor::color);
  return table;
}

const engine::FieldTable<MaterialFloat>& MaterialFloat::JsonFields() {
  static const auto table =
      engine::FieldTable<MaterialFloat>().Field("floatField", &MaterialFloat::floatField).Field("value", &MaterialFloat::value);
  return table;
}

const engine::FieldTable<MaterialPreset>& MaterialPreset::JsonFields() {
  static const auto table =
      engine::FieldTable<MaterialPreset>().Field("colors", &MaterialPreset::colors).Field("floats", &MaterialPreset::floats);
  return table;
}

// Looks up with find rather than the map's [] operator, which would insert an entry and make an
// unset property look set.
engine::Color VisualMaterial::GetColor(const std::string& field, const engine::Color& fallback) const {
  auto it = _colors.find(field);
  return it == _colors.end() ? fallback : it->second;
}

float VisualMaterial::GetFloat(const std::string& field, float fallback) const {
  auto it = _floats.find(field);
  return it == _floats.end() ? fallback : it->second;
}

void MaterialsSwitcher::SetVisual(float p) {
  VisualMaterial* m = material.get();
  if (!m) return;
  // Entries are paired by index, so unequal counts skip the whole group and the material keeps its
  // earlier values. Colours and floats are tested separately. A float going from 2 to 4 is 2.5 at
  // p = 0.25.
  if (prev.colors.size() == next.colors.size())
    for (std::size_t i = 0; i < prev.colors.size(); ++i)
      m->SetColor(prev.colors[i].colorField, engine::Color::Lerp(prev.colors[i].color, next.colors[i].color, p));
  if (prev.floats.size() == next.floats.size())
    for (std::size_t i = 0; i < prev.floats.size(); ++i)
      m->SetFloat(prev.floats[i].floatField, engine::Mathf::Lerp(prev.floats[i].value, next.floats[i].value, p));
}

}  // namespace game
