/*
 * Moves the scene's look from one palette to the next. VisualSetter chooses an index and hands
 * that palette to its provider, then a coroutine feeds the provider a progress from 0 to 1. The
 * provider keeps both ends of the blend and passes the progress on to materials, lamps, ambient
 * colour and light. Prepare has to run before SetVisual.
 */
#include "game/foundation/visual/VisualSetter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/routines/RoutineExtension.h"

namespace game {

void VisualProvider::Prepare(const Palette& newPalette) {
  // With no earlier palette both ends are the same, so the first look appears in full at any
  // progress.
  previousPalette = _prepared ? currentPalette : newPalette;
  currentPalette = newPalette;
  _prepared = true;
}

void PaletteProvider::Prepare(const Palette& newPalette) {
  // The base call must come first: the lines below read the two palettes it sets.
  VisualProvider::Prepare(newPalette);
  skybox.Prepare(previousPalette.skybox, currentPalette.skybox);
  roadSteam.Prepare(previousPalette.roadSteam, currentPalette.roadSteam);
  carsFlashlights.Prepare(previousPalette.carsFlashlights, currentPalette.carsFlashlights);
  lampFlashlight.Prepare(previousPalette.lampFlashlight, currentPalette.lampFlashlight);
  if (FlashLampSwitcher* lamps = FlashLampSwitcher::Instance()) lamps->Prepare(previousPalette.time, currentPalette.time);
}

void PaletteProvider::SetVisual(float p) {
  engine::RenderSettings::Current().ambientLight = engine::Color::Lerp(previousPalette.ambient, currentPalette.ambient, p);
  for (MaterialsSwitcher* m : {&skybox, &roadSteam, &carsFlashlights, &lampFlashlight}) m->SetVisual(p);
  if (FlashLampSwitcher* lamps = FlashLampSwitcher::Instance()) lamps->SetVisual(p);
  engine::Light* light = dirLight.Get();
  // The light is optional and handled last, so its absence skips nothing else.
  if (!light) return;
  const DirectionLightPreset& a = previousPalette.light;
  const DirectionLightPreset& b = currentPalette.light;
  const engine::Vector3 r = engine::Vector3::Lerp(a.lightRotation, b.lightRotation, p);
  light->transform().setRotation(engine::Quaternion::Euler(r.x, r.y, r.z));
  light->intensity = engine::Mathf::Lerp(a.lightIntencity, b.lightIntencity, p);
  light->color = engine::Color::Lerp(a.lightColor, b.lightColor, p);
}

namespace {

// Holds a plain pointer, so the provider must outlive the blend. With duration 20, t = 5 gives
// 0.25; a duration of 0 or less jumps straight to 1.
engine::Routine Blend(VisualProvider* provider, float duration) {
  float t = 0;
  while (true) {
    const float progress = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
    provider->SetVisual(progress);
    if (progress >= 1) break;
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  co_await engine::NextFrame{};
}

}  // namespace

void VisualSetter::Start() {
  if (!autoSetVisual) return;
  currentVisual.Value(-1);
  NextVisual();
}

void VisualSetter::NextVisual() {
  if (palettes.empty()) return;
  const int count = static_cast<int>(palettes.size());
  int next = 0;
  if (switchMethod == SwitchMethod::Random)
    next = gameObject().engine().Random().Range(0, count);
  else
    next = (std::max(currentVisual.Value(), -1) + 1) % count;  // a stored index past the list wraps too
  currentVisual.Value(next);
  UpdateVisual(next);
  if (autoSetVisual && !instantSwith) {
    // Drops any pending timer, so calling NextVisual by hand does not leave two chains running.
    StopCoroutine(_next);
    _next = RoutineExtension::WaitAndStart(*this, switchDuration + 0.1f, [this] { NextVisual(); });
  }
}

void VisualSetter::UpdateVisual(int index) {
  if (index < 0 || index >= static_cast<int>(palettes.size()) || !provider) return;
  provider->Prepare(palettes[static_cast<std::size_t>(index)]);
  if (instantSwith) {
    provider->SetVisual(1);
    return;
  }
  StopCoroutine(_blend);
  _blend = StartCoroutine(Blend(provider.get(), switchDuration));
}

}  // namespace game
