#pragma once
// Turns the UI tree into draw commands: every drawn graphic in draw order, images as
// their sprite's shape and colour (filled images cut to their fill amount), labels as
// lines of text runs placed by their alignment. Screen y grows downward in the draw list.

#include "engine/draw/DrawList.h"
#include "engine/ui/SpriteStyles.h"

namespace engine {

class UiDrawSource : public IDrawSource {
 public:
  explicit UiDrawSource(const SpriteStyles* styles = nullptr) : _styles(styles) {}
  int DrawOrder() const override { return 100; }  // over the world view
  void CollectDraw(DrawList& list, int screenWidth, int screenHeight) override;

 private:
  const SpriteStyles* _styles;
};

}  // namespace engine
