#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
#include "engine/ui/TransformChain.h"

namespace engine {

namespace {
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }
bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof(Vector2)) == 0; }

// 64-bit FNV-1a over whole words: a print of the tree's objects and their order.
void Mix(std::uint64_t& print, std::uint64_t value) { print = (print ^ value) * 1099511628211ull; }
constexpr std::uint64_t kPrintSeed = 14695981039346656037ull;

bool Shown(const GameObject& obj) { return obj.activeInHierarchy() && !obj.IsPendingDestroy(); }

// One node's share of the objects print: where it is (parent, place among the siblings,
// depth), whether it is shown and, when it is, how many components it has. The print of a
// tree is the sum of its nodes' shares (the nodes below a hidden one are not counted), so a
// change of some nodes alone moves it by exactly the change of their shares.
std::uint64_t NodePrint(const GameObject& obj, const GameObject* parent, std::uint64_t sibling, std::uint64_t depth) {
  std::uint64_t print = kPrintSeed;
  Mix(print, reinterpret_cast<std::uintptr_t>(&obj));
  Mix(print, reinterpret_cast<std::uintptr_t>(parent));
  Mix(print, sibling);
  Mix(print, depth);
  Mix(print, Shown(obj) ? 1 + obj.components().size() : 0);
  // The multiply of FNV leaves the low bits weak; a final mix spreads every input over all 64.
  print ^= print >> 31;
  print *= 0x7fb5d329728ea185ull;
  print ^= print >> 27;
  return print;
}

void PrintObjects(const GameObject& obj, const GameObject* parent, std::uint64_t sibling, std::uint64_t depth,
                  std::uint64_t& print) {
  print += NodePrint(obj, parent, sibling, depth);
  if (!Shown(obj)) return;
  std::uint64_t i = 0;
  for (Transform* child : obj.transform().children()) PrintObjects(child->gameObject(), &obj, i++, depth + 1, print);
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
      if (rt->_flags != root._flags) {
        // Sizes kept under either flags may have read this node's values.
        if (rt->_flags) ++rt->_flags->sizes;
        ++root._flags->sizes;
        rt->_flags = root._flags;
        rt->_sizeKept = false;
      }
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
    std::size_t sibling = 0;
    for (Transform* child : obj.transform().children()) {
      GameObject& c = child->gameObject();
      LeafSlot* leaf = child->children().empty() ? &root.NextLeaf() : nullptr;
      if (leaf) {
        leaf->object = &c;
        leaf->parent = &obj;
        leaf->sibling = sibling;
        leaf->depth = depth + 1;
        leaf->drawn = drawn;
        leaf->parentGroup = layoutGroup;
        leaf->refreshing = refreshing;
        leaf->parentRect = rt ? rt : parentRect;
        leaf->groups.assign(groups.begin(), groups.end());
        leaf->masks.assign(masks.begin(), masks.end());
        leaf->targetsAt = root._targets.size();
        leaf->groupsAt = root._groups.size();
        leaf->masksAt = root._masks.size();
        leaf->print = NodePrint(c, &obj, sibling, static_cast<std::uint64_t>(depth + 1));
      }
      Visit(c, depth + 1, drawn, layoutGroup, rt ? rt : parentRect, refreshing);
      if (leaf) {  // (a leaf has no children, so no slot was added behind it)
        leaf->targets = root._targets.size() - leaf->targetsAt;
        leaf->groupsCount = root._groups.size() - leaf->groupsAt;
        leaf->masksCount = root._masks.size() - leaf->masksAt;
      }
      ++sibling;
    }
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
  const Vector2 centre(0.5f, 0.5f), size(w / s, h / s);
  if (!SameBits(rt->_anchorMin, centre) || !SameBits(rt->_anchorMax, centre) || !SameBits(rt->_sizeDelta, size))
    rt->SizeValuesSet();
  rt->_anchorMin = rt->_anchorMax = rt->_pivot = centre;
  rt->_anchoredPosition = Vector2::zero();
  rt->_sizeDelta = size;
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
  std::uint64_t print = 0;
  const Transform* parent = transform().parent();
  PrintObjects(gameObject(), parent ? &parent->gameObject() : nullptr, 0, 0, print);
  return print;
}

void Canvas::KeepTree() {
  const std::uint64_t version = gameObject().engine().TreeVersion();
  if (_treeKept && _treeVersion == version && !_flags->walk && _flags->changed.empty()) return;
  _treeVersion = version;
  _treeKept = true;
  const std::uint64_t print = ObjectsPrint();
  if (!_flags->walk && (_flags->changed.empty() ? print == _objectsPrint : UpdateLeaves(print))) {
    _objectsPrint = print;
    _flags->changed.clear();
    return;
  }
  _objectsPrint = print;
  WalkTree();
}

