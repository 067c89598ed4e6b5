#pragma once
// Scales a root canvas to the screen.
//
// ScaleWithScreenSize: factor = 2^lerp(log2(screenW / refW), log2(screenH / refH), match),
// with match = matchWidthOrHeight clamped to [0, 1] (0 follows the width, 1 the height,
// 0.5 the geometric middle). A reference resolution with a side of 0 or less gives 1.
// ConstantPixelSize: factor = constantScaleFactor (values of 0 or less give 1).

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  CanvasScaler() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  // Enabled or disabled: the root canvas finds its tree again and lays it out.
  void OnEnable() override { RectTransform::UiComponentChanged(gameObject()); }
  void OnDisable() override { RectTransform::UiComponentChanged(gameObject()); }

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1.0f;

  // The factor for the current screen size.
  float scaleFactor() const;
  static float ScaleFor(Vector2 screen, Vector2 reference, float match);
};

}  // namespace engine
