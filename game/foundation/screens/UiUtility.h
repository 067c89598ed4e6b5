#pragma once
// RefreshLayoutGroup(group): lays a layout group out now, whatever the frame is doing:
// updates the canvases, applies the group's layout, rebuilds its subtree's layout at once,
// then disables and re-enables the group. (The canvases lay out every enabled group again
// each frame, so nothing needs marking for a later rebuild.)

namespace engine {
class LayoutGroup;
}

namespace game {

struct UiUtility {
  static void RefreshLayoutGroup(engine::LayoutGroup& group);
};

}  // namespace game
