#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }

void Collect(GameObject& obj, std::vector<Graphic*>& out, bool isRoot) {
  if (!obj.activeInHierarchy() || obj.IsPendingDestroy()) return;
  if (!isRoot)
    if (auto* nested = obj.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  for (auto& c : obj.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* child : obj.transform().children()) Collect(child->gameObject(), out, false);
}
}  // namespace

void Canvas::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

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

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> roots;
  Engine* engine = Engine::Current();
  if (!engine) return roots;
  for (Canvas* c : engine->ObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) {
  const std::uint64_t version = gameObject().engine().TreeVersion();
  if (!_graphicsKept || _graphicsVersion != version) {
    _graphics.clear();
    Collect(gameObject(), _graphics, true);
    _graphicsVersion = version;
    _graphicsKept = true;
  }
  out.insert(out.end(), _graphics.begin(), _graphics.end());
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (Canvas* c : RootCanvasesInDrawOrder()) c->CollectGraphics(out);
  return out;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : RootCanvasesInDrawOrder()) {
    c->PlaceRoot();
    if (RectTransform* rt = c->rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  }
}

}  // namespace engine
