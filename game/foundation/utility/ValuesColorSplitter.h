#pragma once
// A weighted table of colours.

#include "engine/math/Color.h"
#include "game/foundation/utility/ValuesSplitter.h"

namespace game {

class ValuesColorSplitter : public ValuesSplitter<engine::Color> {};

}  // namespace game
