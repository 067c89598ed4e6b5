#pragma once
// Lays out a subtree now: size fitters from the leaves up, then layout groups from the
// top down, then every node's Transform written. Inactive objects and disabled components
// are skipped. Canvas::ForceUpdateCanvases runs this on every root canvas.

namespace engine {

class RectTransform;

struct LayoutRebuilder {
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
