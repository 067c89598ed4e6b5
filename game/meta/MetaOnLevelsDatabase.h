#pragma once
// The meta game of each level. Least form: an empty table, so every level's type is None;
// the rows and their wrap-around join with the meta games.

#include "game/meta/MetaType.h"

namespace game {

struct MetaOnLevelsDatabase {
  MetaType GetTypeOnLevel(int level) const { return MetaType::None; }
};

}  // namespace game
