#pragma once
// The configuration record a unit is made from. Least form: the name, icon and health the
// game flow shows; stats, skills, skin and animator join with the unit factory.

#include <string>

namespace game {

struct UnitPreset {
  std::string unitName = "Hero";
  std::string icon = "hero_icon";  // sprite name
  float health = 100;
};

}  // namespace game
