#pragma once
// A saved float in the encrypted form (type mark "0"). Its default is always 0. A stored value
// that cannot be read logs a warning and reads 0; its stored text stays until the game assigns
// another value.

#include <string>

#include "game/foundation/storage/StorageData.h"

namespace game {

class FloatStorageData : public StorageData<float> {
 public:
  explicit FloatStorageData(std::string key);
  FloatStorageData(std::string key, bool autoSave);

  void Init() override;
  void Save() override;
};

}  // namespace game
