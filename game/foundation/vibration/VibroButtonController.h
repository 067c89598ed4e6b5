#pragma once
// The vibration toggle of the settings screens. When created and after each Click (which
// flips "Vibro" first), every image of jointSprites shows `on` (and, with useColor, takes
// onColor) while the switch is on, or `off` and offColor while it is off.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {

class VibroButtonController : public engine::Component {
 public:
  VibroButtonController();

  std::string on;   // sprite names
  std::string off;
  std::vector<engine::Ref<engine::Image>> jointSprites;
  bool useColor = false;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor = engine::Color::white();

  void Click();
  void Awake() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace game
