/*
 * Blends and repairs the camera's tuning records and pairs their members with JSON keys. Both
 * blends go through one float helper that does not limit its factor, so whoever computes the
 * factor must bound it. The methods build new records and leave the ones they read unchanged. The
 * field tables are static and built on first use.
 */
#include "game/units/CameraFollowSettings.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace game {

namespace {
// Unclamped: a factor outside 0 to 1 runs past the ends, so Lerp(10, 20, 1.5) gives 25.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// Width and height are raised separately and the dead zone stays as it is: dead width 0.5 with
// soft width 0.4 gives soft width 0.5.
CameraFollowSettings CameraFollowSettings::Normalized() const {
  CameraFollowSettings s = *this;
  s.softZoneWidth = std::max(s.softZoneWidth, s.deadZoneWidth);
  s.softZoneHeight = std::max(s.softZoneHeight, s.deadZoneHeight);
  return s;
}

// Neither clamps t nor normalizes the result. With t in 0 to 1, inputs whose soft zones are no
// smaller than their dead zones give a blend that keeps this.
CameraFollowSettings CameraFollowSettings::Lerp(const CameraFollowSettings& a, const CameraFollowSettings& b, float t) {
  CameraFollowSettings s;
  // The qualifier is needed: inside this method a plain Lerp names the static member, which hides
  // the float helper.
  s.screenX = game::Lerp(a.screenX, b.screenX, t);
  s.screenY = game::Lerp(a.screenY, b.screenY, t);
  s.deadZoneWidth = game::Lerp(a.deadZoneWidth, b.deadZoneWidth, t);
  s.deadZoneHeight = game::Lerp(a.deadZoneHeight, b.deadZoneHeight, t);
  s.softZoneWidth = game::Lerp(a.softZoneWidth, b.softZoneWidth, t);
  s.softZoneHeight = game::Lerp(a.softZoneHeight, b.softZoneHeight, t);
  return s;
}

// With entries at aspects 1.5 (depth 10) and 2.0 (depth 14), a screen of 1.75 gives lower 0, upper
// 1, t 0.5 and depth 12.
CameraOffsetSettings ScreenResolutionSettings::GetOffsetSettings(float aspect) const {
  // Must precede the index arithmetic: size() - 1 is unsigned and would wrap on an empty list.
  if (resolutions.empty()) {
    engine::Debug::LogError("ScreenResolutionSettings: no resolutions, the default camera offsets are used");
    return {};
  }
  // The method is const, so a copy is sorted; the stable sort keeps entries of equal aspect in
  // their listed order.
  std::vector<ResolutionContainer> sorted = resolutions;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ResolutionContainer& a, const ResolutionContainer& b) { return a.aspect < b.aspect; });
  std::size_t upper = sorted.size() - 1;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i].aspect >= aspect) {
      upper = i;
      break;
    }
  // The first entry is paired with itself, since subtracting 1 from an unsigned 0 would wrap.
  const std::size_t lower = upper == 0 ? 0 : upper - 1;
  const ResolutionContainer& a = sorted[lower];
  const ResolutionContainer& b = sorted[upper];
  // Aspects are equal when an entry is paired with itself or two entries share one; t 0 then
  // avoids a division by zero.
  float t = b.aspect == a.aspect ? 0.0f : (aspect - a.aspect) / (b.aspect - a.aspect);
  // Takes effect on screens wider than the last entry: with 1.5 and 2.0, aspect 2.5 gives t 2, cut
  // to 1, so the last entry's settings apply.
  t = std::clamp(t, 0.0f, 1.0f);
  CameraOffsetSettings out;
  out.depth = game::Lerp(a.settings.depth, b.settings.depth, t);
  out.heightOffset = game::Lerp(a.settings.heightOffset, b.settings.heightOffset, t);
  out.viewAngle = game::Lerp(a.settings.viewAngle, b.settings.viewAngle, t);
  out.verticalBorders = {game::Lerp(a.settings.verticalBorders.x, b.settings.verticalBorders.x, t),
                         game::Lerp(a.settings.verticalBorders.y, b.settings.verticalBorders.y, t)};
  return out;
}

// Built once, on the first call; later calls return the same table. A new member joins it only
// through its own Field entry.
const engine::FieldTable<CameraFollowSettings>& CameraFollowSettings::JsonFields() {
  static const auto table = engine::FieldTable<CameraFollowSettings>()
                                .Field("screenX", &CameraFollowSettings::screenX)
                                .Field("screenY", &CameraFollowSettings::screenY)
                                .Field("deadZoneWidth", &CameraFollowSettings::deadZoneWidth)
                                .Field("deadZoneHeight", &CameraFollowSettings::deadZoneHeight)
                                .Field("softZoneWidth", &CameraFollowSettings::softZoneWidth)
                                .Field("softZoneHeight", &CameraFollowSettings::softZoneHeight);
  return table;
}

const engine::FieldTable<CameraOffsetSettings>& CameraOffsetSettings::JsonFields() {
  static const auto table = engine::FieldTable<CameraOffsetSettings>()
                                .Field("depth", &CameraOffsetSettings::depth)
                                .Field("heightOffset", &CameraOffsetSettings::heightOffset)
                                .Field("viewAngle", &CameraOffsetSettings::viewAngle)
                                .Field("verticalBorders", &CameraOffsetSettings::verticalBorders);
  return table;
}

const engine::FieldTable<ResolutionContainer>& ResolutionContainer::JsonFields() {
  static const auto table = engine::FieldTable<ResolutionContainer>()
                                .Field("aspect", &ResolutionContainer::aspect)
                                .Field("settings", &ResolutionContainer::settings);
  return table;
}

const engine::FieldTable<ScreenResolutionSettings>& ScreenResolutionSettings::JsonFields() {
  static const auto table =
      engine::FieldTable<ScreenResolutionSettings>().Field("resolutions", &ScreenResolutionSettings::resolutions);
  return table;
}

const engine::FieldTable<CameraSettings>& CameraSettings::JsonFields() {
  static const auto table = engine::FieldTable<CameraSettings>()
                                .Field("settings", &CameraSettings::settings)
                                .Field("switchFollowStateDuration", &CameraSettings::switchFollowStateDuration)
                                .Field("emptyZoneSettings", &CameraSettings::emptyZoneSettings)
                                .Field("enemyZoneSettings", &CameraSettings::enemyZoneSettings)
                                .Field("cameraSideOffset", &CameraSettings::cameraSideOffset)
                                .Field("FollowZAxis", &CameraSettings::FollowZAxis)
                                .Field("camShakeX", &CameraSettings::camShakeX)
                                .Field("camShakeY", &CameraSettings::camShakeY)
                                .Field("camShakeZ", &CameraSettings::camShakeZ)
                                .Field("multiplier", &CameraSettings::multiplier)
                                .Field("randomize", &CameraSettings::randomize)
                                .Field("time", &CameraSettings::time)
                                .Field("slowMotionTimeScale", &CameraSettings::slowMotionTimeScale);
  return table;
}

}  // namespace game
