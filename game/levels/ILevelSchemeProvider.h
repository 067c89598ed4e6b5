#pragma once
// The level schemes a level's stages are drawn from. Least form: no operations yet.

namespace game {

class ILevelSchemeProvider {
 public:
  virtual ~ILevelSchemeProvider() = default;
};

}  // namespace game
