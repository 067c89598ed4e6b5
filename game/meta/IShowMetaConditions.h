#pragma once
// Whether a meta game may be shown on a level.

#include "game/meta/MetaType.h"

namespace game {

class IShowMetaConditions {
 public:
  virtual ~IShowMetaConditions() = default;
  virtual bool CanShow(int level, MetaType meta) const = 0;
};

}  // namespace game
