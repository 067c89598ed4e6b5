#pragma once
// Shows the meta game of a level when it may be shown there; `complete` is called when it
// ends, or at once when nothing is shown.

#include <functional>

#include "game/meta/MetaType.h"

namespace game {

class IMetaGames {
 public:
  virtual ~IMetaGames() = default;
  virtual void TryShow(int level, MetaType meta, std::function<void()> complete) = 0;
};

}  // namespace game
