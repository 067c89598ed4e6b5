#pragma once
// One passive skill of a unit: on from Enable until Disable, it changes the unit's stats
// through decorators and hears the unit's events.

#include <optional>

#include "game/skills/passive/PassiveSkillModel.h"

namespace game {

enum class UnitEvent { TakeHit = 0, HealthChanged = 1 };

class IPassiveSkill {
 public:
  virtual ~IPassiveSkill() = default;
  virtual float Lifetime() const = 0;
  // Seconds left; none for a skill without an end. Reading 0 while on switches it off.
  virtual std::optional<float> TimeLeft() = 0;
  virtual bool IsActive() const = 0;
  virtual const PassiveSkillModel& Model() const = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void Tick(float step) = 0;
  virtual void HandleEvent(UnitEvent unitEvent) = 0;
};

using PassiveSkillPtr = std::shared_ptr<IPassiveSkill>;

}  // namespace game
