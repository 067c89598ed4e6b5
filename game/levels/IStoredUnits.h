#pragma once
// The saved enemy sequence of the level being played. Least form: no operations yet.

namespace game {

class IStoredUnits {
 public:
  virtual ~IStoredUnits() = default;
};

}  // namespace game
