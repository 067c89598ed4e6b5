#pragma once
// One language's line of a phrase: its text and, optionally, its font (a font name; empty
// for none).

#include <string>

#include "engine/platform/SystemLanguage.h"

namespace game {

struct StringValue {
  std::string val;
  engine::SystemLanguage language = engine::SystemLanguage::English;
  std::string font;
};

}  // namespace game
