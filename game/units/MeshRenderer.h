#pragma once
// A drawable mesh of a unit's model (a skin variant, a blob shadow, a web overlay). Visual
// only: it keeps what the renderer draws from (shown while enabled on an active object, a
// mesh name, colour and float material properties such as "_MainColor" and "_Opacity") and
// does nothing else. Each renderer has its own properties, so fading one leaves the others.

#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

class MeshRenderer : public engine::Component {
 public:
  MeshRenderer() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  explicit MeshRenderer(std::string mesh) : MeshRenderer() { this->mesh = std::move(mesh); }

  std::string mesh;   // what to draw ("capsule", "blob", a model name)
  bool skinned = false;  // a skinned mesh of the model (a skin variant)

  void SetColor(const std::string& property, const engine::Color& value) { _colors[property] = value; }
  engine::Color GetColor(const std::string& property) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? engine::Color(1, 1, 1, 1) : it->second;
  }
  void SetFloat(const std::string& property, float value) { _floats[property] = value; }
  float GetFloat(const std::string& property, float fallback = 0.0f) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? fallback : it->second;
  }

 private:
  std::map<std::string, engine::Color> _colors;
  std::map<std::string, float> _floats;
};

}  // namespace game
