#pragma once
// Cross-fades the scene's look between palettes (a time of day, a weather).
//
// - PaletteProvider: Prepare(palette) makes the current palette the previous one and the new
//   one current (the first becomes both); SetVisual(p) blends, by p in [0, 1], the ambient
//   colour (AmbientSwitcher) and the light's rotation (angles blended as plain numbers),
//   intensity and colour (DirectionLightSwitcher) from the previous palette to the current,
//   the four material presets (MaterialsSwitcher) and the lamps (FlashLampSwitcher).
// - VisualSetter: before its first frame, with autoSetVisual, currentVisual = -1 and then
//   NextVisual(). NextVisual: Random picks any palette through the seeded source, otherwise
//   the next one, wrapping; then UpdateVisual; with autoSetVisual and not instantSwith the
//   next NextVisual follows switchDuration + 0.1 s later, for ever. UpdateVisual(index): a
//   valid index prepares that palette; instantSwith sets the full blend at once, else a
//   running blend is stopped and a new one runs progress = min(t / switchDuration, 1) each
//   frame, ending the frame after it reached 1. An index outside the list changes nothing.
//   currentVisual is kept in the saved data ("currentVisual", -1 when never set).

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Light.h"
#include "game/foundation/storage/IntStorageData.h"
#include "game/foundation/visual/FlashLampSwitcher.h"
#include "game/foundation/visual/MaterialsSwitcher.h"
#include "game/foundation/visual/Palette.h"

namespace game {

class VisualProvider {
 public:
  virtual ~VisualProvider() = default;
  Palette previousPalette;
  Palette currentPalette;

  virtual void Prepare(const Palette& newPalette);
  virtual void SetVisual(float progress) = 0;

 private:
  bool _prepared = false;
};

// The ambient colour, the scene's directional light, the materials of the palette's presets
// (each switcher that has a material) and the scene's lamps (FlashLampSwitcher).
class PaletteProvider : public VisualProvider {
 public:
  engine::Ref<engine::Light> dirLight;
  MaterialsSwitcher skybox, roadSteam, carsFlashlights, lampFlashlight;

  void Prepare(const Palette& newPalette) override;
  void SetVisual(float progress) override;
};

class VisualSetter : public engine::Component {
 public:
  VisualSetter() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  bool autoSetVisual = true;
  SwitchMethod switchMethod = SwitchMethod::Linear;
  bool instantSwith = false;
  float switchDuration = 20;
  std::unique_ptr<VisualProvider> provider;
  std::vector<Palette> palettes;
  IntStorageData currentVisual{"currentVisual", -1, true};  // saved: the last palette shown

  void Start() override;
  void NextVisual();
  void UpdateVisual(int index);

 private:
  engine::RoutineHandle _blend;
  engine::RoutineHandle _next;
};

}  // namespace game
