#pragma once
// The battle camera's follow rig: the parent of the camera object (which carries the camera,
// the shake, the slow motion and the zoom), so the follow moves the rig and the shake moves
// the camera inside it. The camera looks along -z: world x grows toward the screen's left.
//
// - SetUnitTarget(unit): follows the unit's chest bone (the unit itself without one); the rig's
//   z goes to the follow depth, the current zone settings apply fully, the zones are
//   recomputed, and the next frame places the rig at once.
// - MiddlePosition = (target x, target y - heightOffset, target z + depth + Zoom).
// - Zones (world rectangles at the target's distance, recomputed every frame): the whole view
//   (ViewBounds, narrowed by cameraSideOffset on both sides), the dead zone and the soft zone
//   of the current zone settings. AreaBounds, the arena on screen that enemies and skills
//   keep to, is the view cut at the level's horizontal borders (where the view shows past them).
// - Every LateUpdate with a target, in order:
//   1. when enemies appear or all go (EnemyPositions), the zone settings blend from the old
//      set to the new one over switchFollowStateDuration;
//   2. horizontal: the middle x outside the soft zone is brought back to its nearer edge with
//      DampXHard; else outside the dead zone it is brought back to the dead zone's nearer edge
//      with DampX x HorizontalMoveScale, aiming at the mean of the enemies' x and the middle
//      x while enemies are around and ZoomToPlayer is off (a change in the enemy count
//      restarts the stabilising ramp: HorizontalMoveScale eases from 1 to
//      horizontalScaleFactor over stabilizeHorizontalScaleDuration); else x stays;
//   3. vertical: target y + targetVerticalOffset, the same two zones with DampYHard / DampY;
//   4. depth: with FollowZAxis toward MiddlePosition.z with DampZ, else offsets.depth;
//   5. the first frame after a start or a new target places the rig at once (x = target x -
//      view width x (screenX - 0.5), y on the dead zone) and does nothing more;
//   6. otherwise x is held within the level's borders (MaxRight + half the view width to
//      MinLeft - half the view width; a level narrower than the view takes the lower bound
//      when below it, else the upper one; zero borders, no level set, hold nothing), yet
//      never so far that the target leaves the soft zone (the view then shows a little past
//      the border; a follow still catching up is not pulled away further); y within the
//      vertical borders (zero borders hold nothing), and the rotation is the normalised
//      quaternion (0, 180, viewAngle, 0).
// - The offsets per screen aspect are taken when it starts and each time it is enabled.

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/units/CameraFollowSettings.h"

namespace engine {
class CameraView;
class Engine;
}

namespace game {

class AbstractUnit;
class IGameBordersService;

// A world rectangle.
struct CameraRect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  float Width() const { return maxX - minX; }
  float Height() const { return maxY - minY; }
};

class CameraFollow : public engine::Component {
 public:
  CameraFollow() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
  }

  float stabilizeHorizontalScaleDuration = 2;
  float horizontalScaleFactor = 0.3f;
  engine::Ref<engine::Camera> cam;
  float Zoom = 0;
  bool ZoomToPlayer = false;
  float StabilizeValue = 0;
  float targetVerticalOffset = 0.5f;
  ScreenResolutionSettings settings;
  CameraOffsetSettings offsets;
  float switchFollowStateDuration = 0.5f;
  CameraFollowSettings emptyZoneSettings;
  CameraFollowSettings enemyZoneSettings;
  CameraFollowSettings currentZoneSettings;
  float cameraSideOffset = 0;
  bool FollowZAxis = true;
  float DampX = 3, DampY = 2, DampZ = 3;
  float DampXHard = 10, DampYHard = 10;
  // Fills the list with the x of every enemy on the field (the level build hands the enemy
  // registry in); the camera keeps the list, so a frame allocates nothing for it.
  std::function<void(std::vector<float>&)> EnemyPositions;

  // The rig "BattleCamera" with its camera child "MainCamera" (tagged "MainCamera": the camera,
  // the shake, the slow motion and the zoom), at `position`, with the content's settings.
  static CameraFollow* CreateRig(engine::Engine& engine, const CameraSettings& content,
                                 const engine::Vector3& position = {});

  void Construct(IGameBordersService* gameBordersService) { _gameBordersService = gameBordersService; }
  // Takes the content's settings (zones, offsets, shake, slow motion) for the rig and its camera.
  void Apply(const CameraSettings& content);
  void SetUnitTarget(AbstractUnit* unit);
  // Follows this transform's object directly.
  void Follow(engine::Transform* target);
  engine::GameObject* Target() const { return _target.Get(); }

  engine::Vector3 MiddlePosition() const;
  float MinLeft() const;
  float MaxRight() const;
  const CameraRect& AreaBounds() const { return _areaBounds; }
  const CameraRect& ViewBounds() const { return _viewBounds; }
  const CameraRect& DeadZone() const { return _deathZoneBounds; }
  const CameraRect& SoftZone() const { return _softZoneBounds; }
  bool IsEnemySpawned() const;
  float HorizontalMoveScale() const;
  const CameraFollowSettings& ZoneSettings() const { return currentZoneSettings; }
  engine::Camera* Cam();

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  static engine::Routine SwitchRoutine(CameraFollow* self, CameraFollowSettings from, CameraFollowSettings to);
  static engine::Routine StabilizeRoutine(CameraFollow* self);
  void ApplyAspect();
  // The level's horizontal borders (MinLeft, MaxRight); (0, 0) without the service.
  engine::Vector2 Borders() const;
  void UpdateZones(const engine::Vector2& borders);
  void UpdateZones(const engine::Vector2& borders, const engine::Vector3& targetPosition, bool hasTarget);
  engine::Vector3 MiddleOf(const engine::Vector3& targetPosition) const;
  static CameraRect ZoneRect(const engine::CameraView& view, float distance, float w, float h, float x, float y);
  float FollowDepth() const;

  engine::Ref<engine::GameObject> _target;
  mutable std::vector<float> _enemyXs;  // the enemies' x, kept between frames
  bool _firstFrameActive = true;
  CameraRect _viewBounds, _areaBounds, _deathZoneBounds, _softZoneBounds;
  bool _isEnemySpawned = false;
  engine::RoutineHandle _setStateRoutine;
  engine::RoutineHandle _stabilizeRoutine;
  IGameBordersService* _gameBordersService = nullptr;
  int _enemyInView = 0;
};

}  // namespace game
