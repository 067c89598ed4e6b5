/*
 * Builds the camera rig and eases it after a target. Apply copies the content's settings in and
 * Follow chooses the target; from then on LateUpdate projects the zones into the world from the
 * rig's present pose, compares the target with them and writes one new position. Two routines run
 * beside it and reach it through shared fields: SwitchRoutine changes currentZoneSettings, which
 * shapes the zones, and StabilizeRoutine changes StabilizeValue, which slows the horizontal
 * follow. _firstFrameActive replaces the easing with a jump for one frame.
 */
#include "game/units/CameraFollow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/CameraView.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/CamShake.h"
#include "game/units/CamSlowMotionDelay.h"
#include "game/units/CameraZoomController.h"

namespace game {

namespace {

// t is held to 0..1, so a long frame lands on b instead of passing it: damping 10 with a 0.2 s
// frame gives 2, used as 1.
float Lerp(float a, float b, float t) { return a + (b - a) * std::fmin(std::fmax(t, 0.0f), 1.0f); }

// The camera coordinate that brings `value` back to the nearer of the two bounds.
float ClosestBound(float camera, float value, float lo, float hi) {
  // The zone moves with the camera, so shifting the camera by value - bound puts value on the
  // edge. Camera 5, value 12, bounds 2..10: the nearer bound is 10 and the result is 7.
  const float bound = std::fabs(value - lo) < std::fabs(value - hi) ? lo : hi;
  return camera + value - bound;
}

// Held between lo and hi; when lo is above hi (a level narrower than the view) the value below
// lo takes lo, any other takes hi.
float Hold(float value, float lo, float hi) {
  // std::clamp can't be used here, as it requires lo <= hi. With lo 6 and hi 4, a value of 5 gives
  // 6 and a value of 7 gives 4.
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

}  // namespace

CameraFollow* CameraFollow::CreateRig(engine::Engine& engine, const CameraSettings& content,
                                     const engine::Vector3& position) {
  engine::GameObject* rig = engine.CreateGameObject("BattleCamera");
  rig->transform().setPosition(position);
  engine::GameObject* camera = engine.CreateGameObject("MainCamera", true, &rig->transform());
  camera->setTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<CamShake>();
  camera->AddComponent<CamSlowMotionDelay>();
  camera->AddComponent<CameraZoomController>();
  auto* follow = rig->AddComponent<CameraFollow>();
  // Comes last because Apply looks for the camera among the children and sets the shake and slow
  // motion found on it.
  follow->Apply(content);
  return follow;
}

engine::Camera* CameraFollow::Cam() {
  // The result is kept in cam; the search is repeated only while that reference is empty.
  if (!cam) cam = gameObject().GetComponentInChildren<engine::Camera>(true);
  return cam.Get();
}

void CameraFollow::Apply(const CameraSettings& content) {
  settings = content.settings;
  switchFollowStateDuration = content.switchFollowStateDuration;
  emptyZoneSettings = content.emptyZoneSettings.Normalized();
  enemyZoneSettings = content.enemyZoneSettings.Normalized();
  currentZoneSettings = _isEnemySpawned ? enemyZoneSettings : emptyZoneSettings;
  cameraSideOffset = content.cameraSideOffset;
  FollowZAxis = content.FollowZAxis;
  ApplyAspect();
  engine::Camera* camera = Cam();
  if (!camera) return;
  if (auto* shake = camera->gameObject().GetComponent<CamShake>()) {
    shake->camShakeX = content.camShakeX;
    shake->camShakeY = content.camShakeY;
    shake->camShakeZ = content.camShakeZ;
    shake->multiplier = content.multiplier;
    shake->randomize = content.randomize;
    shake->time = content.time;
  }
  if (auto* slow = camera->gameObject().GetComponent<CamSlowMotionDelay>())
    slow->slowMotionTimeScale = content.slowMotionTimeScale;
}

void CameraFollow::ApplyAspect() {
  engine::Camera* camera = Cam();
  // Without a camera the aspect counts as 16:9. With neither resolutions nor a camera, the offsets
  // stay as they are.
  if (!settings.resolutions.empty() || camera) offsets = settings.GetOffsetSettings(camera ? camera->aspect() : 16.0f / 9);
}

void CameraFollow::Start() {
  ApplyAspect();
  currentZoneSettings = _isEnemySpawned ? enemyZoneSettings : emptyZoneSettings;
  _firstFrameActive = true;
}

void CameraFollow::OnEnable() {
  if (!settings.resolutions.empty()) ApplyAspect();
  _firstFrameActive = true;
}

void CameraFollow::Follow(engine::Transform* target) {
  // A null target clears the reference, after which LateUpdate returns early and the rig stays
  // where it is.
  _target = target ? &target->gameObject() : nullptr;
  currentZoneSettings = _isEnemySpawned ? enemyZoneSettings : emptyZoneSettings;
  engine::Vector3 p = transform().position();
  // The depth is set without easing and before UpdateZones, because the zones are measured at the
  // camera's z distance from the target.
  p.z = FollowDepth();
  transform().setPosition(p);
  UpdateZones(Borders());
  _firstFrameActive = true;
}

void CameraFollow::SetUnitTarget(AbstractUnit* unit) {
  engine::Transform* chest = nullptr;
  if (unit)
    if (AbstractUnitAnimator* animator = unit->UnitAnimator()) chest = animator->GetBone(HumanBodyBones::Chest);
  // A null unit ends in Follow(nullptr), which clears the target.
  Follow(chest ? chest : unit ? &unit->transform() : nullptr);
}

engine::Vector3 CameraFollow::MiddlePosition() const {
  engine::GameObject* target = _target.Get();
  return MiddleOf(target ? target->transform().position() : engine::Vector3());
}

engine::Vector3 CameraFollow::MiddleOf(const engine::Vector3& t) const {
  // Target (2, 1, 0) with heightOffset 0.5, depth 10 and Zoom 1 gives (2, 0.5, 11).
  return {t.x, t.y - offsets.heightOffset, t.z + offsets.depth + Zoom};
}

float CameraFollow::MinLeft() const { return Borders().x; }
float CameraFollow::MaxRight() const { return Borders().y; }

bool CameraFollow::IsEnemySpawned() const {
  if (!EnemyPositions) return false;
  EnemyPositions(_enemyXs);
  return !_enemyXs.empty();
}

// Halfway through the ramp, with horizontalScaleFactor 0.3, this is 1 + (0.3 - 1) x 0.5 = 0.65.
float CameraFollow::HorizontalMoveScale() const { return Lerp(1, horizontalScaleFactor, StabilizeValue); }

float CameraFollow::FollowDepth() const { return FollowZAxis ? MiddlePosition().z : offsets.depth; }

CameraRect CameraFollow::ZoneRect(const engine::CameraView& view, float distance, float w, float h, float x,
                                  float y) {
  const float W = static_cast<float>(view.pixelWidth());
  const float H = static_cast<float>(view.pixelHeight());
  const float halfW = std::floor(W / 2), halfH = std::floor(H / 2);
  // hw is the margin on each side and sx the shift of the centre, both in pixels. W 1920, w 0.5, x
  // 0.6: hw is 480 and sx 192, so the zone runs from 288 to 1248, 960 wide and centred 192 left of
  // the middle.
  const float hw = (1 - w) * halfW, sx = (x - 0.5f) * W;
  const float hh = (1 - h) * halfH, sy = (y - 0.5f) * H;
  const float ax = std::fmin(std::fmax(hw - sx, 0.0f), W), ay = std::fmin(std::fmax(hh - sy, 0.0f), H);
  const float bx = std::fmin(std::fmax(W - hw - sx, 0.0f), W), by = std::fmin(std::fmax(H - hh - sy, 0.0f), H);
  const engine::Vector3 a = view.ScreenToWorldPoint({ax, ay, distance});
  const engine::Vector3 b = view.ScreenToWorldPoint({bx, by, distance});
  // The corners are sorted because the camera looks along -z, where the left screen edge has the
  // larger world x.
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

engine::Vector2 CameraFollow::Borders() const {
  return _gameBordersService ? _gameBordersService->HorizontalAxis() : engine::Vector2(0, 0);
}

void CameraFollow::UpdateZones(const engine::Vector2& borders) {
  engine::GameObject* target = _target.Get();
  UpdateZones(borders, target ? target->transform().position() : engine::Vector3(), target != nullptr);
}

void CameraFollow::UpdateZones(const engine::Vector2& borders, const engine::Vector3& targetPosition, bool hasTarget) {
  // The camera does not move while the zones are worked out: its pose and lens are read once.
  engine::Camera* camera = Cam();
  std::optional<engine::CameraView> view;
  float distance = 0;
  // Without a camera or a target the zones below become empty rectangles at the origin, and
  // cameraSideOffset then shifts the view's edges.
  if (camera && hasTarget) {
    view.emplace(*camera);
    distance = std::fabs(view->position().z - targetPosition.z);
  }
  auto zone = [&](float w, float h, float x, float y) {
    return view ? ZoneRect(*view, distance, w, h, x, y) : CameraRect{};
  };
  _viewBounds = zone(1, 1, 0.5f, 0.5f);
  _viewBounds.minX += cameraSideOffset;
  _viewBounds.maxX -= cameraSideOffset;
  // What the units take for the arena on screen ends at the level's borders, also where the
  // view shows past them.
  _areaBounds = _viewBounds;
  if (_gameBordersService && (borders.x != 0 || borders.y != 0)) {
    // The left border is normally the larger x, while std::clamp needs its bounds in ascending
    // order.
    const float lo = std::fmin(borders.x, borders.y), hi = std::fmax(borders.x, borders.y);
    _areaBounds.minX = std::clamp(_areaBounds.minX, lo, hi);
    _areaBounds.maxX = std::clamp(_areaBounds.maxX, lo, hi);
  }
  const CameraFollowSettings& z = currentZoneSettings;
  _deathZoneBounds = zone(z.deadZoneWidth, z.deadZoneHeight, z.screenX, z.screenY);
  _softZoneBounds = zone(z.softZoneWidth, z.softZoneHeight, z.screenX, z.screenY);
}

engine::Routine CameraFollow::SwitchRoutine(CameraFollow* self, CameraFollowSettings from, CameraFollowSettings to) {
  float t = 0;
  while (t < 1) {
    self->currentZoneSettings = CameraFollowSettings::Lerp(from, to, t);
    co_await engine::NextFrame{};
    // A duration of zero adds 1, so the blend ends after one frame. With 0.5 s, a 0.1 s frame adds
    // 0.2.
    t += self->switchFollowStateDuration > 0 ? engine::Time::deltaTime() / self->switchFollowStateDuration : 1.0f;
  }
  // The loop stops without blending at t = 1, so the final settings are written exactly here.
  self->currentZoneSettings = to;
  // LateUpdate starts no other blend while this handle is valid. If enemies come or go meanwhile,
  // _isEnemySpawned still differs afterwards and the next blend starts then.
  self->_setStateRoutine = {};
}

engine::Routine CameraFollow::StabilizeRoutine(CameraFollow* self) {
  float elapsed = 0;
  // Resetting to 0 puts HorizontalMoveScale back to 1, so the follow is quick again before it
  // slows.
  self->StabilizeValue = 0;
  // A duration of zero skips the loop and its division, and the value goes straight to 1.
  while (elapsed < self->stabilizeHorizontalScaleDuration) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    self->StabilizeValue = std::fmin(1.0f, elapsed / self->stabilizeHorizontalScaleDuration);
  }
  self->StabilizeValue = 1;
  self->_stabilizeRoutine = {};
}

void CameraFollow::LateUpdate() {
  engine::GameObject* target = _target.Get();
  engine::Camera* camera = Cam();
  if (!target || !camera) return;
  const float dt = engine::Time::deltaTime();
  _enemyXs.clear();
  if (EnemyPositions) EnemyPositions(_enemyXs);
  const std::vector<float>& enemies = _enemyXs;

  // 1. zone state
  const bool spawned = !enemies.empty();
  // The flag changes only together with the start of a blend, so a change seen during a running
  // one isn't lost.
  if (spawned != _isEnemySpawned && !_setStateRoutine.IsValid()) {
    _isEnemySpawned = spawned;
    _setStateRoutine = StartCoroutine(SwitchRoutine(this, spawned ? emptyZoneSettings : enemyZoneSettings,
                                                    spawned ? enemyZoneSettings : emptyZoneSettings));
  }
  // The level's borders hold still through the frame's follow: read once.
  const engine::Vector2 borders = Borders();
  // Nothing here moves the target: its position is read once.
  const engine::Vector3 targetPosition = target->transform().position();
  UpdateZones(borders, targetPosition, true);

  // p is the pose the zones were just measured from. The moves below are relative to it, so the
  // rig must not be moved before the final write.
  engine::Vector3 p = transform().position();
  const engine::Vector3 middle = MiddleOf(targetPosition);
  // 2. horizontal
  float x = p.x;
  const float m = middle.x;
  // The soft zone is tested first, so outside both zones the hard damping applies. With a 0.02 s
  // frame, DampXHard 10 covers 0.2 of the remaining way, while DampX 3 at scale 0.3 covers 0.018.
  if (m < _softZoneBounds.minX || m > _softZoneBounds.maxX) {
    x = Lerp(p.x, ClosestBound(p.x, m, _softZoneBounds.minX, _softZoneBounds.maxX), DampXHard * dt);
  } else if (m < _deathZoneBounds.minX || m > _deathZoneBounds.maxX) {
    const int count = static_cast<int>(enemies.size());
    // Compared only in this branch: a count that changes while the middle is inside the dead zone
    // restarts the ramp when this branch is next reached.
    if (count != _enemyInView) {
      _enemyInView = count;
      if (_stabilizeRoutine.IsValid()) StopCoroutine(_stabilizeRoutine);
      _stabilizeRoutine = StartCoroutine(StabilizeRoutine(this));
    }
    float v = m;
    if (!enemies.empty() && !ZoomToPlayer) {
      float sum = 0;
      for (float e : enemies) sum += e;
      // m alone decides whether the rig moves, v where it aims. Enemies at 4 and 8 with m 2: their
      // mean is 6, so v is 4.
      v = (sum / static_cast<float>(enemies.size()) + m) / 2;
    }
    x = Lerp(p.x, ClosestBound(p.x, v, _deathZoneBounds.minX, _deathZoneBounds.maxX), DampX * dt * HorizontalMoveScale());
  }
  // 3. vertical
  float y = p.y;
  // Taken from the target's own y; heightOffset, which MiddleOf subtracts, plays no part here.
  const float vy = targetPosition.y + targetVerticalOffset;
  if (vy < _softZoneBounds.minY || vy > _softZoneBounds.maxY)
    y = Lerp(p.y, ClosestBound(p.y, vy, _softZoneBounds.minY, _softZoneBounds.maxY), DampYHard * dt);
  else if (vy < _deathZoneBounds.minY || vy > _deathZoneBounds.maxY)
    y = Lerp(p.y, ClosestBound(p.y, vy, _deathZoneBounds.minY, _deathZoneBounds.maxY), DampY * dt);
  // 4. depth
  const float z = FollowZAxis ? Lerp(p.z, middle.z, DampZ * dt) : offsets.depth;

  // These are quaternion components, not angles. A viewAngle of 0 is a half turn about y, and 10
  // tilts the view by 2 x atan(10 / 180), about 6.4 degrees.
  const engine::Quaternion rotation = engine::Quaternion(0, 180, offsets.viewAngle, 0).Normalized();
  // 5. placed at once
  if (_firstFrameActive) {
    _firstFrameActive = false;
    // With a view 20 wide and screenX 0.6 the rig stands 2 below the target's x, which shows the
    // target left of centre. The return skips the border holds, which first apply on the next
    // frame.
    transform().setPosition({targetPosition.x - _viewBounds.Width() * (currentZoneSettings.screenX - 0.5f),
                             ClosestBound(p.y, vy, _deathZoneBounds.minY, _deathZoneBounds.maxY),
                             FollowZAxis ? middle.z : z});
    transform().setRotation(rotation);
    return;
  }
  // 6. held within the borders
  const float halfView = _viewBounds.Width() / 2;
  // Zero borders (no level set, as in the arena without a generated level) hold nothing, like
  // zero vertical borders: holding to them would park the view beside the fight.
  if (_gameBordersService && (borders.x != 0 || borders.y != 0)) {
    const float followed = x;
    // borders.y is the right border, the smaller x. Borders (20, -20) and half a view of 8 keep x
    // within -12..12.
    x = Hold(x, borders.y + halfView, borders.x - halfView);
    // The borders never push the target out of the soft zone (a stage narrower than the
    // view, or the hero at the level's start, would leave him at the screen's edge): the
    // view shows a little past the border instead. Where the follow itself has not caught
    // up yet, it is not pulled away further.
    const float lo = p.x + m - _softZoneBounds.maxX, hi = p.x + m - _softZoneBounds.minX;
    // lo and hi are the rig positions that put the middle on the soft zone's edges. Rig 14, soft
    // zone 9..19, middle 18, upper hold 12: lo is 13, so x becomes 13, not 12. Including followed
    // in both bounds also keeps them in ascending order, as std::clamp requires.
    x = std::clamp(x, std::fmin(lo, followed), std::fmax(hi, followed));
  }
  // The limits are moved from the view's edges to the rig. With p.y 3 and a view from 0 to 7, y
  // stays at least 3 above the lower border and 4 below the upper one.
  if (offsets.verticalBorders.x != 0 || offsets.verticalBorders.y != 0)
    y = Hold(y, offsets.verticalBorders.x + (p.y - _viewBounds.minY), offsets.verticalBorders.y + (p.y - _viewBounds.maxY));
  transform().setPosition({x, y, z});
  transform().setRotation(rotation);
}

}  // namespace game
