#pragma once
// A health panel on the battle HUD (the hero's): the name and the health bar, and the icon
// it was given (a sprite name).
//
// - Init(name, health, icon): the name shown, the bar set at once to `health`, the panel
//   shown. Health(v): the bar moves to v clamped to [0, 1] (the trail follows).
// - Without a bar or a label the values are still kept.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/HealthBar.h"

namespace game {

class PlayerHud : public engine::Component {
 public:
  PlayerHud() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::Text> playerName;
  engine::Ref<HealthBar> health;

  void Init(const std::string& name, float healthValue, const std::string& icon) {
    _icon = icon;
    Name(name);
    _health = healthValue;
    if (HealthBar* bar = health.Get()) bar->SetPercentage(healthValue, true);
    gameObject().SetActive(true);
  }
  void Name(const std::string& name) {
    _name = name;
    if (engine::Text* label = playerName.Get()) label->setText(name);
  }
  void Health(float value) {
    _health = engine::Mathf::Clamp01(value);
    if (HealthBar* bar = health.Get()) bar->SetPercentage(_health, false);
  }
  void Reset() {
    if (HealthBar* bar = health.Get()) bar->Reset();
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
