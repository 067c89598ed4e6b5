/*
 * Builds one frame of the battle as flat shapes in a draw list, from objects looked up in the
 * scene on each call and projected through the main camera. Depth comes from order alone: what is
 * added later covers what came before. So the scenery goes in first, then figures, props and
 * effects sorted by depth, and the damage numbers last. Between calls it remembers the health last
 * seen for each unit, and a drop since then becomes a rising number.
 */
#include "game/levels/BattleDrawSource.h"

#include "game/foundation/visual/FlashLampSwitcher.h"
#include "game/foundation/visual/VisualSetter.h"

#include "engine/physics/Rope.h"
#include "game/skills/web/RopeWebSpawner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/draw/ScreenProjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "game/effects/EffectPoolableElement.h"
#include "game/loot/BreakableObject.h"
#include "game/loot/HealthPickup.h"
#include "game/loot/SpawnItemOnDestroy.h"
#include "game/loot/TrainingDummy.h"
#include "game/loot/WorldCash.h"
#include "game/skills/throw/AbstractThrowableContainer.h"
#include "game/skills/throw/PoisonField.h"
#include "game/units/AbstractUnit.h"
#include "game/units/HealthSystem.h"
#include "game/units/MeshRenderer.h"
#include "game/units/SimpleBlobShadow.h"
#include "game/units/UnitUtility.h"