Canvas::LeafSlot& Canvas::NextLeaf() {
  if (_leafCount == _leaves.size()) _leaves.emplace_back();
  return _leaves[_leafCount++];
}

bool Canvas::UpdateLeaves(std::uint64_t print) {
  _leavesToWalk.clear();
  std::uint64_t expected = _objectsPrint;
  for (const Ref<RectTransform>& ref : _flags->changed) {
    RectTransform* rt = ref.Get();
    if (!rt) return false;
    const GameObject& obj = rt->gameObject();
    std::size_t at = 0;
    while (at < _leafCount && _leaves[at].object.Get() != &obj) ++at;
    if (at == _leafCount) return false;
    if (std::find(_leavesToWalk.begin(), _leavesToWalk.end(), at) != _leavesToWalk.end()) continue;
    const LeafSlot& leaf = _leaves[at];
    const Transform* parent = obj.transform().parent();
    if (!parent || &parent->gameObject() != leaf.parent || !obj.transform().children().empty()) return false;
    const auto& siblings = parent->children();
    if (leaf.sibling >= siblings.size() || siblings[leaf.sibling] != &obj.transform()) return false;
    // Nothing the layout reads may change with it, nor a canvas's drawing.
    if (leaf.parentGroup) return false;
    for (const auto& c : obj.components())
      if (RoleOf(*c) & (kCanvas | kLayoutGroup | kFitter | kElement)) return false;
    expected += NodePrint(obj, leaf.parent, leaf.sibling, static_cast<std::uint64_t>(leaf.depth)) - leaf.print;
    _leavesToWalk.push_back(at);
  }
  // Anything else changed too: the whole tree is walked.
  if (expected != print) return false;
  std::sort(_leavesToWalk.begin(), _leavesToWalk.end());
  _leafMoved.clear();
  for (std::size_t at : _leavesToWalk) WalkLeaf(at);
  if (!_flags->layout)
    for (RectTransform* moved : _leafMoved) moved->RefreshSubtree();
  return true;
}

void Canvas::WalkLeaf(std::size_t at) {
  LeafSlot& leaf = _leaves[at];
  GameObject& obj = *leaf.object.Get();
  // The leaf's walk, as the whole tree's would make it, into lists of its own.
  _graphics.swap(_leafGraphics);
  _targets.swap(_leafTargets);
  _groups.swap(_leafGroups);
  _masks.swap(_leafMasks);
  _graphics.clear();
  _targets.clear();
  _groups.clear();
  _masks.clear();
  Walk walk{*this, std::move(leaf.groups), std::move(leaf.masks), std::move(_leafMoved), kPrintSeed};
  walk.Visit(obj, leaf.depth, leaf.drawn, leaf.parentGroup, leaf.parentRect, leaf.refreshing);
  leaf.groups = std::move(walk.groups);
  leaf.masks = std::move(walk.masks);
  _leafMoved = std::move(walk.moved);
  _graphics.swap(_leafGraphics);
  _targets.swap(_leafTargets);
  _groups.swap(_leafGroups);
  _masks.swap(_leafMasks);

  // Its entries in place of its old ones; the ranges of what follows move along.
  for (Target& t : _leafTargets) {
    t.groupsBegin += static_cast<std::uint32_t>(leaf.groupsAt);
    t.groupsEnd += static_cast<std::uint32_t>(leaf.groupsAt);
    t.masksBegin += static_cast<std::uint32_t>(leaf.masksAt);
    t.masksEnd += static_cast<std::uint32_t>(leaf.masksAt);
  }
  const auto replace = [](auto& list, std::size_t at, std::size_t count, const auto& with) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at), list.begin() + static_cast<std::ptrdiff_t>(at + count));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
  };
  const std::int64_t groupsMoved = static_cast<std::int64_t>(_leafGroups.size()) - static_cast<std::int64_t>(leaf.groupsCount);
  const std::int64_t masksMoved = static_cast<std::int64_t>(_leafMasks.size()) - static_cast<std::int64_t>(leaf.masksCount);
  const std::int64_t targetsMoved = static_cast<std::int64_t>(_leafTargets.size()) - static_cast<std::int64_t>(leaf.targets);
  replace(_graphics, leaf.targetsAt, leaf.targets, _leafGraphics);
  replace(_targets, leaf.targetsAt, leaf.targets, _leafTargets);
  replace(_groups, leaf.groupsAt, leaf.groupsCount, _leafGroups);
  replace(_masks, leaf.masksAt, leaf.masksCount, _leafMasks);
  for (std::size_t i = leaf.targetsAt + _leafTargets.size(); i < _targets.size(); ++i) {
    Target& t = _targets[i];
    t.groupsBegin = static_cast<std::uint32_t>(t.groupsBegin + groupsMoved);
    t.groupsEnd = static_cast<std::uint32_t>(t.groupsEnd + groupsMoved);
    t.masksBegin = static_cast<std::uint32_t>(t.masksBegin + masksMoved);
    t.masksEnd = static_cast<std::uint32_t>(t.masksEnd + masksMoved);
  }
  for (std::size_t j = at + 1; j < _leafCount; ++j) {
    LeafSlot& later = _leaves[j];
    later.targetsAt = static_cast<std::size_t>(static_cast<std::int64_t>(later.targetsAt) + targetsMoved);
    later.groupsAt = static_cast<std::size_t>(static_cast<std::int64_t>(later.groupsAt) + groupsMoved);
    later.masksAt = static_cast<std::size_t>(static_cast<std::int64_t>(later.masksAt) + masksMoved);
  }
  leaf.targets = _leafTargets.size();
  leaf.groupsCount = _leafGroups.size();
  leaf.masksCount = _leafMasks.size();
  leaf.print = NodePrint(obj, leaf.parent, leaf.sibling, static_cast<std::uint64_t>(leaf.depth));
}

