#pragma once
// A saved text in the encrypted form (type mark "2"). The key-only constructor loads at once;
// the others load on first access. Default: `defaultData`, else empty. A stored value that
// cannot be read logs a warning and reads the default; its stored text stays until the game
// assigns another value.

#include <string>

#include "game/foundation/storage/StorageData.h"

namespace game {

class StringStorageData : public StorageData<std::string> {
 public:
  explicit StringStorageData(std::string key);
  StringStorageData(std::string key, bool autoSave);
  StringStorageData(std::string key, bool autoSave, std::string defaultData);

  void Init() override;
  void Save() override;
};

}  // namespace game
