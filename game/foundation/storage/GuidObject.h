#pragma once
// A content record with a stable text key: `SecretUniqueKey`, a GUID in the hyphenated
// 8-4-4-4-12 form, authored with the content and kept for ever (saved state hangs off it).
//
// OnLoaded(where): a record loaded without a key gets a new random GUID so it works for this
// run, and an error is logged naming `where` (the content file and path), because a key made
// at run time is gone at the next start and the record's saved state with it.

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

class GuidObject {
 public:
  virtual ~GuidObject() = default;

  std::string SecretUniqueKey;

  void OnLoaded(const std::string& where = {});

  // A random version-4 GUID from the system's entropy source, lower-case hex.
  static std::string NewGuid();
  // Whether `text` has the hyphenated 8-4-4-4-12 hex form.
  static bool IsGuidText(const std::string& text);

  // Adds this base's fields to a derived record's table.
  template <class T>
  static engine::FieldTable<T>& AddFields(engine::FieldTable<T>& table) {
    return table.template Field<std::string>("SecretUniqueKey", &T::SecretUniqueKey);
  }
};

}  // namespace game