void Canvas::WalkTree() {
  _graphics.clear();
  _targets.clear();
  _groups.clear();
  _masks.clear();
  _scaler = nullptr;
  _rect = nullptr;
  _leafCount = 0;
  Walk walk{*this, {}, {}, {}, kPrintSeed};
  walk.Visit(gameObject(), 0, true, false, nullptr, false);
  _flags->walk = false;
  _flags->changed.clear();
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

Canvas::PointerTest Canvas::BeginPointerTest(Vector2 screenPoint, const Camera* eventCamera) const {
  CanvasRegistry* registry = CanvasRegistry::Of(gameObject().engine());
  return PointerTest{screenPoint, eventCamera, registry ? registry->NextPointerTest() : 0};
}

const RectTransform::PointMemo& Canvas::PointIn(const RectTransform& rect, const PointerTest& test) {
  RectTransform::PointMemo& memo = rect._point;
  if (memo.test == test.id) return memo;
  memo.test = test.id;
  memo.plain = false;
  const Transform& t = rect.transform();
  // The steps of TransformChain::InversePoint from the top down, x and y only: unrotated, a
  // step changes x and y by x and y alone, so a node takes its parent's result one step on.
  Vector2 q = test.screenPoint;
  double scaleAbove = 1, positionAbove = 0;
  int depth = 1;
  if (t.parent()) {
    const RectTransform* parent = rect.parentRect();
    if (!parent) return memo;
    const RectTransform::PointMemo& above = PointIn(*parent, test);
    if (!above.plain) return memo;
    q = above.local;
    scaleAbove = above.scaleBound;
    positionAbove = above.positionBound;
    depth = above.depth + 1;
  }
  if (depth > TransformChain::kMax || !TransformChain::IsIdentity(t.localRotation())) return memo;
  const Vector3 p = t.localPosition(), s = t.localScale();
  const auto maxAbs = [](const Vector3& v) {
    return std::max({std::fabs(static_cast<double>(v.x)), std::fabs(static_cast<double>(v.y)),
                     std::fabs(static_cast<double>(v.z))});
  };
  // |world position| <= positionBound, with room for the rounding of float steps to spare.
  const double positionBound = positionAbove + scaleAbove * maxAbs(p);
  const double scaleBound = scaleAbove * maxAbs(s);
  if (!(positionBound < 1e30) || !(scaleBound < 1e30)) return memo;
  q = Vector2(q.x - p.x, q.y - p.y);
  if (!TransformChain::IsOne(s)) q = Vector2(q.x * TransformChain::SafeInverse(s.x), q.y * TransformChain::SafeInverse(s.y));
  memo.plain = true;
  memo.depth = depth;
  memo.local = q;
  memo.scaleBound = scaleBound;
  memo.positionBound = positionBound;
  return memo;
}

bool Canvas::Contains(const RectTransform& rect, const PointerTest& test) {
  // Without a camera the ray runs straight into the screen: through an unrotated chain whose
  // plane point is finite it meets the node's plane at the screen point's x and y, so the local
  // point is the inverse steps of those alone (the same numbers the full ray gives, up to the
  // sign of a zero, which no comparison sees).
  if (!test.camera && std::isfinite(test.screenPoint.x) && std::isfinite(test.screenPoint.y)) {
    const RectTransform::PointMemo& memo = PointIn(rect, test);
    if (memo.plain) return rect.rect().Contains(memo.local);
  }
  return RectTransformUtility::ContainsScreenPointAsPlaced(rect, test.screenPoint, test.camera);
}

bool Canvas::RaycastGraphic(std::size_t index, const PointerTest& test) {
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
  if (!Contains(*t.rect, test)) return false;
  for (std::uint32_t i = t.masksBegin; i < t.masksEnd; ++i)
    if (!Contains(*_masks[i], test)) return false;
  return true;
}

}  // namespace engine
