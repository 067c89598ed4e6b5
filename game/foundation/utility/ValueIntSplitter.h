#pragma once
// A weighted table of integers.

#include "game/foundation/utility/ValuesSplitter.h"

namespace game {

class ValueIntSplitter : public ValuesSplitter<int> {};

}  // namespace game
