#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }

// 64-bit FNV-1a over whole words: a print of the tree's objects and their order.
void Mix(std::uint64_t& print, std::uint64_t value) { print = (print ^ value) * 1099511628211ull; }
constexpr std::uint64_t kPrintSeed = 14695981039346656037ull;

void PrintObjects(const GameObject& obj, std::uint64_t depth, std::uint64_t& print) {
  Mix(print, reinterpret_cast<std::uintptr_t>(&obj));
  Mix(print, depth);
  if (!obj.activeInHierarchy() || obj.IsPendingDestroy()) {
    Mix(print, 0);
    return;
  }
  Mix(print, obj.components().size());
  for (Transform* child : obj.transform().children()) PrintObjects(child->gameObject(), depth + 1, print);
}
}  // namespace

// The full walk of a root's tree: the graphics in draw order with the groups and masks
// above each, the layout flags and roles of every node, and the print of what the layout
// reads (the objects with layout groups, size fitters or layout elements, and the children
// the groups place).
struct Canvas::Walk {
  Canvas& root;
  std::vector<GroupOnPath> groups;  // on the way down, outermost first
  std::vector<RectTransform*> masks;
  std::vector<RectTransform*> moved;  // new or re-parented since the last walk
  std::uint64_t layoutPrint = kPrintSeed;

  void Visit(GameObject& obj, int depth, bool drawn, bool parentGroup, RectTransform* parentRect, bool refreshing) {
    if (!obj.activeInHierarchy() || obj.IsPendingDestroy()) return;
    RectTransform* rt = nullptr;
    Graphic* firstGraphic = nullptr;
    unsigned found = 0;
    const std::size_t groupsBefore = groups.size();
    for (auto& c : obj.components()) {
      Component* comp = c.get();
      if (comp->IsPendingDestroy()) continue;
      const unsigned role = root.RoleOf(*comp);
      if (role == 0) continue;
      if (role & kRect) {
        if (!rt) rt = static_cast<RectTransform*>(comp);
        continue;
      }
      // A disabled canvas below the root hides its tree's graphics (its layout still runs).
      if (role & kCanvas) {
        if (depth > 0 && !comp->enabled()) drawn = false;
        continue;
      }
      if (!comp->isActiveAndEnabled()) continue;
      found |= role;
      if ((role & kGraphic) && !firstGraphic) firstGraphic = static_cast<Graphic*>(comp);
      if (role & kCanvasGroup) groups.push_back({static_cast<CanvasGroup*>(comp), depth});
      if ((role & kScaler) && depth == 0) root._scaler = static_cast<CanvasScaler*>(comp);
    }
    const bool layoutGroup = found & kLayoutGroup;
    if (parentGroup || (found & (kLayoutGroup | kFitter | kElement))) {
      Mix(layoutPrint, reinterpret_cast<std::uintptr_t>(&obj));
      Mix(layoutPrint, (static_cast<std::uint64_t>(depth) << 16) | (found & (kLayoutGroup | kFitter | kElement)));
    }
    if (rt) {
      if (rt->_flags != root._flags) rt->_flags = root._flags;
      rt->_placedByGroup = parentGroup;
      rt->_sizedByLayout = parentGroup || (found & kFitter);
      if (depth == 0) root._rect = rt;
      const std::uint64_t parentId = parentRect ? parentRect->GetInstanceID() : 0;
      if (!rt->_walked || rt->_walkedParent != parentId) {
        rt->_walked = true;
        rt->_walkedParent = parentId;
        if (!refreshing) moved.push_back(rt);
        refreshing = true;
      }
    }
    const bool maskPushed = (found & kMask) && rt;
    if (maskPushed) masks.push_back(rt);
    if (drawn && firstGraphic && rt) {
      for (auto& c : obj.components()) {
        Component* comp = c.get();
        if (comp->IsPendingDestroy() || !(root.RoleOf(*comp) & kGraphic) || !comp->isActiveAndEnabled()) continue;
        Target t;
        t.rect = rt;
        t.groupsBegin = static_cast<std::uint32_t>(root._groups.size());
        for (std::size_t i = groups.size(); i-- > 0;) root._groups.push_back(groups[i]);
        t.groupsEnd = static_cast<std::uint32_t>(root._groups.size());
        t.masksBegin = static_cast<std::uint32_t>(root._masks.size());
        for (std::size_t i = masks.size(); i-- > 0;) root._masks.push_back(masks[i]);
        t.masksEnd = static_cast<std::uint32_t>(root._masks.size());
        root._graphics.push_back(static_cast<Graphic*>(comp));
        root._targets.push_back(t);
      }
    }
    for (Transform* child : obj.transform().children())
      Visit(child->gameObject(), depth + 1, drawn, layoutGroup, rt ? rt : parentRect, refreshing);
    groups.resize(groupsBefore);
    if (maskPushed) masks.pop_back();
  }
};

