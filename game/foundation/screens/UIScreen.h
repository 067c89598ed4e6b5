#pragma once
// The UI root the game's persistent UI object carries.

#include "game/foundation/screens/AbstractUIScreen.h"

namespace game {

class UIScreen : public AbstractUIScreen {
 public:
  void Init() override { AbstractUIScreen::Init(); }
};

}  // namespace game
