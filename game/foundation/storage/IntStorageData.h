#pragma once
// A saved int in the encrypted form (type mark "1"), under "ENC-" + E(key). A stored value
// that cannot be read logs a warning and reads the default; its stored text stays until the
// game assigns another value.

#include <string>

#include "game/foundation/storage/StorageData.h"

namespace game {

class IntStorageData : public StorageData<int> {
 public:
  IntStorageData(std::string key, int defaultValue, bool autoSave);

  void Init() override;
  void Save() override;
};

}  // namespace game
