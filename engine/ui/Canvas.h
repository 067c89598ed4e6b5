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
// - Canvases are registered with the engine (CanvasRegistry.h) while enabled; nothing
//   searches the object tree for them.
// - Layout on change: a root lays its tree out (places itself, rebuilds every enabled
//   layout group and size fitter, writes every node's Transform) only when something that
//   layout reads has changed since its last layout:
//   - the tree under it: an object made, destroyed, activated, deactivated, re-parented or
//     re-ordered, a component added, enabled or disabled (seen by a walk of its tree, made
//     only after the engine's object tree changed);
//   - a RectTransform value set through its setters (see RectTransform.h), or a label's
//     text changed where a size fitter or a parent's layout group reads it;
//   - its placement: the screen size, the scale factor, the render mode, and for a
//     screen-space camera the camera's pose, field of view and the plane distance;
//   - RectTransform::MarkLayoutDirty(), for the public fields of layout groups, layout
//     elements, size fitters and labels changed after they were built.
//   Changes the layout itself makes are laid out once more in the next update, so a
//   layout that settles stops there.
// - UpdateCanvases lays out the roots that need it; the event system runs it at the start
//   of each input phase and the renderer before drawing, so a change is laid out in the
//   frame after it was made, before pointers are handled and before it is drawn.
//   ForceUpdateCanvases lays out every root now, changed or not.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
class CanvasGroup;
class CanvasScaler;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  Canvas() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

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
  static const std::vector<Canvas*>& RootCanvasesInDrawOrder();
  // Enabled graphics on active objects under this root, in draw order (kept until the object
  // tree changes).
  void CollectGraphics(std::vector<Graphic*>& out);
  const std::vector<Graphic*>& Graphics();
  // Every graphic of every root canvas, in draw order.
  static std::vector<Graphic*> GraphicsInDrawOrder();
  // Lays out the roots whose layout is out of date (see the rules above).
  static void UpdateCanvases();
  // Lays out every root now.
  static void ForceUpdateCanvases();
  // This root: laid out when out of date, or always with `force`.
  void UpdateLayout(bool force);
  // How many times this root laid its tree out.
  long long LayoutPasses() const { return _layoutPasses; }

  // The pointer tests of one screen point through one camera, made once for many graphics:
  // the point's way into a node is worked out once per node and test, and shared by every
  // graphic below it. Valid while nothing in the tree moves (within one raycast).
  struct PointerTest {
    Vector2 screenPoint;
    const Camera* camera = nullptr;
    std::uint64_t id = 0;
  };
  PointerTest BeginPointerTest(Vector2 screenPoint, const Camera* eventCamera) const;
  // Whether a pointer at the test's point hits the root's graphic number `index` (in the order
  // of Graphics()): a raycast target, not under a canvas group that lets pointers through,
  // inside its rectangle and every mask above it, as the tree is placed now.
  bool RaycastGraphic(std::size_t index, const PointerTest& test);

 private:
  // What a pointer test of one graphic needs, found by the walk: the canvas groups and masks
  // on the way up (innermost first), as ranges of _groups and _masks.
  struct Target {
    RectTransform* rect = nullptr;
    std::uint32_t groupsBegin = 0, groupsEnd = 0;
    std::uint32_t masksBegin = 0, masksEnd = 0;
  };
  struct GroupOnPath {
    CanvasGroup* group;
    int depth;
  };
  struct Placement {
    int width = 0, height = 0;
    float scale = 0;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    const Camera* camera = nullptr;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    float fieldOfView = 0, planeDistance = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
  };
  // What the walk needs to know of a component, by its dynamic type.
  enum Role : unsigned {
    kRect = 1,
    kCanvas = 2,
    kGraphic = 4,
    kLayoutGroup = 8,
    kFitter = 16,
    kElement = 32,
    kCanvasGroup = 64,
    kMask = 128,
    kScaler = 256,
  };
  struct TypeRole {
    const std::type_info* type;
    unsigned role;
  };
  unsigned RoleOf(const Component& c);
  struct Walk;
  // A childless node the last walk met (shown or not), where its entries go in the lists
  // and what its walk needs from above: a node toggled on or off is walked again alone.
  struct LeafSlot {
    Ref<GameObject> object;
    const GameObject* parent = nullptr;
    std::size_t sibling = 0;
    int depth = 0;
    bool drawn = false, parentGroup = false, refreshing = false;
    RectTransform* parentRect = nullptr;
    std::vector<GroupOnPath> groups;  // on the way down, outermost first
    std::vector<RectTransform*> masks;
    std::size_t targetsAt = 0, targets = 0, groupsAt = 0, groupsCount = 0, masksAt = 0, masksCount = 0;
    std::uint64_t print = 0;  // its share of the objects print at the last walk
  };
  // After a change of the object tree: a quick walk of the tree's objects; when they or
  // their order changed (or a UI component of one was enabled or disabled), the full walk
  // that finds the graphics, groups and masks, and a layout.
  void KeepTree();
  void WalkTree();
  // After changes of childless nodes only (the objects print says so): each walked again
  // alone, its entries put in place of its old ones. False, changing nothing, otherwise.
  bool UpdateLeaves(std::uint64_t print);
  void WalkLeaf(std::size_t slot);
  LeafSlot& NextLeaf();
  std::uint64_t ObjectsPrint() const;
  // Whether the test's point lies in `rect` (RectTransformUtility::ContainsScreenPointAsPlaced).
  static bool Contains(const RectTransform& rect, const PointerTest& test);
  // The test's point in the space of an unrotated node (see RectTransform::PointMemo).
  static const RectTransform::PointMemo& PointIn(const RectTransform& rect, const PointerTest& test);
  Placement CurrentPlacement() const;

  std::vector<Graphic*> _graphics;
  std::vector<Target> _targets;
  std::vector<GroupOnPath> _groups;
  std::vector<RectTransform*> _masks;
  std::vector<LeafSlot> _leaves;  // in walk order; the first _leafCount are this walk's
  std::size_t _leafCount = 0;
  std::vector<std::size_t> _leavesToWalk;
  // A leaf's own walk writes here (kept for their capacity).
  std::vector<Graphic*> _leafGraphics;
  std::vector<Target> _leafTargets;
  std::vector<GroupOnPath> _leafGroups;
  std::vector<RectTransform*> _leafMasks;
  std::vector<RectTransform*> _leafMoved;
  std::uint64_t _treeVersion = 0;
  std::uint64_t _objectsPrint = 0;
  std::uint64_t _layoutPrint = 0;
  bool _layoutPrinted = false;
  std::vector<TypeRole> _roles;  // sorted by type
  bool _treeKept = false;
  CanvasScaler* _scaler = nullptr;
  RectTransform* _rect = nullptr;
  std::shared_ptr<LayoutFlags> _flags = std::make_shared<LayoutFlags>();
  Placement _placed;
  bool _placedOnce = false;
  long long _layoutPasses = 0;
};

}  // namespace engine
