#pragma once
// A record the player unlocks and selects (a skin, a weapon, a language preset).
// IsOpen(): true for a record open from the start; otherwise the saved bool under
// SecretUniqueKey (plain int 1/0; any non-zero reads true; absent reads false).
// IsOpen(v) saves the bool, also for a record open from the start (which still reads true).

#include <string>

#include "engine/json/FieldTable.h"
#include "game/foundation/storage/GuidObject.h"

namespace game {

class DBObject : public GuidObject {
 public:
  std::string icon;  // sprite name
  bool isOpenOnStart = false;

  bool IsOpen() const;
  void IsOpen(bool open);

  template <class T>
  static engine::FieldTable<T>& AddFields(engine::FieldTable<T>& table) {
    GuidObject::AddFields(table);
    return table.template Field<std::string>("icon", &T::icon).template Field<bool>("isOpenOnStart", &T::isOpenOnStart);
  }
};

}  // namespace game
