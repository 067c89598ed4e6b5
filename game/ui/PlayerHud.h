#pragma once
// The hero's panel on the battle HUD. Least form: keeps what Init gives (name, health
// fraction, icon sprite name).

#include <string>

#include "engine/scene/Component.h"

namespace game {

class PlayerHud : public engine::Component {
 public:
  PlayerHud() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  void Init(const std::string& name, float health, const std::string& icon) {
    _name = name;
    _health = health;
    _icon = icon;
  }
  const std::string& Name() const { return _name; }
  float Health() const { return _health; }
  const std::string& Icon() const { return _icon; }

 private:
  std::string _name;
  float _health = 0;
  std::string _icon;
};

}  // namespace game
