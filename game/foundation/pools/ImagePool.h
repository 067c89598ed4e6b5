#pragma once
// Pooled UI images.

#include "engine/ui/Image.h"
#include "game/foundation/pools/UiPool.h"

namespace game {

class ImagePool : public UiPool<engine::Image> {};

}  // namespace game
