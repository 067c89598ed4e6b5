#pragma once
// Draws every visible Visual side-on through the main camera, farthest first, as flat
// shaded shapes (a lighter top edge reads as a light from above). Objects behind the
// camera are skipped.

#include "engine/draw/DrawList.h"

namespace engine {

class WorldDrawSource : public IDrawSource {
 public:
  int DrawOrder() const override { return 0; }
  void CollectDraw(DrawList& list, int screenWidth, int screenHeight) override;
};

}  // namespace engine
