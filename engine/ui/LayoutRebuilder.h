#pragma once
// Lays out a subtree now: size fitters from the leaves up, then layout groups from the
// top down, then every node's Transform written. Inactive objects and disabled components
// are skipped. A root canvas runs this on its tree when it lays out (Canvas.h).

namespace engine {

class RectTransform;

struct LayoutRebuilder {
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