unsigned Canvas::RoleOf(const Component& c) {
  // Learned once per dynamic type: a tree's objects are of a few dozen types.
  const std::type_info* type = &typeid(c);
  auto at = std::lower_bound(_roles.begin(), _roles.end(), type,
                             [](const TypeRole& r, const std::type_info* t) { return std::less<>{}(r.type, t); });
  if (at != _roles.end() && at->type == type) return at->role;
  unsigned role = 0;
  Component* comp = const_cast<Component*>(&c);
  if (dynamic_cast<RectTransform*>(comp)) role |= kRect;
  if (dynamic_cast<Canvas*>(comp)) role |= kCanvas;
  if (dynamic_cast<Graphic*>(comp)) role |= kGraphic;
  if (dynamic_cast<LayoutGroup*>(comp)) role |= kLayoutGroup;
  if (dynamic_cast<ContentSizeFitter*>(comp)) role |= kFitter;
  if (dynamic_cast<LayoutElement*>(comp)) role |= kElement;
  if (dynamic_cast<CanvasGroup*>(comp)) role |= kCanvasGroup;
  if (dynamic_cast<Mask*>(comp)) role |= kMask;
  if (dynamic_cast<CanvasScaler*>(comp)) role |= kScaler;
  _roles.insert(at, TypeRole{type, role});
  return role;
}

void Canvas::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

void Canvas::OnEnable() {
  CanvasRegistry::Install(gameObject().engine()).Add(this);
  _flags->walk = true;
  if (transform().parent()) RectTransform::UiComponentChanged(gameObject());
}

void Canvas::OnDisable() {
  if (auto* registry = CanvasRegistry::Of(gameObject().engine())) registry->Remove(this);
  if (transform().parent()) RectTransform::UiComponentChanged(gameObject());
}

void Canvas::OnDestroy() {
  if (auto* registry = CanvasRegistry::Of(gameObject().engine())) registry->Remove(this);
}

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  return !p || p->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
  auto* scaler = root->gameObject().GetComponent<CanvasScaler>();
  return (scaler && scaler->enabled()) ? scaler->scaleFactor() : 1.0f;
}

const Camera* Canvas::eventCamera() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera.Get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.Get() : Camera::main();
  }
  return nullptr;
}

void Canvas::PlaceRoot() {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode == RenderMode::WorldSpace) return;
  float s = scaleFactor();
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  rt->_anchorMin = rt->_anchorMax = rt->_pivot = Vector2(0.5f, 0.5f);
  rt->_anchoredPosition = Vector2::zero();
  rt->_sizeDelta = Vector2(w / s, h / s);
  rt->_hasWritten = false;

  const Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  Vector3 pos(w * 0.5f, h * 0.5f, 0.0f);
  Quaternion rot = Quaternion::identity();
  float scale = s;
  if (cam) {
    float d = planeDistance > 0.0f ? planeDistance : 100.0f;
    float worldPerPixel = 2.0f * d * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) / h;
    rot = cam->transform().rotation();
    pos = cam->transform().position() + rot * Vector3(0.0f, 0.0f, d);
    scale = s * worldPerPixel;
  }
  Transform& t = transform();
  t.setPosition(pos);
  t.setRotation(rot);
  Vector3 ps = t.parent() ? t.parent()->lossyScale() : Vector3::one();
  t.setLocalScale(Vector3(scale * SafeInverse(ps.x), scale * SafeInverse(ps.y), scale * SafeInverse(ps.z)));
}

const std::vector<Canvas*>& Canvas::RootCanvasesInDrawOrder() {
  static const std::vector<Canvas*> none;
  Engine* engine = Engine::Current();
  CanvasRegistry* registry = engine ? CanvasRegistry::Of(*engine) : nullptr;
  return registry ? registry->Roots() : none;
}

