#pragma once
// The languages offered to the player; the chosen record's key is saved under "langPreset".
//
// Content form (LoadFile, which replaces objectsList and returns how many records it read):
//   {"objectsList": [{"SecretUniqueKey": "<guid>", "icon": "", "isOpenOnStart": true,
//                     "lang": "Russian", "viewName": <phrase, see LocalizedFrase.h>}, ...]}
// A record that cannot be read (a wrong kind, a language not in the table) is skipped with a
// logged error naming the file and the JSON path; a record without a key gets one for this
// run (logged, see GuidObject). A file that cannot be read gives an empty database.

#include <string>

#include "game/foundation/storage/Database.h"
#include "game/foundation/localization/LanguagePresset.h"

namespace game {

class LanguagePresetDatabase : public Database<LanguagePresset> {
 public:
  static constexpr const char* kTag = "langPreset";
  std::string GetCurrentObjectTag() const override { return kTag; }

  int LoadFile(const std::string& path);
};

}  // namespace game
