#pragma once
// A sound player on a scene object: SetPosition moves that object, so all its sources sound
// from there.

#include "engine/scene/Component.h"
#include "game/foundation/sound/ISoundController.h"

namespace game {

class AbstractSoundController : public engine::Component, public ISoundController {
 public:
  void SetPosition(const engine::Vector3& position) override;
};

}  // namespace game
