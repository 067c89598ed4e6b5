/*
 * Draws a unit as a simple jointed figure, posed from whatever clip its animator is playing. The
 * clip's name gives an action and a variant, and its time gives a phase from 0 to 1. Those three
 * choose joint angles, which Build turns into points on a side-view plane in metres. ToWorld then
 * scales, turns and places the points, and Draw projects them to the screen and paints them from
 * back to front. Posing keeps no state between frames, so the same clip and time give the same
 * figure.
 */
#include "game/units/UnitFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/ContentRoot.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/ContentFiles.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"

namespace game {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The standing height, in metres, that the poses are laid out for. ToWorld measures a unit against
// it, so a capsule 0.9 high gives a figure of half size.
constexpr float kFigureHeight = 1.8f;

// Joint angles of a pose, degrees from straight down, positive toward the front. A lower
// limb's angle is relative to its upper part (a bent knee is negative).
struct Angles {
  float lean = 0;   // the torso, from straight up
  float tilt = 0;   // the whole figure about its feet; -90 lies on its back
  float drop = 0;   // the hips lowered, metres
  float armUpper[2] = {10, -8}, armLower[2] = {20, 20};
  float legUpper[2] = {5, -5}, legLower[2] = {0, 0};
};

// Unit vector for a limb angle, with x forward and y up: 0 gives (0, -1), straight down, and 90
// gives (1, 0), straight ahead.
Vector2 Dir(float degrees) {
  float r = degrees * kPi / 180.0f;
  return Vector2(std::sin(r), -std::cos(r));
}

// Turns a point about the origin, which lies on the floor under the hips: (0, 1) turned by -90
// becomes (-1, 0), flat on the back.
Vector2 Rotate(const Vector2& p, float degrees) {
  float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
  // A positive angle tips the top of the figure forward (toward +x).
  return Vector2(p.x * c + p.y * s, -p.x * s + p.y * c);
}

// The upright body's line: hips, the lean's up, neck and head.
struct Spine {
  Vector2 hips, up, neck, head;
};

Spine SpineOf(const Angles& a) {
  Spine s;
  // Two leg parts of 0.45 hang from hips at 0.95, so straight legs end 0.05 above the floor.
  s.hips = Vector2(0, 0.95f - a.drop);
  s.up = Rotate(Vector2(0, 1), a.lean);
  s.neck = s.hips + s.up * 0.5f;
  s.head = s.neck + s.up * 0.2f;
  return s;
}

// Places the joints outward from the spine. Arm and leg angles are measured from straight down and
// not from the torso, so a lean moves the shoulders but does not swing the arms.
FigurePose Build(const Angles& a) {
  FigurePose p;
  const Spine spine = SpineOf(a);
  p.hips = spine.hips;
  p.neck = spine.neck;
  p.head = spine.head;
  const Vector2 up = spine.up;
  Vector2 shoulder = p.neck - up * 0.05f;
  for (int i = 0; i < 2; ++i) {
    p.elbow[i] = shoulder + Dir(a.armUpper[i]) * 0.3f;
    // The lower part adds its angle to the upper one: 10 and 20 point the forearm at 30 degrees.
    p.hand[i] = p.elbow[i] + Dir(a.armUpper[i] + a.armLower[i]) * 0.28f;
    p.knee[i] = p.hips + Dir(a.legUpper[i]) * 0.45f;
    p.foot[i] = p.knee[i] + Dir(a.legUpper[i] + a.legLower[i]) * 0.45f;
  }
  // An upright figure skips this block and its head stays where the spine put it. HeadOf relies on
  // that to avoid building the limbs.
  if (a.tilt != 0) {
    Vector2* points[] = {&p.hips, &p.neck, &p.head, &p.elbow[0], &p.elbow[1], &p.hand[0],
                         &p.hand[1], &p.knee[0], &p.knee[1], &p.foot[0], &p.foot[1]};
    float lowest = 1e9f;
    for (Vector2* q : points) {
      *q = Rotate(*q, a.tilt);
      lowest = std::min(lowest, q->y);
    }
    // A tipped figure rests on the floor rather than sinking through it.
    float lift = std::max(0.0f, 0.05f - lowest);
    // All points rise together, which keeps the shape. Lying flat, the leg at -10 degrees puts its
    // foot near y -0.16, so the figure rises by about 0.21.
    for (Vector2* q : points) q->y += lift;
    // The head is a circle, so its centre needs a full radius of clearance and not just the 0.05
    // given to joints.
    p.head.y = std::max(p.head.y, p.headRadius);
  }
  return p;
}

// 0 -> 1 -> 0 over a strike: a wind-up, the blow held, the recovery.
float Strike(float t) {
  // The wind-up draws back to -0.4 and then snaps to 1 at a quarter of the clip. In the recovery,
  // t = 0.8 gives 0.5.
  if (t < 0.25f) return -0.4f * t / 0.25f;
  if (t < 0.6f) return 1;
  return 1 - (t - 0.6f) / 0.4f;
}

// substr stops at the end of the text, so a name shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

const engine::FieldTable<FigureLook>& FigureLook::JsonFields() {
  static const auto table = engine::FieldTable<FigureLook>()
                                .Field("skin", &FigureLook::skin)
                                .Field("body", &FigureLook::body)
                                .Field("limbs", &FigureLook::limbs)
                                .Field("head", &FigureLook::head)
                                .Field("trim", &FigureLook::trim)
                                .Field("mask", &FigureLook::mask);
  return table;
}

FigureLook FigureLook::Hero() {
  FigureLook l;
  l.body = Color(0.1f, 0.62f, 0.6f);
  l.limbs = Color(0.2f, 0.2f, 0.26f);
  l.head = Color(0.1f, 0.62f, 0.6f);
  l.trim = Color(0.9f, 0.95f, 0.85f);
  l.mask = true;
  return l;
}

FigureLook FigureLook::Enemy() {
  FigureLook l;
  l.body = Color(0.35f, 0.38f, 0.3f);
  l.limbs = Color(0.25f, 0.25f, 0.28f);
  l.head = Color(0.8f, 0.62f, 0.48f);
  l.trim = Color(0.1f, 0.1f, 0.1f);
  return l;
}

const engine::FieldTable<FigureLooks>& FigureLooks::JsonFields() {
  static const auto table = engine::FieldTable<FigureLooks>().Field("looks", &FigureLooks::looks);
  return table;
}

std::string FigureLooks::DefaultPath() { return engine::ContentPath(ContentFiles::Figures); }

FigureLooks FigureLooks::LoadFile(const std::string& path) {
  FigureLooks looks;
  engine::LoadJsonRecord(path, looks);
  return looks;
}

// The first record with the skin's name wins, then the unit type chooses a built-in look. The
// result refers into this object, so it must not outlive it or a change to the list.
const FigureLook& FigureLooks::For(const std::string& skin, UnitType type) const {
  for (const FigureLook& l : looks)
    if (!skin.empty() && l.skin == skin) return l;
  return type == UnitType::Player ? _hero : _enemy;
}

// The number after the last underscore becomes the variant: "Attack_3" gives Attack with 3, while
// "KnockDown_Up" gives KnockUp with 0.
FigureAction UnitFigure::ActionOfClip(std::string_view clip, int& variant) {
  variant = 0;
  // A name ending in an underscore has no number to read and keeps variant 0.
  if (auto u = clip.rfind('_'); u != std::string_view::npos && u + 1 < clip.size()) {
    int v = 0;
    bool digits = true;
    for (char c : clip.substr(u + 1)) {
      if (c < '0' || c > '9') digits = false;
      else v = v * 10 + (c - '0');
    }
    // One non-digit discards the whole number, so "Attack_2b" keeps variant 0.
    if (digits) variant = v;
  }
  struct Prefix {
    std::string_view name;
    FigureAction action;
  };
  // Longer names first where one starts another ("KnockDown_Up" before "KnockDown").
  static const Prefix prefixes[] = {
      {"Idle", FigureAction::Idle},          {"Walk", FigureAction::Walk},
      {"Run", FigureAction::Run},            {"Attack", FigureAction::Attack},
      {"Yank", FigureAction::Attack},        {"Hit", FigureAction::Hit},
      {"Defend", FigureAction::Defend},      {"Evasion", FigureAction::Defend},
      {"Jump", FigureAction::Air},           {"Fall", FigureAction::Air},
      {"AirLaunch", FigureAction::KnockUp},  {"AirFall", FigureAction::KnockDown},
      {"Land", FigureAction::Land},          {"KnockDown_Up", FigureAction::KnockUp},
      {"KnockDown_Down", FigureAction::KnockDown}, {"KnockDown_End", FigureAction::Lying},
      {"GroundHit", FigureAction::Lying},    {"StandUp", FigureAction::StandUp},
      {"Death", FigureAction::Death},        {"Stun", FigureAction::Stunned},
      {"WebIdle", FigureAction::Stunned},
  };
  // The first letter rules out most names before any comparison; the order stays the table's.
  if (clip.empty()) return FigureAction::Idle;
  // Matching is case-sensitive and ignores what follows the prefix. Reading the first letter needs
  // the empty-name check above.
  for (const Prefix& p : prefixes)
    if (p.name[0] == clip[0] && StartsWith(clip, p.name)) return p.action;
  return FigureAction::Idle;
}

namespace {

// Starts from the default stance and changes only the angles an action needs. The variant must not
// be negative, because an attack uses it to pick an arm by index.
Angles AnglesFor(FigureAction action, int variant, float phase) {
  // A phase past the end holds the last pose.
  const float t = engine::Mathf::Clamp01(phase);
  // One full sine over the clip, zero at both ends, so a looping clip joins without a jump.
  const float wave = std::sin(2 * kPi * t);
  Angles a;
  switch (action) {
    case FigureAction::Idle:
      // The hips sink between 0 and 0.03 metres, a slow breathing motion.
      a.drop = 0.015f * (1 + wave);
      break;
    case FigureAction::Walk:
    case FigureAction::Run: {
      const bool run = action == FigureAction::Run;
      const float amp = run ? 45.0f : 28.0f;
      a.lean = run ? 14.0f : 4.0f;
      a.legUpper[0] = amp * wave;
      a.legUpper[1] = -amp * wave;
      // Only the leg that is swinging back bends its knee. At t = 0.75 the wave is -1, so leg 0
      // points back and its knee bends by 45 degrees.
      a.legLower[0] = -45.0f * std::max(0.0f, -wave);
      a.legLower[1] = -45.0f * std::max(0.0f, wave);
      // Each arm swings against the leg of the same index, at 0.8 of its reach.
      a.armUpper[0] = -0.8f * amp * wave;
      a.armUpper[1] = 0.8f * amp * wave;
      a.armLower[0] = a.armLower[1] = run ? 80.0f : 30.0f;
      break;
    }
    case FigureAction::Attack: {
      const float e = Strike(t);
      a.lean = 12.0f * e;
      // Variants repeat in fours: 0 and 1 punch with arm 0 and arm 1, 2 is a high swing with arm
      // 0, and 3 kicks.
      if (variant % 4 == 3) {  // a kick
        a.legUpper[0] = 85.0f * e;
        // The knee is folded in the wind-up and straight as soon as the blow lands.
        a.legLower[0] = e > 0 ? 0.0f : -30.0f;
        a.legUpper[1] = -10.0f;
        // Replaces the forward lean set above, so the body tips back as the leg goes up.
        a.lean = -10.0f * e;
        a.armUpper[0] = -30.0f;
        a.armUpper[1] = 40.0f;
        break;
      }
      const int arm = variant % 2;  // which arm punches
      // At full strike a punch reaches 90 degrees, level with the shoulder, and the high swing
      // reaches 160, almost overhead.
      a.armUpper[arm] = variant % 4 == 2 ? 20.0f + 140.0f * e : 10.0f + 80.0f * e;
      // The elbow is straight through the held blow and the first half of the recovery, then folds
      // again.
      a.armLower[arm] = e > 0.5f ? 0.0f : 90.0f;
      a.armUpper[1 - arm] = 40.0f;
      a.armLower[1 - arm] = 100.0f;
      a.legUpper[0] = 25.0f;
      a.legUpper[1] = -20.0f;
      break;
    }
    case FigureAction::Hit:
      // The phase is not used here, so the recoil is one fixed pose for the whole clip.
      a.lean = -25.0f;
      a.armUpper[0] = -35.0f;
      a.armUpper[1] = -50.0f;
      a.armLower[0] = a.armLower[1] = 40.0f;
      a.legUpper[0] = 12.0f;
      a.legUpper[1] = -18.0f;
      break;
    case FigureAction::Defend:
      a.lean = -5.0f;
      a.drop = 0.06f;
      a.armUpper[0] = 55.0f;
      a.armUpper[1] = 45.0f;
      // Added to the upper arm's 55, this points the forearm at 170 degrees, almost straight up in
      // front of the face.
      a.armLower[0] = 115.0f;
      a.armLower[1] = 125.0f;
      a.legUpper[0] = 20.0f;
      a.legUpper[1] = -15.0f;
      a.legLower[0] = a.legLower[1] = -15.0f;
      break;
    case FigureAction::Air:
      a.legUpper[0] = 60.0f;
      a.legUpper[1] = 35.0f;
      a.legLower[0] = -95.0f;
      a.legLower[1] = -75.0f;
      a.armUpper[0] = 120.0f;
      a.armUpper[1] = -40.0f;
      break;
    case FigureAction::Land:
      // The lowered hips go with the bent legs below: at 0.73 high, the folded legs bring the feet
      // close to the floor. Change them together, since an upright pose gets no lift from Build.
      a.drop = 0.22f;
      a.lean = 18.0f;
      a.legUpper[0] = 55.0f;
      a.legUpper[1] = 30.0f;
      a.legLower[0] = -90.0f;
      a.legLower[1] = -70.0f;
      a.armUpper[0] = a.armUpper[1] = 30.0f;
      break;
    case FigureAction::KnockUp:
    case FigureAction::KnockDown:
    case FigureAction::Lying:
    case FigureAction::Death:
    case FigureAction::StandUp: {
      // The tilts join up from clip to clip: KnockUp ends at -70, KnockDown goes on from there to
      // -90, Lying stays at -90 and StandUp returns to 0. Death is down by 60% of its clip and
      // stays there.
      float tilt = -90.0f;
      if (action == FigureAction::KnockUp) tilt = -70.0f * t;
      else if (action == FigureAction::KnockDown) tilt = -70.0f - 20.0f * t;
      else if (action == FigureAction::Death) tilt = -90.0f * std::min(1.0f, t / 0.6f);
      else if (action == FigureAction::StandUp) tilt = -90.0f * (1 - t);
      a.tilt = tilt;
      a.armUpper[0] = 150.0f;
      a.armUpper[1] = 110.0f;
      a.armLower[0] = a.armLower[1] = 10.0f;
      a.legUpper[0] = 15.0f;
      a.legUpper[1] = -10.0f;
      break;
    }
    case FigureAction::Stunned:
      // Two sways per clip, up to 10 degrees each way.
      a.lean = 10.0f * std::sin(4 * kPi * t);
      a.armUpper[0] = a.armUpper[1] = 0;
      a.armLower[0] = a.armLower[1] = 5.0f;
      break;
  }
  return a;
}

// The head of Build(a) alone: an upright figure's head is its spine's.
Vector2 HeadOf(const Angles& a) { return a.tilt != 0 ? Build(a).head : SpineOf(a).head; }

}  // namespace

FigurePose UnitFigure::PoseFor(FigureAction action, int variant, float phase) {
  return Build(AnglesFor(action, variant, phase));
}

// Gives the same head as PoseFor with the same arguments, but an upright figure needs no limb
// joints worked out.
Vector2 UnitFigure::HeadFor(FigureAction action, int variant, float phase) {
  return HeadOf(AnglesFor(action, variant, phase));
}

// Variant and phase are always written, and a unit without an animator gives Idle at phase 0.
FigureAction UnitFigure::ActionOf(AbstractUnit& unit, int& variant, float& phase) {
  FigureAction action = FigureAction::Idle;
  variant = 0;
  phase = 0;
  AbstractUnitAnimator* animator = unit.UnitAnimator();
  if (engine::Animator* anim = animator ? animator->Anim() : nullptr) {
    action = ActionOfClip(anim->currentStateName(), variant);
    const float length = anim->currentLength();
    // A clip whose length is zero, negative or not finite stays at its first pose, which avoids a
    // bad division.
    phase = std::isfinite(length) && length > 0 ? anim->currentClipTime() / length : 0.0f;
  }
  // A dead unit (or one with no health left) lies still whatever its animator went on to play.
  UnitState* state = unit.State();
  HealthSystem* health = unit.Health();
  // Either sign is enough, and a missing state or health component counts as no sign of death.
  const bool dead = (state && state->State() == UNITSTATE::DEATH) || (health && health->CurrentHp() <= 0);
  // A Death clip that is already playing keeps its own phase, so the fall is still seen. Otherwise
  // phase 1 shows the figure already down.
  if (dead && action != FigureAction::Death) {
    action = FigureAction::Death;
    variant = 0;
    phase = 1;
  }
  return action;
}

FigurePose UnitFigure::PoseOf(AbstractUnit& unit) {
  int variant = 0;
  float phase = 0;
  const FigureAction action = ActionOf(unit, variant, phase);
  return PoseFor(action, variant, phase);
}

// The name of the model's object serves as the skin name. Without a model it is empty, which makes
// For use a built-in look.
std::string UnitFigure::SkinOf(AbstractUnit& unit) {
  AbstractUnitAnimator* animator = unit.UnitAnimator();
  return animator ? animator->gameObject().name() : std::string();
}

// Maps the side-view plane onto the level: x follows the facing, y goes up from the unit's
// position, and side is an offset along world z.
Vector3 UnitFigure::ToWorld(AbstractUnit& unit, const Vector2& local, float side) {
  const engine::Transform& t = unit.transform();
  float height = kFigureHeight;
  if (engine::CapsuleCollider* capsule = unit.Capsule()) height = capsule->height;
  // The capsule's height is in the unit's own scale, so the world scale multiplies it: height 1.8
  // at scale 1.5 gives 1.5. The absolute value keeps a mirrored unit upright.
  const float scale = height / kFigureHeight * std::abs(t.lossyScale().y);
  // The model is turned to face along the level; the body itself looks along depth.
  float facing = t.forward().z < 0 ? -1.0f : 1.0f;
  if (AbstractUnitAnimator* animator = unit.UnitAnimator()) {
    const float x = animator->transform().forward().x;
    // A model turned almost exactly along depth has no clear side, so the body's direction decides
    // instead of a sign that could flicker.
    if (std::abs(x) > 1e-3f) facing = x < 0 ? -1.0f : 1.0f;
  }
  return t.position() + Vector3(facing * local.x * scale, local.y * scale, side * scale);
}

Vector3 UnitFigure::HeadTop(AbstractUnit& unit) {
  int variant = 0;
  float phase = 0;
  const FigureAction action = ActionOf(unit, variant, phase);
  // The radius is added before the conversion, so it grows with the unit's scale.
  return ToWorld(unit, HeadFor(action, variant, phase) + Vector2(0, FigurePose().headRadius));
}

// Later shapes cover earlier ones, so the order is far limbs, torso, chest mark, head, near limbs.
// Moving a call changes what hides what.
void UnitFigure::Draw(engine::DrawList& list, const engine::ScreenProjection& view, AbstractUnit& unit,
                      const FigureLook& look) {
  const FigurePose pose = PoseOf(unit);
  // One scale, taken at the hips, sets the thickness of every part.
  const float ppm = view.PixelsPerMetre(ToWorld(unit, pose.hips));
  if (ppm <= 0) return;
  auto shade = [](const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); };
  // A limb part as a thick line with rounded ends, so bent joints do not show gaps.
  auto segment = [&](const Vector2& a, const Vector2& b, float side, float width, const Color& c) {
    Vector2 pa, pb;
    // If either end cannot be projected, the whole part is left out.
    if (!view.Project(ToWorld(unit, a, side), pa) || !view.Project(ToWorld(unit, b, side), pb)) return;
    // At least two pixels wide, so a distant figure keeps its limbs.
    const float w = std::max(2.0f, width * ppm);
    list.Line(pa, pb, c, w);
    list.FillEllipse(engine::Rect(pa.x - w / 2, pa.y - w / 2, w, w), c);
    list.FillEllipse(engine::Rect(pb.x - w / 2, pb.y - w / 2, w, w), c);
  };
  auto limbs = [&](int i, float side, const Color& c) {
    // The pose does not store the shoulder, so it is worked out again: a tenth of the 0.5 spine is
    // the 0.05 that Build uses, and the two must agree.
    const Vector2 shoulder = pose.neck + (pose.hips - pose.neck) * 0.1f;
    segment(pose.hips, pose.knee[i], side, 0.15f, c);
    segment(pose.knee[i], pose.foot[i], side, 0.13f, c);
    segment(shoulder, pose.elbow[i], side, 0.12f, c);
    segment(pose.elbow[i], pose.hand[i], side, 0.11f, c);
  };
  // World z of the side facing the camera: the near limbs sit on it, the far ones behind.
  const float toCamera = view.TowardCameraZ();
  // Limbs of index 1 are the far ones, darkened to 70% so that the two sides can be told apart.
  limbs(1, -0.12f * toCamera, shade(look.limbs, 0.7f));
  segment(pose.hips, pose.neck, 0, 0.34f, look.body);
  // The chest mark: a short bar across the torso in the trim colour.
  {
    Vector2 mid = pose.hips + (pose.neck - pose.hips) * 0.7f;
    Vector2 along = (pose.neck - pose.hips).Normalized() * 0.07f;
    segment(mid - along, mid + along, 0.01f * toCamera, 0.1f, look.trim);
  }
  Vector2 hc;
  if (view.Project(ToWorld(unit, pose.head), hc)) {
    const float r = pose.headRadius * ppm;
    list.FillEllipse(engine::Rect(hc.x - r, hc.y - r, 2 * r, 2 * r), look.head);
    // Eyes on the side the figure faces: a mask's wide visor, or two dots.
    Vector2 front;
    if (view.Project(ToWorld(unit, pose.head + Vector2(pose.headRadius, 0)), front)) {
      // Comparing screen positions, not the facing itself, keeps the eyes on the right side when
      // the camera looks from the other side of the level.
      const float dir = front.x >= hc.x ? 1.0f : -1.0f;
      const float ew = r * (look.mask ? 0.55f : 0.25f), eh = r * (look.mask ? 0.4f : 0.25f);
      list.FillEllipse(engine::Rect(hc.x + dir * r * 0.45f - ew / 2, hc.y - r * 0.25f - eh / 2, ew, eh), look.trim);
    }
  }
  // Painted last, so a near arm passes in front of the torso and head.
  limbs(0, 0.12f * toCamera, look.limbs);
}

}  // namespace game
