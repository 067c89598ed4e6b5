#pragma once
// The level-complete screen. Least form: the transform of its coins label, where the coin
// flight starts (the screen's own transform until the label is built).

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class LevelCompleteScreenNew : public CachedTransitionScreen {
 public:
  engine::Ref<engine::GameObject> coinsLabel;

  engine::Transform* CoinsLabel() {
    engine::GameObject* label = coinsLabel.Get();
    return label ? &label->transform() : &transform();
  }
};

}  // namespace game
