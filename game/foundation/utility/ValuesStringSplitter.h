#pragma once
// A weighted table of texts.

#include <string>

#include "game/foundation/utility/ValuesSplitter.h"

namespace game {

class ValuesStringSplitter : public ValuesSplitter<std::string> {};

}  // namespace game
