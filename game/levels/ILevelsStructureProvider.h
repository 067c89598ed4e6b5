#pragma once
// The list of level slots (scene, boss flag, scheme) by level number. Least form: no
// operations yet.

namespace game {

class ILevelsStructureProvider {
 public:
  virtual ~ILevelsStructureProvider() = default;
};

}  // namespace game
