#pragma once
// A sprite (by name) drawn in its rectangle, tinted by the colour, optionally filled only
// in part. Sprites are names: the renderer maps a name to a look; an empty name draws a
// plain rectangle of the colour.
//
// Rules:
// - fillAmount is clamped to [0, 1] (NaN reads as 0); it only matters when type is Filled.
// - Horizontal fills from the left (fillOrigin 0) or the right (1); Vertical from the
//   bottom (0) or the top (1). FilledRect() is the part drawn, in local rect space.
// - Radial360 sweeps fillAmount x 360 degrees from the origin (0 bottom, 1 right, 2 top,
//   3 left), clockwise when fillClockwise; FillStartAngle() gives the start in degrees,
//   counter-clockwise from +x.
// - preserveAspect asks the renderer to keep the sprite's proportions inside the rect.

#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return _fillAmount; }
  void setFillAmount(float value);

  Rect FilledRect() const;
  float FillStartAngle() const;

 private:
  float _fillAmount = 1.0f;
};

}  // namespace engine
