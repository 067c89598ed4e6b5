/*
 * Turns the active visuals into filled rectangles, ellipses and lines as the main camera sees
 * them. CollectDraw makes two passes through one ScreenProjection. The first keeps the visuals
 * whose centre projects and notes the depth; after a sort, the second projects the centre again
 * and sizes the shape by the pixels per metre there. Rotation does not turn a shape: a box stays
 * an upright rectangle.
 */
#include "engine/draw/WorldDrawSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/draw/ScreenProjection.h"
#include "engine/draw/Visual.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

struct Projected {
  const Visual* visual;
  float depth;
};

// Alpha is passed on unchanged, so the lighter and darker parts of a shape are as see-through as
// the rest.
Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

}  // namespace

void WorldDrawSource::CollectDraw(DrawList& list, int screenWidth, int screenHeight) {
  Engine* engine = Engine::Current();
  Camera* cam = Camera::main();
  if (!engine || !cam) return;
  const ScreenProjection view(*cam, screenWidth, screenHeight);
  auto toScreen = [&](const Vector3& w, Vector2& out, float& depth) { return view.Project(w, out, depth); };

  std::vector<Projected> items;
  for (Visual* v : engine->FindObjectsOfType<Visual>()) {
    if (!v->isActiveAndEnabled()) continue;
    Vector2 p;
    float depth;
    if (!toScreen(v->transform().TransformPoint(v->center), p, depth)) continue;
    items.push_back({v, depth});
  }
  // sortingOrder outranks depth: order 1 at depth 50 is drawn over order 0 at depth 5. Full ties
  // keep the order in which the visuals were found, because the sort is stable.
  std::stable_sort(items.begin(), items.end(), [](const Projected& a, const Projected& b) {
    if (a.visual->sortingOrder != b.visual->sortingOrder) return a.visual->sortingOrder < b.visual->sortingOrder;
    return a.depth > b.depth;  // far first
  });

  for (const Projected& it : items) {
    const Visual& v = *it.visual;
    const Transform& t = v.transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 c = t.TransformPoint(v.center);
    Vector2 pc;
    float depth;
    if (!toScreen(c, pc, depth)) continue;
    const float unit = view.PixelsPerMetre(c);
    if (unit <= 0) continue;
    switch (v.shape) {
      case Visual::Shape::Box: {
        // A mirrored object has a negative scale; abs keeps the width and height positive.
        float w = std::abs(v.size.x * scale.x) * unit, hh = std::abs(v.size.y * scale.y) * unit;
        Rect r(pc.x - w / 2, pc.y - hh / 2, w, hh);
        list.FillRect(r, v.color);
        list.FillRect(Rect(r.x, r.y, r.width, std::max(1.0f, r.height * 0.12f)), Shade(v.color, 1.25f));
        break;
      }
      case Visual::Shape::Sphere: {
        float rr = v.radius * std::max(std::abs(scale.x), std::abs(scale.y)) * unit;
        list.FillEllipse(Rect(pc.x - rr, pc.y - rr, 2 * rr, 2 * rr), v.color);
        break;
      }
      case Visual::Shape::Capsule: {
        float rr = v.radius * std::abs(scale.x) * unit;
        // At least one full circle high, so the middle rectangle below cannot get a negative
        // height. Radius 0.5, height 2 and 50 pixels per metre give rr 25 and full 100, with a
        // middle part of 50.
        float full = std::max(2 * rr, v.height * std::abs(scale.y) * unit);
        float top = pc.y - full / 2;
        list.FillEllipse(Rect(pc.x - rr, top, 2 * rr, 2 * rr), Shade(v.color, 1.15f));
        list.FillRect(Rect(pc.x - rr, top + rr, 2 * rr, full - 2 * rr), v.color);
        list.FillEllipse(Rect(pc.x - rr, top + full - 2 * rr, 2 * rr, 2 * rr), Shade(v.color, 0.85f));
        break;
      }
      case Visual::Shape::Line: {
        Vector2 pe;
        float de;
        // lineEnd is already in world space and is not transformed. When it does not project, the
        // whole line is left out rather than clipped.
        if (!toScreen(v.lineEnd, pe, de)) break;
        list.Line(pc, pe, v.color, std::max(1.0f, 2 * v.radius * unit));
        break;
      }
    }
  }
}

}  // namespace engine
