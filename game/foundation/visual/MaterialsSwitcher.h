#pragma once
// Blends one material's values from a previous palette's preset to the next one's.
//
// - VisualMaterial: a material's named colour and float properties, the values a drawing
//   reads (a property never set reads as the fallback it is asked with).
// - MaterialsSwitcher::SetVisual(p): when both presets have as many colours, each colour
//   property `colorField` of the material becomes Lerp(prev colour, next colour, p), the
//   entries paired by index (the previous entry's field is the one written); the same for
//   the floats when their counts match. No material, nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/Color.h"

namespace game {

struct MaterialColor {
  std::string colorField;
  engine::Color color = engine::Color::white();
  static const engine::FieldTable<MaterialColor>& JsonFields();
};

struct MaterialFloat {
  std::string floatField;
  float value = 0;
  static const engine::FieldTable<MaterialFloat>& JsonFields();
};

struct MaterialPreset {
  std::vector<MaterialColor> colors;
  std::vector<MaterialFloat> floats;
  static const engine::FieldTable<MaterialPreset>& JsonFields();
};

class VisualMaterial {
 public:
  void SetColor(const std::string& field, const engine::Color& value) { _colors[field] = value; }
  void SetFloat(const std::string& field, float value) { _floats[field] = value; }
  engine::Color GetColor(const std::string& field, const engine::Color& fallback) const;
  float GetFloat(const std::string& field, float fallback) const;

 private:
  std::map<std::string, engine::Color> _colors;
  std::map<std::string, float> _floats;
};

class MaterialsSwitcher {
 public:
  std::shared_ptr<VisualMaterial> material;
  MaterialPreset prev, next;

  void Prepare(const MaterialPreset& previous, const MaterialPreset& nextPreset) {
    prev = previous;
    next = nextPreset;
  }
  void SetVisual(float progress);
};

}  // namespace game
