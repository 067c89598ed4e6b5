#pragma once
// Least form: no meta game may be shown yet.

#include "game/meta/IShowMetaConditions.h"

namespace game {

class ShowMetaConditions : public IShowMetaConditions {
 public:
  bool CanShow(int level, MetaType meta) const override { return false; }
};

}  // namespace game
