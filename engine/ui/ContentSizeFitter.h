#pragma once
// Sizes its own node to the node's layout size on each axis it fits (keeping the
// anchors): MinSize or PreferredSize as LayoutUtility reads them. Runs when the canvases
// update and on LayoutRebuilder::ForceRebuildLayoutImmediate, before layout groups place
// the node.

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  ContentSizeFitter() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  // Enabled or disabled: the root canvas finds its tree again and lays it out.
  void OnEnable() override { RectTransform::UiComponentChanged(gameObject()); }
  void OnDisable() override { RectTransform::UiComponentChanged(gameObject()); }

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Applies the fit now.
  void Apply();
};

}  // namespace engine
