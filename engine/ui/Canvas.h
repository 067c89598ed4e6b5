#pragma once
// The root of a UI tree and the order canvases draw in.
//
// Rules:
// - A root canvas is a Canvas with no Canvas on any ancestor. A Canvas below another one
//   is drawn inline as part of its root's tree (it adds no draw order of its own).
// - Screen-space overlay (the default): the root is placed on the screen itself, so
//   canvas world units are screen pixels; its size is the screen size divided by the
//   scale factor and it is scaled up by that factor.
// - Screen-space camera with a worldCamera: the same rectangle placed planeDistance in
//   front of the camera, facing it and filling its view. Without a camera it acts as an
//   overlay.
// - World space: the root keeps its own Transform and sizeDelta; the event camera is
//   worldCamera, else Camera::main().
// - scaleFactor is the root's CanvasScaler factor (1 without one, and in world space).
// - Draw order: root canvases by sortingOrder, ties in creation order; inside a tree,
//   parents before children, children in sibling order, the graphics of one object in
//   component order. Later draws on top; raycasts go the other way round.
// - ForceUpdateCanvases places every root, rebuilds every enabled layout group and size
//   fitter, and writes every node's Transform. The event system runs it at the start of
//   each input phase; the renderer runs it before drawing.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  Canvas() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  void Awake() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;
  int sortingOrder = 0;

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  float scaleFactor() const;
  // The camera pointer positions are read through (nullptr: screen pixels directly).
  const Camera* eventCamera() const;

  // Sets the root's size and pose from the screen, the scale factor and the render mode.
  void PlaceRoot();

  // Active and enabled root canvases of the current engine, in draw order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // Enabled graphics on active objects under this root, in draw order (kept until the object
  // tree changes).
  void CollectGraphics(std::vector<Graphic*>& out);
  // Every graphic of every root canvas, in draw order.
  static std::vector<Graphic*> GraphicsInDrawOrder();
  static void ForceUpdateCanvases();

 private:
  std::vector<Graphic*> _graphics;
  std::uint64_t _graphicsVersion = 0;
  bool _graphicsKept = false;
};

}  // namespace engine