namespace game {

using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::ScreenProjection;
using engine::Vector2;
using engine::Vector3;

namespace {

// A world-space box with its sides along the axes; the layer decides later whether it is drawn as
// floor, stage wall or back wall.
struct Box {
  Vector3 min, max;
  int layer = 0;
  // The z of the face toward the camera.
  float Near(float toCamera) const { return toCamera < 0 ? min.z : max.z; }
};

std::vector<Box> StaticBoxes(engine::Engine& engine) {
  std::vector<Box> out;
  for (engine::BoxCollider* b : engine.FindObjectsOfType<engine::BoxCollider>()) {
    // Triggers are not scenery; the props among them are picked up separately when the
    // depth-sorted items are gathered.
    if (b->isTrigger) continue;
    const engine::Transform& t = b->transform();
    const Vector3 s = t.lossyScale();
    const Vector3 c = t.TransformPoint(b->center);
    // Half the collider's size times its world scale, made positive so that a mirrored (negative)
    // scale cannot swap min and max. Only scale enters here, so the extents stay along the world
    // axes.
    const Vector3 half(std::abs(b->size.x * s.x) / 2, std::abs(b->size.y * s.y) / 2, std::abs(b->size.z * s.z) / 2);
    out.push_back({c - half, c + half, b->gameObject().layer()});
  }
  return out;
}

// Scales the colour but leaves alpha alone; callers use 1.2 for a top face and less than 1 for
// seams.
Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// A quad of world corners as a polygon; nothing when a corner is behind the camera.
void Quad(DrawList& list, const ScreenProjection& view, const Vector3 (&corners)[4], const Color& c) {
  // The points keep the caller's order, so the four corners must go round the outline and not
  // cross over.
  std::vector<Vector2> pts(4);
  for (int i = 0; i < 4; ++i)
    if (!view.Project(corners[i], pts[i])) return;
  list.FillPolygon(std::move(pts), c);
}

// A line with one end that cannot be projected is dropped whole, not cut at the edge.
void Line(DrawList& list, const ScreenProjection& view, const Vector3& a, const Vector3& b, const Color& c, float w) {
  Vector2 pa, pb;
  if (view.Project(a, pa) && view.Project(b, pb)) list.Line(pa, pb, c, w);
}

// The sky's tint from the palettes' sky material ("_Tint"), white without one.
Color SkyTint(engine::Engine& engine) {
  // The tint multiplies the sky's colours, so falling back to white when the setter, a palette
  // provider or the sky material is absent leaves them as they are.
  if (VisualSetter* setter = engine.FindObjectOfType<VisualSetter>())
    if (auto* palettes = dynamic_cast<PaletteProvider*>(setter->provider.get()))
      if (const VisualMaterial* sky = palettes->skybox.material.get()) return sky->GetColor("_Tint", Color::white());
  return Color::white();
}

void Background(DrawList& list, int w, int h, const engine::Lighting& l, const Color& tint) {
  const Vector3 facing(0, 0, 1);
  // A sky in bands, lighter toward the horizon, tinted by the time of day.
  const int bands = 6;
  for (int i = 0; i < bands; ++i) {
    // Runs from 0 for the top band to 1 for the one at the horizon; dividing by bands - 1 is what
    // lets the last band reach 1.
    float f = static_cast<float>(i) / (bands - 1);
    const Color band(std::min(1.0f, (0.16f + 0.2f * f) * tint.r), std::min(1.0f, (0.18f + 0.14f * f) * tint.g),
                     std::min(1.0f, (0.3f + 0.12f * f) * tint.b));
    // The sky takes the upper 60 percent: at a height of 1000 each of the six bands is 100 pixels,
    // plus one of overlap that hides gaps from rounding.
    list.FillRect(Rect(0, h * 0.6f * i / bands, static_cast<float>(w), h * 0.6f / bands + 1), l.Apply(band, facing));
  }
  // Added after the sky, so it also covers the pixel by which the last band reaches below the
  // horizon.
  list.FillRect(Rect(0, h * 0.6f, static_cast<float>(w), h * 0.4f), l.Apply(Color(0.2f, 0.2f, 0.24f), facing));
}

void BackWall(DrawList& list, const ScreenProjection& view, const Box& b, const engine::Lighting& l) {
  // Only the face toward the camera is drawn, so the wall needs no top or sides.
  const float z = b.Near(view.TowardCameraZ());
  const Vector3 n(0, 0, view.TowardCameraZ());
  const Vector3 face[4] = {{b.min.x, b.min.y, z}, {b.max.x, b.min.y, z}, {b.max.x, b.max.y, z}, {b.min.x, b.max.y, z}};
  Quad(list, view, face, l.Apply(Color(0.27f, 0.25f, 0.3f), n));
  // Panels every 3 m and a rail along the top, so the wall reads as a wall.
  for (float x = std::ceil(b.min.x / 3) * 3; x <= b.max.x; x += 3)
    Line(list, view, {x, b.min.y, z}, {x, b.max.y, z}, l.Apply(Color(0.2f, 0.18f, 0.23f), n), 2);
  Line(list, view, {b.min.x, b.max.y - 0.4f, z}, {b.max.x, b.max.y - 0.4f, z}, l.Apply(Color(0.35f, 0.33f, 0.38f), n), 3);
}

// A lamp: a dark post up to its head and, while its lights are on, a warm glow around the
// head as bright as they are (full at the lamp intensity of the night).
void Lamp(DrawList& list, const ScreenProjection& view, const FlashLightController& lamp, const engine::Lighting& l) {
  // The lamp's transform is the foot of its post; the head is found by going up from there.
  const Vector3 foot = lamp.transform().position();
  const Vector3 head = foot + Vector3(0, LampHeight, 0);
  Line(list, view, foot, head, l.Apply(Color(0.16f, 0.16f, 0.2f), Vector3(0, 0, view.TowardCameraZ())), 4);
  Vector2 at;
  if (!view.Project(head, at)) return;
  const float r = view.PixelsPerMetre(head) * 0.18f;
  // The brightest enabled light decides, not the sum. One at half of LampIntensity gives 0.5, so
  // the halo's alpha becomes 0.11 and the head's colour lies midway between grey and warm white.
  float glow = 0;
  for (const auto& light : lamp.flashlight)
    if (const LampLight* ll = light.Get(); ll && ll->enabled())
      glow = std::max(glow, std::clamp(ll->intensity / FlashLampSwitcher::LampIntensity, 0.0f, 1.0f));
  // The halo goes in before the head, so the head stays crisp on top of it.
  if (glow > 0) {
    const float halo = r * 5;
    list.FillEllipse(Rect(at.x - halo, at.y - halo, halo * 2, halo * 2), Color(1, 0.85f, 0.5f, 0.22f * glow));
  }
  list.FillEllipse(Rect(at.x - r, at.y - r, r * 2, r * 2),
                   Color::Lerp(Color(0.3f, 0.3f, 0.32f), Color(1, 0.93f, 0.7f), glow));
}

void Floor(DrawList& list, const ScreenProjection& view, const Box& b, const engine::Lighting& l) {
  const Vector3 up(0, 1, 0), n(0, 0, view.TowardCameraZ());
  // The top of the collider is the walking surface, and the front face below it gives the floor
  // its visible thickness.
  const float y = b.max.y, nz = b.Near(view.TowardCameraZ());
  const Vector3 top[4] = {{b.min.x, y, b.min.z}, {b.max.x, y, b.min.z}, {b.max.x, y, b.max.z}, {b.min.x, y, b.max.z}};
  Quad(list, view, top, l.Apply(Color(0.45f, 0.42f, 0.36f), up));
  const Vector3 front[4] = {{b.min.x, b.min.y, nz}, {b.max.x, b.min.y, nz}, {b.max.x, y, nz}, {b.min.x, y, nz}};
  Quad(list, view, front, l.Apply(Color(0.3f, 0.27f, 0.23f), n));
  // Tiles: lines across every 2 m converge with depth; lines along mark the lanes.
  const Color seam = l.Apply(Color(0.38f, 0.35f, 0.3f), up);
  // Starting at a multiple of 2 ties the seams to the world and not to the box: a floor from x =
  // -7 begins at ceil(-3.5) * 2 = -6.
  for (float x = std::ceil(b.min.x / 2) * 2; x <= b.max.x; x += 2) Line(list, view, {x, y, b.min.z}, {x, y, b.max.z}, seam, 1);
  // These lines are measured from the floor's own edge and stay strictly inside it, so none falls
  // on the border.
  for (float z = b.min.z + 2; z < b.max.z; z += 2) Line(list, view, {b.min.x, y, z}, {b.max.x, y, z}, seam, 1);
}

void StageWall(DrawList& list, const ScreenProjection& view, const Box& b, const engine::Lighting& l) {
  const float nz = b.Near(view.TowardCameraZ());
  const Vector3 front[4] = {{b.min.x, b.min.y, nz}, {b.max.x, b.min.y, nz}, {b.max.x, b.max.y, nz}, {b.min.x, b.max.y, nz}};
  const Vector3 top[4] = {{b.min.x, b.max.y, b.min.z}, {b.max.x, b.max.y, b.min.z}, {b.max.x, b.max.y, b.max.z},
                          {b.min.x, b.max.y, b.max.z}};
  const Color brick(0.55f, 0.28f, 0.2f);
  const Vector3 n(0, 0, view.TowardCameraZ());
  Quad(list, view, top, l.Apply(Shade(brick, 1.2f), Vector3(0, 1, 0)));
  Quad(list, view, front, l.Apply(brick, n));
  // Brick courses half a metre apart, counted from the wall's foot; the bottom and top edges get
  // no line.
  for (float y = b.min.y + 0.5f; y < b.max.y; y += 0.5f)
    Line(list, view, {b.min.x, y, nz}, {b.max.x, y, nz}, l.Apply(Shade(brick, 0.75f), n), 1);
}

void Shadow(DrawList& list, const ScreenProjection& view, const engine::Transform& t) {
  const Vector3 p = t.position();
  // Follows the unit's width scale; at scale 1 the shadow is 0.9 m wide and, with the 0.6 factor
  // below, 0.54 m deep.
  const float r = 0.45f * std::abs(t.lossyScale().x);
  Vector2 c, l, rr, n, f;
  if (!view.Project(p, c) || !view.Project(p - Vector3(r, 0, 0), l) || !view.Project(p + Vector3(r, 0, 0), rr) ||
      !view.Project(p - Vector3(0, 0, r * 0.6f), n) || !view.Project(p + Vector3(0, 0, r * 0.6f), f))
    return;
  // The size is measured between projected points, so perspective flattens the ellipse by itself.
  // The floor of 2 pixels keeps it visible when the view is almost level.
  const float w = std::abs(rr.x - l.x), h = std::max(2.0f, std::abs(n.y - f.y));
  list.FillEllipse(Rect(c.x - w / 2, c.y - h / 2, w, h), Color(0, 0, 0, 0.4f));
}

// A poison cloud on the floor: a green pool as wide and deep as its trigger box.
void PoisonCloud(DrawList& list, const ScreenProjection& view, PoisonField& field) {
  engine::BoxCollider* box = field.Trigger();
  // The pool shows only while the trigger box is enabled, so the picture goes away together with
  // the box.
  if (!box || !box->enabled()) return;
  const Vector3 p = field.transform().position();
  // The pool is laid at height 0 whatever the field's own height is.
  const Vector3 floor(p.x, 0, p.z);
  const float hx = box->size.x / 2, hz = box->size.z / 2;
  Vector2 l, r, n, f;
  if (!view.Project(floor - Vector3(hx, 0, 0), l) || !view.Project(floor + Vector3(hx, 0, 0), r) ||
      !view.Project(floor - Vector3(0, 0, hz), n) || !view.Project(floor + Vector3(0, 0, hz), f))
    return;
  const float w = std::abs(r.x - l.x), h = std::max(4.0f, std::abs(n.y - f.y));
  // Centred between the projected edges and not on the projected middle, which perspective shifts
  // off the centre of the ellipse.
  const float cy = (n.y + f.y) / 2, cx = (l.x + r.x) / 2;
  list.FillEllipse(Rect(cx - w / 2, cy - h / 2, w, h), Color(0.35f, 0.85f, 0.2f, 0.35f));
  // A second ellipse two thirds the size makes the middle of the pool brighter than its rim.
  list.FillEllipse(Rect(cx - w / 3, cy - h / 3, 2 * w / 3, 2 * h / 3), Color(0.5f, 1, 0.3f, 0.3f));
}

// Where a transform's position lands on screen and how many pixels a metre is there; false
// when it is behind the camera or off the view.
bool OnScreen(const ScreenProjection& view, const engine::Transform& t, Vector2& c, float& ppm) {
  // A scale of zero or less counts as not visible, so callers that get true can size their shapes
  // by ppm.
  ppm = view.PixelsPerMetre(t.position());
  return ppm > 0 && view.Project(t.position(), c);
}

// A thrown container in flight (or in a hand): a small bottle-green ball.
void Container(DrawList& list, const ScreenProjection& view, const engine::Transform& t) {
  Vector2 c;
  float ppm = 0;
  if (!OnScreen(view, t, c, ppm)) return;
  // A radius of 0.12 m, so 12 pixels at 100 pixels per metre, but at least 3 so that a distant one
  // can still be seen.
  const float r = std::max(3.0f, 0.12f * ppm);
  list.FillEllipse(Rect(c.x - r, c.y - r, 2 * r, 2 * r), Color(0.2f, 0.6f, 0.25f, 0.95f));
}

// A burst of rays, bright and short-lived: hit sparks yellow, blood red, dust tan.
void Burst(DrawList& list, const ScreenProjection& view, const engine::Transform& t) {
  Vector2 c;
  float ppm = 0;
  if (!OnScreen(view, t, c, ppm)) return;
  std::string name = t.gameObject().name();
  // Lower-casing lets the tests below match however the object's name is written. The unsigned
  // char matters because std::tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  Color color(1, 0.9f, 0.4f, 0.9f);
  // The first match wins, so a name holding both "blood" and "land" is drawn as blood; a name with
  // none of these words keeps the yellow of hit sparks.
  if (name.find("blood") != std::string::npos) color = Color(0.8f, 0.05f, 0.05f, 0.9f);
  else if (name.find("dust") != std::string::npos || name.find("land") != std::string::npos) color = Color(0.75f, 0.68f, 0.55f, 0.7f);
  else if (name.find("heal") != std::string::npos || name.find("life") != std::string::npos) color = Color(0.3f, 1, 0.4f, 0.8f);
  else if (name.find("defend") != std::string::npos) color = Color(0.5f, 0.8f, 1, 0.8f);
  const float r = 0.35f * ppm;
  for (int i = 0; i < 8; ++i) {
    // Eight rays 45 degrees apart; the odd ones reach 0.7 of the radius, which gives the star its
    // uneven outline.
    float a = static_cast<float>(i) * 3.14159265f / 4;
    Vector2 d(std::cos(a), std::sin(a));
    list.Line(c + d * (r * 0.3f), c + d * (i % 2 ? r * 0.7f : r), color, std::max(2.0f, 0.05f * ppm));
  }
  list.FillEllipse(Rect(c.x - r * 0.25f, c.y - r * 0.25f, r * 0.5f, r * 0.5f), Color(1, 1, 1, color.a));
}

// A web: a line through its rope's particles, as wide as the web and as opaque as its fade.
void Web(DrawList& list, const ScreenProjection& view, const engine::Rope& rope, const RopeWebContent& look) {
  const std::vector<Vector3>& points = rope.Particles();
  if (points.size() < 2 || rope.opacity <= 0) return;
  Color color = look.webColor;
  color.a *= rope.opacity;
  // One width serves the whole rope, taken at its middle particle. With webSize 1 and 100 pixels
  // per metre it is 5 pixels; 1.5 is the least.
  const float width = std::max(1.5f, 0.05f * look.webSize * view.PixelsPerMetre(points[points.size() / 2]));
  for (std::size_t k = 1; k < points.size(); ++k) Line(list, view, points[k - 1], points[k], color, width);
}

// A coin: a gold disc with a darker rim and a glint.
void Coin(DrawList& list, const ScreenProjection& view, const engine::Transform& t, const engine::Lighting& l) {
  Vector2 c;
  float ppm = 0;
  if (!OnScreen(view, t, c, ppm)) return;
  const float r = std::max(4.0f, 0.14f * ppm);
  const Vector3 facing(0, 0.5f, view.TowardCameraZ());
  list.FillEllipse(Rect(c.x - r, c.y - r, 2 * r, 2 * r), l.Apply(Color(0.7f, 0.5f, 0.1f), facing));
  list.FillEllipse(Rect(c.x - r * 0.75f, c.y - r * 0.75f, 1.5f * r, 1.5f * r), l.Apply(Color(1, 0.82f, 0.25f), facing));
  // Not passed through the lighting, so the glint stays bright when the coin itself is dark.
  list.FillEllipse(Rect(c.x - r * 0.45f, c.y - r * 0.55f, r * 0.4f, r * 0.4f), Color(1, 1, 0.85f, 0.9f));
}

// A prop as a shaded block the size of its hit box: crates and barrels in wood, the training
// dummy in straw; a barrel gets hoops, a crate its planks.
void Prop(DrawList& list, const ScreenProjection& view, const engine::BoxCollider& box, const engine::Lighting& l) {
  const engine::Transform& t = box.transform();
  const Vector3 sc = t.lossyScale();
  const Vector3 c = t.TransformPoint(box.center);
  const Vector3 half(std::abs(box.size.x * sc.x) / 2, std::abs(box.size.y * sc.y) / 2, std::abs(box.size.z * sc.z) / 2);
  // The layer is 0 because nothing in this function looks at it.
  const Box b{c - half, c + half, 0};
  const bool dummy = box.GetComponent<TrainingDummy>() != nullptr;
  // What tells a barrel from a crate is the item spawner on it; a dummy is ruled out first, so it
  // keeps its straw colour even with a spawner.
  const bool barrel = !dummy && box.GetComponent<SpawnItemOnDestroy>() != nullptr;
  const Color base = dummy ? Color(0.8f, 0.7f, 0.4f) : barrel ? Color(0.45f, 0.25f, 0.12f) : Color(0.62f, 0.45f, 0.25f);
  const float nz = b.Near(view.TowardCameraZ());
  const Vector3 n(0, 0, view.TowardCameraZ());
  const Vector3 front[4] = {{b.min.x, b.min.y, nz}, {b.max.x, b.min.y, nz}, {b.max.x, b.max.y, nz}, {b.min.x, b.max.y, nz}};
  const Vector3 top[4] = {{b.min.x, b.max.y, b.min.z}, {b.max.x, b.max.y, b.min.z}, {b.max.x, b.max.y, b.max.z},
                          {b.min.x, b.max.y, b.max.z}};
  Quad(list, view, top, l.Apply(Shade(base, 1.2f), Vector3(0, 1, 0)));
  Quad(list, view, front, l.Apply(base, n));
  const Color seam = l.Apply(Shade(base, 0.6f), n);
  if (barrel) {
    // The hoops sit at 20 and 80 percent of the height, so they follow barrels of different sizes.
    for (float f : {0.2f, 0.8f}) {
      const float y = b.min.y + (b.max.y - b.min.y) * f;
      Line(list, view, {b.min.x, y, nz}, {b.max.x, y, nz}, seam, 3);
    }
  } else if (!dummy) {
    // The two diagonals cross on the front face as the crate's planks.
    Line(list, view, {b.min.x, b.min.y, nz}, {b.max.x, b.max.y, nz}, seam, 2);
    Line(list, view, {b.min.x, b.max.y, nz}, {b.max.x, b.min.y, nz}, seam, 2);
  }
}

// Health on the ground: a green ball with a white cross.
void Pickup(DrawList& list, const ScreenProjection& view, const engine::Transform& t) {
  Vector2 c;
  float ppm = 0;
  if (!OnScreen(view, t, c, ppm)) return;
  const float r = std::max(5.0f, 0.2f * ppm);
  list.FillEllipse(Rect(c.x - r, c.y - r, 2 * r, 2 * r), Color(0.15f, 0.7f, 0.3f, 0.95f));
  // Two bars of swapped proportions make the cross. The colours are unlit, so the pickup stands
  // out at night too.
  list.FillRect(Rect(c.x - r * 0.6f, c.y - r * 0.18f, r * 1.2f, r * 0.36f), Color(1, 1, 1, 1));
  list.FillRect(Rect(c.x - r * 0.18f, c.y - r * 0.6f, r * 0.36f, r * 1.2f), Color(1, 1, 1, 1));
}

}  // namespace

// Turns health losses into damage numbers by comparing each unit's health with the value from the
// last call. It also ages the numbers, so it should run once per frame. Several hits between two
// calls show as one sum.
void BattleDrawSource::TrackHealth(const std::vector<AbstractUnit*>& units) {
  const float now = engine::Time::time();
  // A negative _lastTime gives no elapsed time, and a clock that has gone back counts as 0, so
  // ages never shrink.
  const float dt = _lastTime < 0 ? 0 : std::max(0.0f, now - _lastTime);
  _lastTime = now;
  for (DamageNumber& n : _numbers) n.age += dt;
  std::erase_if(_numbers, [](const DamageNumber& n) { return n.age >= NumberLifetime; });
  // Entries whose unit is gone are dropped before the search; otherwise the list would grow with
  // each wave.
  std::erase_if(_seen, [](const Seen& s) { return !s.unit.Get(); });
  for (AbstractUnit* unit : units) {
    HealthSystem* health = unit->Health();
    if (!health) continue;
    const float hp = health->CurrentHp();
    auto it = std::find_if(_seen.begin(), _seen.end(), [unit](const Seen& s) { return s.unit.Get() == unit; });
    if (it == _seen.end()) {
      // A unit met for the first time only has its health noted, so it shows no number for damage
      // taken earlier.
      _seen.push_back({unit, hp});
      continue;
    }
    if (hp < it->health) {
      // The place is taken once, at the moment of the loss, so the number rises from there even if
      // the unit moves or disappears. A fall from 100 to 62.4 shows as 38.
      _numbers.push_back({UnitFigure::HeadTop(*unit), static_cast<int>(std::lround(it->health - hp)), 0,
                          unit->unitType == UnitType::Player});
    }
    // Stored after a gain as well. Without that, healing from 40 to 70 and then falling to 60
    // would show nothing, since 60 is above 40.
    it->health = hp;
  }
}

// Fills the list from back to front. Without an engine or a main camera it returns before
// TrackHealth, so the numbers do not age and the noted health stays as it was.
void BattleDrawSource::CollectDraw(DrawList& list, int screenWidth, int screenHeight) {
  engine::Engine* engine = engine::Engine::Current();
  engine::Camera* cam = engine::Camera::main();
  if (!engine || !cam) return;
  const ScreenProjection view(*cam, screenWidth, screenHeight);

  std::vector<AbstractUnit*> units;
  for (AbstractUnit* u : engine->FindObjectsOfType<AbstractUnit>())
    if (u->isActiveAndEnabled()) units.push_back(u);
  TrackHealth(units);

  const engine::Lighting light = engine::Lighting::Current();
  Background(list, screenWidth, screenHeight, light, SkyTint(*engine));
  const std::vector<Box> boxes = StaticBoxes(*engine);
  const int floorLayer = UnitUtils::EnvironmentLayer(), stageLayer = UnitUtils::StageLayer();
  // A boundary box is the back wall when even its near face lies beyond the floor's middle.
  const float toCamera = view.TowardCameraZ();
  // With several floor boxes the last one found decides; without a floor the middle is taken as z
  // = 0.
  float floorMiddle = 0;
  for (const Box& b : boxes)
    if (b.layer == floorLayer) floorMiddle = (b.min.z + b.max.z) / 2;
  // With the camera toward -z (toCamera -1) and the floor's middle at 0, a near face at z = 4
  // gives -4 and is drawn; one at z = -5 gives 5 and is skipped, or it would cover the whole
  // scene.
  for (const Box& b : boxes)
    if (b.layer != floorLayer && b.layer != stageLayer && (b.Near(toCamera) - floorMiddle) * toCamera < 0)
      BackWall(list, view, b, light);
  // After the back wall and before the floor, so posts stand in front of the wall and the floor's
  // edge covers their feet.
  for (FlashLightController* lamp : engine->FindObjectsOfType<FlashLightController>())
    if (lamp->isActiveAndEnabled()) Lamp(list, view, *lamp, light);
  for (const Box& b : boxes)
    if (b.layer == floorLayer) Floor(list, view, b, light);
  // Stage walls go in before the sorted items, so they do not hide a figure, whichever side it
  // stands on.
  for (const Box& b : boxes)
    if (b.layer == stageLayer) StageWall(list, view, b, light);

  for (SimpleBlobShadow* s : engine->FindObjectsOfType<SimpleBlobShadow>()) {
    MeshRenderer* mesh = s->Shadow();
    // The blob's own mesh decides: once it is disabled, the drawn shadow goes as well.
    if (s->isActiveAndEnabled() && mesh && mesh->enabled()) Shadow(list, view, s->transform());
  }

  for (PoisonField* field : engine->FindObjectsOfType<PoisonField>())
    if (field->isActiveAndEnabled()) PoisonCloud(list, view, *field);

  // Figures and effects, farthest first.
  struct Item {
    // Larger means farther from the camera.
    float depth;
    // Drawing waits until the items are sorted. The closures hold the list and the view by
    // reference and the objects by raw pointer, so they must run within this call.
    std::function<void()> draw;
  };
  std::vector<Item> items;
  for (AbstractUnit* u : units) {
    Vector2 p;
    float depth;
    if (!view.Project(u->transform().position(), p, depth)) continue;
    // Figures face the camera, a little toward the sky.
    FigureLook look = _looks.For(UnitFigure::SkinOf(*u), u->unitType);
    const Vector3 facing(0, 0.5f, view.TowardCameraZ());
    // The light is applied to the local copy, so the look kept in _looks is not darkened again on
    // each frame.
    for (Color* c : {&look.body, &look.limbs, &look.head, &look.trim}) *c = light.Apply(*c, facing);
    items.push_back({depth, [&list, &view, u, look] { UnitFigure::Draw(list, view, *u, look); }});
  }
  for (EffectPoolableElement* e : engine->FindObjectsOfType<EffectPoolableElement>()) {
    Vector2 p;
    float depth;
    if (!view.Project(e->transform().position(), p, depth)) continue;
    // Brought forward a little, so a burst at the same depth as the unit it belongs to lands on
    // top of it.
    items.push_back({depth - 0.01f, [&list, &view, e] { Burst(list, view, e->transform()); }});
  }
  for (WorldCash* coin : engine->FindObjectsOfType<WorldCash>()) {
    Vector2 p;
    float depth;
    if (!coin->isActiveAndEnabled() || !view.Project(coin->transform().position(), p, depth)) continue;
    items.push_back({depth, [&list, &view, coin, light] { Coin(list, view, coin->transform(), light); }});
  }
  for (engine::BoxCollider* box : engine->FindObjectsOfType<engine::BoxCollider>()) {
    // Props are recognised by a trigger box with a breakable or a dummy on the same object; the
    // size of that box becomes the size of the drawn block.
    if (!box->isTrigger || !(box->GetComponent<BreakableObject>() || box->GetComponent<TrainingDummy>())) continue;
    Vector2 p;
    float depth;
    if (!view.Project(box->transform().position(), p, depth)) continue;
    items.push_back({depth, [&list, &view, box, light] { Prop(list, view, *box, light); }});
  }
  for (HealthPickup* pickup : engine->FindObjectsOfType<HealthPickup>()) {
    Vector2 p;
    float depth;
    if (!view.Project(pickup->transform().position(), p, depth)) continue;
    items.push_back({depth, [&list, &view, pickup] { Pickup(list, view, pickup->transform()); }});
  }
  for (AbstractThrowableContainer* c : engine->FindObjectsOfType<AbstractThrowableContainer>()) {
    Vector2 p;
    float depth;
    if (!c->isActiveAndEnabled() || !view.Project(c->transform().position(), p, depth)) continue;
    // A larger step forward than the bursts get, so a container held in a hand shows over the
    // figure and over a burst at the same depth.
    items.push_back({depth - 0.02f, [&list, &view, c] { Container(list, view, c->transform()); }});
  }
  if (RopeWebSpawner* spawner = RopeWebSpawner::Instance()) {
    for (RopeWebRenderer* web : spawner->Webs()) {
      engine::Rope* rope = web->RopeBody();
      Vector2 p;
      float depth;
      // The middle particle stands for the whole web's depth, so a web reaching far into the scene
      // is sorted as one piece.
      if (!rope || rope->Particles().empty() || !view.Project(rope->Particles()[rope->Particles().size() / 2], p, depth))
        continue;
      // Just in front of what it holds.
      items.push_back({depth - 0.02f, [&list, &view, rope, spawner] { Web(list, view, *rope, spawner->content); }});
    }
  }
  // Farthest first, so nearer items cover farther ones. The stable sort keeps equal depths in the
  // order they were gathered, figures before coins and coins before props.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& it : items) it.draw();

  for (const DamageNumber& n : _numbers) {
    // Runs from 0 up to just below 1, since TrackHealth has already removed the numbers that
    // reached their lifetime.
    const float t = n.age / NumberLifetime;
    Vector2 c;
    const Vector3 at = n.position + Vector3(0, 0.6f + NumberRise * t, 0);  // starts over the health bar
    const float ppm = view.PixelsPerMetre(at);
    if (ppm <= 0 || !view.Project(at, c)) continue;
    // Fully opaque for the first 60 percent of the lifetime, then fading evenly: at t = 0.8 alpha
    // is 1 - 0.2 / 0.4 = 0.5.
    const float alpha = t < 0.6f ? 1.0f : 1 - (t - 0.6f) / 0.4f;
    // A text height of 0.42 m, so 42 pixels at 100 pixels per metre, held between 16 and 56 to
    // stay readable at a distance and modest up close.
    const int size = std::clamp(static_cast<int>(0.42f * ppm), 16, 56);
    const Rect box(c.x - 60, c.y - size, 120, static_cast<float>(size) * 1.4f);
    const std::string text = std::to_string(n.amount);
    // A dark copy two pixels down and to the right goes in first, so the number stays legible on
    // bright ground; it fades along with the number.
    list.Text(Rect(box.x + 2, box.y + 2, box.width, box.height), text, Color(0, 0, 0, 0.8f * alpha), size,
              engine::TextAlign::Center)
        .bold = true;
    const Color color = n.onHero ? Color(1, 0.25f, 0.2f, alpha) : Color(1, 0.85f, 0.2f, alpha);
    list.Text(box, text, color, size, engine::TextAlign::Center).bold = true;
  }
}

}  // namespace game
