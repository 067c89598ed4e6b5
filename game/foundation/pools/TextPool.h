#pragma once
// Pooled UI texts.

#include "engine/ui/Text.h"
#include "game/foundation/pools/UiPool.h"

namespace game {

class TextPool : public UiPool<engine::Text> {};

}  // namespace game
