#pragma once
// The meta game of each level. Least form: an empty table, so every level's type is None;
// the rows and their wrap-around join with the meta games.

#include "engine/json/FieldTable.h"
#include "game/foundation/config/TunableSettings.h"
#include "game/meta/MetaType.h"

namespace game {

struct MetaOnLevelsDatabase : TunableSettings<MetaOnLevelsDatabase> {
  MetaType GetTypeOnLevel(int level) const { return MetaType::None; }

  // No rows yet: the content and remote forms are the empty object.
  static const engine::FieldTable<MetaOnLevelsDatabase>& JsonFields() {
    static const engine::FieldTable<MetaOnLevelsDatabase> table;
    return table;
  }
};

}  // namespace game
