#pragma once
// The hero's attack-power bar on the battle HUD: a row of blocks that fill in turn.
//
// - SetPower(value, limit): only a limit of at least 1 changes the bar: SetValue(value /
//   limit). SetValue(v): with n blocks of size a = 1/n (1 when there are none), the first
//   floor(v / a) blocks are full, the rest empty, and the block after the full ones holds
//   the remainder: 4 blocks at 0.6 read 1, 1, 0.4, 0.
// - SetColor(c) gives every block the colour c.

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {

class PlayerAttackPowerController : public engine::Component {
 public:
  PlayerAttackPowerController() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::vector<engine::Ref<engine::Image>> powerblocks;
  engine::Color defaultColor = engine::Color::white();
  engine::Color readyForUseColor = engine::Color::white();

  void SetPower(int value, std::optional<int> limit) {
    if (!limit || *limit < 1) return;
    SetValue(static_cast<float>(value) / static_cast<float>(*limit));
  }
  void SetValue(float value) {
    const std::size_t n = powerblocks.size();
    const float a = n == 0 ? 1.0f : 1.0f / static_cast<float>(n);
    const float whole = std::floor(value / a);
    const std::size_t full = whole <= 0 ? 0 : static_cast<std::size_t>(std::min(whole, static_cast<float>(n)));
    for (std::size_t i = 0; i < n; ++i)
      if (engine::Image* block = powerblocks[i].Get()) block->setFillAmount(i < full ? 1.0f : 0.0f);
    if (full < n)
      if (engine::Image* block = powerblocks[full].Get()) block->setFillAmount(std::fmod(std::max(value, 0.0f), a) / a);
  }
  void SetColor(const engine::Color& color) {
    for (auto& block : powerblocks)
      if (engine::Image* image = block.Get()) image->color = color;
  }
};

}  // namespace game
