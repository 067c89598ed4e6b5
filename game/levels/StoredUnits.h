#pragma once
// Least form: keeps its storage key; the saved sequence joins with the enemy pools.

#include <string>

#include "game/levels/IStoredUnits.h"

namespace game {

class StoredUnits : public IStoredUnits {
 public:
  explicit StoredUnits(std::string storageKey) : _storageKey(std::move(storageKey)) {}
  const std::string& StorageKey() const { return _storageKey; }

 private:
  std::string _storageKey;
};

}  // namespace game
