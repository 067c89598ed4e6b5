#pragma once
// Bound at start-up with the unit factory and the skill service for the hero's upgrades.
// Every operation does nothing: the lobby rebuilds the hero's skills on SkillLevelUp itself.

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "game/core/SkillName.h"

namespace game {

class PlayerUpgradeHandler : public engine::IInitializable, public engine::IDisposable {
 public:
  void Initialize() override {}
  void Dispose() override {}
  void RegisterLevelUpEvent() {}
  void SkillLevelUp(SkillName, int) {}
};

}  // namespace game
