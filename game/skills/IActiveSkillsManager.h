#pragma once
// A unit's active skills as the combat hub sees them.

#include <vector>

namespace game {

class IActiveSkill;

class IActiveSkillsManager {
 public:
  virtual ~IActiveSkillsManager() = default;
  // Every skill the unit owns, in loadout order.
  virtual std::vector<IActiveSkill*> AllSkills() const = 0;
  // The skills now running, in loadout order.
  virtual std::vector<IActiveSkill*> ActiveSkills() const = 0;
  virtual void Init() = 0;
  // Builder side: forget every skill (before a rebuild).
  virtual void Clean() = 0;
};

// A unit's passive skills: ticked every physics step while the unit is active.
class IPassiveSkillsManager {
 public:
  virtual ~IPassiveSkillsManager() = default;
  virtual void Init() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void Clean() = 0;
};

// The unit's skill decision maker (input or behaviour to skills).
class ISkillTaskManager {
 public:
  virtual ~ISkillTaskManager() = default;
  // Idempotent: a second call changes nothing.
  virtual void Initialize() = 0;
};

}  // namespace game
