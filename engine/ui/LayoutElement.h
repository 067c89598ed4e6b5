#pragma once
// Sizes that layout groups and size fitters read from a node.
//
// ILayoutElement is implemented by components that know their own size (text, layout
// groups). LayoutElement overrides them per node: any of its values >= 0 wins over what
// the other components say; -1 means "not set". ignoreLayout takes the node out of its
// parent's layout group altogether. See LayoutUtility.h for how the values combine.

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return 0.0f; }
  virtual float preferredWidth() const { return 0.0f; }
  virtual float flexibleWidth() const { return 0.0f; }
  virtual float minHeight() const { return 0.0f; }
  virtual float preferredHeight() const { return 0.0f; }
  virtual float flexibleHeight() const { return 0.0f; }
};

class LayoutElement : public Component {
 public:
  LayoutElement() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  // Enabled or disabled: the root canvas finds its tree again and lays it out.
  void OnEnable() override { RectTransform::UiComponentChanged(gameObject()); }
  void OnDisable() override { RectTransform::UiComponentChanged(gameObject()); }

  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace engine
