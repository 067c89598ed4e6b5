#pragma once
// The lamps of a scene, lit at night.
//
// - LampLight: one light of a lamp (its intensity; the component's enabled flag is on/off).
// - FlashLightController (on a lamp): registers with the scene's FlashLampSwitcher when it
//   becomes active and leaves it when it goes inactive; on registering it takes the
//   switcher's on or off state at once (intensity 15 or 0) unless a change between night
//   and day is under way, which then sets it with every other lamp.
// - FlashLampSwitcher::Prepare(previous, next): coming from night / going into night as the
//   times are Night; when the previous time is not Night every lamp is set to (next is
//   Night) at intensity 0. SetVisual(p): from night every lamp's value is 1 - p, into night
//   p, otherwise nothing; the blend is over at p = 1. SetActiveLight(state, v): first every
//   light's intensity v x 15, then each lamp's lights on (state) or off, from the last lamp
//   registered to the first.

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/foundation/utility/Singletone.h"
#include "game/foundation/visual/Palette.h"

namespace game {

class LampLight : public engine::Component {
 public:
  LampLight() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  float intensity = 0;
};

class FlashLightController;

class FlashLampSwitcher : public Singletone<FlashLampSwitcher> {
 public:
  static constexpr float LampIntensity = 15;

  FlashLampSwitcher() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  bool prevFlashState = false;
  bool currentFlashState = false;

  static bool IsEnableLight(TimeState t) { return t == TimeState::Night; }
  void Prepare(TimeState previous, TimeState next);
  void SetVisual(float progress);
  void SetActiveLight(bool state, float value);

  void Register(FlashLightController* lamp);
  void Unregister(FlashLightController* lamp);
  std::size_t LampCount() const { return _lights.size(); }

 private:
  bool _switching = false;  // a change between night and day is under way
  std::vector<engine::Ref<FlashLightController>> _lights;
};

class FlashLightController : public engine::Component {
 public:
  FlashLightController() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  std::vector<engine::Ref<LampLight>> flashlight;

  void SetIntensity(float value);
  void SetEnabled(bool state);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
