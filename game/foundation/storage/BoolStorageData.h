#pragma once
// A saved bool: the plain int 1 or 0 under the key. Any stored int other than 0 reads true;
// an absent key (or a stored value that is not a number) reads the default.

#include <string>

#include "game/foundation/storage/StorageData.h"

namespace game {

class BoolStorageData : public StorageData<bool> {
 public:
  explicit BoolStorageData(std::string key);
  BoolStorageData(std::string key, bool autoSave);
  BoolStorageData(std::string key, bool autoSave, bool defaultValue);

  void Init() override;
  void Save() override;
};

}  // namespace game
