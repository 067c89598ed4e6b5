#pragma once
// A store as its users hold it: the read side and the write side of the same values.

#include "game/meta/IResourceOperations.h"
#include "game/meta/IResourceStorage.h"

namespace game {

template <class T>
class IUnitResourceService {
 public:
  virtual ~IUnitResourceService() = default;
  virtual IResourceStorage<T>& ResourceStorage() = 0;
  virtual IResourceOperations<T>& ResourceOperations() = 0;
};

}  // namespace game
