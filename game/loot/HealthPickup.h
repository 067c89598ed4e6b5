#pragma once
// Health lying on the ground: the first hero within reach takes it.
//
// - Start: Players = every object tagged "Player" in the scene.
// - Every frame after the frame's updates (LateUpdate): each of them that still exists and is
//   closer than pickUpRange (straight distance) gets RestoreHP health through its
//   HealthSystem (an object without one is named in a logged error), pickupEffect is made at
//   the pickup (when set), pickupSFX plays there (when not empty) and the pickup is destroyed.
//   Several heroes in reach in the same frame each get it. PickedUp (static; the pickup and
//   who took it) counts it for the run's summary.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class HealthPickup : public engine::Component {
 public:
  static inline engine::Event<const HealthPickup&, engine::GameObject&> PickedUp;

  HealthPickup() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
  }

  int RestoreHP = 1;
  std::string pickupSFX;
  std::string pickupEffect;  // object template
  float pickUpRange = 1;
  std::vector<engine::Ref<engine::GameObject>> Players;

  void Start() override;
  void LateUpdate() override;

 private:
  void GiveTo(engine::GameObject& player);
};

}  // namespace game
