#pragma once
// The battle camera's tunable records (content/config/cameraSettings.json, CameraSettings).
//
// - CameraFollowSettings: a zone set: the zones' centre (screenX, screenY) and the dead and
//   soft zones' sizes, all in screen fractions. A soft zone smaller than the dead zone is
//   raised to it (Normalized).
// - CameraOffsetSettings: depth of the camera in front of the target, height offset, the view
//   tilt, and the lowest bottom / highest top of the view (world y).
// - ScreenResolutionSettings.GetOffsetSettings(aspect): the entries sorted by aspect; the
//   first whose aspect is not below the screen's (else the last) and the one before it (itself
//   when first), interpolated by the screen's aspect between theirs. No entries: the defaults
//   and an error log.

#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace game {

struct CameraFollowSettings {
  float screenX = 0.5f;
  float screenY = 0.5f;
  float deadZoneWidth = 0.1f;
  float deadZoneHeight = 0.1f;
  float softZoneWidth = 0.4f;
  float softZoneHeight = 0.4f;

  CameraFollowSettings Normalized() const;
  static CameraFollowSettings Lerp(const CameraFollowSettings& a, const CameraFollowSettings& b, float t);
  static const engine::FieldTable<CameraFollowSettings>& JsonFields();
};

struct CameraOffsetSettings {
  float depth = 10;
  float heightOffset = -2;
  float viewAngle = -6;
  engine::Vector2 verticalBorders;

  static const engine::FieldTable<CameraOffsetSettings>& JsonFields();
};

struct ResolutionContainer {
  float aspect = 0;
  CameraOffsetSettings settings;

  static const engine::FieldTable<ResolutionContainer>& JsonFields();
};

struct ScreenResolutionSettings {
  std::vector<ResolutionContainer> resolutions;

  CameraOffsetSettings GetOffsetSettings(float aspect) const;
  static const engine::FieldTable<ScreenResolutionSettings>& JsonFields();
};

// Everything the battle camera reads from content, with our own defaults where content gives none.
struct CameraSettings {
  ScreenResolutionSettings settings;
  float switchFollowStateDuration = 0.5f;
  CameraFollowSettings emptyZoneSettings;
  CameraFollowSettings enemyZoneSettings;
  float cameraSideOffset = 0;
  bool FollowZAxis = true;
  // The shake: curves over 0..1 per axis, the intensity factor, random signs, its time.
  engine::AnimationCurve camShakeX, camShakeY, camShakeZ;
  float multiplier = 1;
  bool randomize = true;
  float time = 0.5f;
  float slowMotionTimeScale = 0.3f;

  static const engine::FieldTable<CameraSettings>& JsonFields();
};

}  // namespace game