std::uint64_t Canvas::ObjectsPrint() const {
  std::uint64_t print = kPrintSeed;
  PrintObjects(gameObject(), 0, print);
  return print;
}

void Canvas::KeepTree() {
  const std::uint64_t version = gameObject().engine().TreeVersion();
  if (_treeKept && _treeVersion == version && !_flags->walk) return;
  _treeVersion = version;
  _treeKept = true;
  const std::uint64_t print = ObjectsPrint();
  if (print == _objectsPrint && !_flags->walk) return;
  _objectsPrint = print;
  WalkTree();
}

void Canvas::WalkTree() {
  _graphics.clear();
  _targets.clear();
  _groups.clear();
  _masks.clear();
  _scaler = nullptr;
  _rect = nullptr;
  Walk walk{*this, {}, {}, {}, kPrintSeed};
  walk.Visit(gameObject(), 0, true, false, nullptr, false);
  _flags->walk = false;
  if (!_layoutPrinted || walk.layoutPrint != _layoutPrint) {
    _layoutPrint = walk.layoutPrint;
    _layoutPrinted = true;
    _flags->layout = true;
  }
  // Nodes new to the tree or under a new parent take their place now; the layout pass, when
  // one follows, places everything anyway.
  if (!_flags->layout)
    for (RectTransform* rt : walk.moved) rt->RefreshSubtree();
}

const std::vector<Graphic*>& Canvas::Graphics() {
  KeepTree();
  return _graphics;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) {
  const std::vector<Graphic*>& kept = Graphics();
  out.insert(out.end(), kept.begin(), kept.end());
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (Canvas* c : RootCanvasesInDrawOrder()) c->CollectGraphics(out);
  return out;
}

Canvas::Placement Canvas::CurrentPlacement() const {
  Placement p;
  p.mode = renderMode;
  if (renderMode == RenderMode::WorldSpace) return p;
  p.width = Screen::width();
  p.height = Screen::height();
  p.scale = _scaler && _scaler->isActiveAndEnabled() ? _scaler->scaleFactor() : 1.0f;
  if (renderMode == RenderMode::ScreenSpaceCamera) {
    if (const Camera* cam = worldCamera.Get()) {
      p.camera = cam;
      p.cameraPosition = cam->transform().position();
      p.cameraRotation = cam->transform().rotation();
      p.fieldOfView = cam->fieldOfView;
      p.planeDistance = planeDistance;
    }
  }
  return p;
}

void Canvas::UpdateLayout(bool force) {
  KeepTree();
  const Placement now = CurrentPlacement();
  if (!_placedOnce || !(now == _placed)) {
    _placed = now;
    _placedOnce = true;
    force = true;
  }
  if (!force && !_flags->layout) return;
  // Cleared first: what the layout itself changes is laid out again at the next update.
  _flags->layout = false;
  ++_layoutPasses;
  PlaceRoot();
  if (RectTransform* rt = _rect ? _rect : rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void Canvas::UpdateCanvases() {
  for (Canvas* c : RootCanvasesInDrawOrder()) c->UpdateLayout(false);
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : RootCanvasesInDrawOrder()) c->UpdateLayout(true);
}

bool Canvas::RaycastGraphic(std::size_t index, Vector2 screenPoint, const Camera* eventCamera) {
  if (index >= _graphics.size()) return false;
  const Graphic* g = _graphics[index];
  const Target& t = _targets[index];
  if (!g->raycastTarget) return false;
  // Canvas groups from the graphic up: one that lets pointers through decides; one that
  // ignores its parents ends the walk after the groups of its own object.
  int stopBelow = -1;
  for (std::uint32_t i = t.groupsBegin; i < t.groupsEnd; ++i) {
    const GroupOnPath& on = _groups[i];
    if (on.depth < stopBelow) break;
    if (!on.group->blocksRaycasts) return false;
    if (on.group->ignoreParentGroups) stopBelow = on.depth;
  }
  if (!RectTransformUtility::ContainsScreenPointAsPlaced(*t.rect, screenPoint, eventCamera)) return false;
  for (std::uint32_t i = t.masksBegin; i < t.masksEnd; ++i)
    if (!RectTransformUtility::ContainsScreenPointAsPlaced(*_masks[i], screenPoint, eventCamera)) return false;
  return true;
}

}  // namespace engine
