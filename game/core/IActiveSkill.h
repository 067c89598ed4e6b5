#pragma once
// One active skill instance of a unit: all that the registry, the task managers, the combat
// hub and the HUD see of a skill.
//
// Use starts the skill only from one of the unit's attack states. UseHandedOver is the start
// of a successor that the rules hand the unit to (an interrupt rule, a queued next skill, the
// fatality picker and launcher, the web launcher's follow-ups): the same start, allowed also
// from ATTACK, the state its predecessor left the unit in (HIT, DEATH and the rest still
// refuse).

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "game/core/SkillType.h"
#include "game/core/BUTTONSTATE.h"

namespace game {

// Skills are always held by shared_ptr (their registry makes them so), so a hit can name its
// skill by a weak handle.
class IActiveSkill : public std::enable_shared_from_this<IActiveSkill> {
 public:
  virtual ~IActiveSkill() = default;

  // Listeners told of every status change.
  virtual engine::Event<SkillStatus>& setStatusAction() = 0;
  virtual const std::string& Id() const = 0;
  virtual void Id(std::string value) = 0;
  virtual int UsePriority() const = 0;
  virtual void UsePriority(int value) = 0;
  virtual int BreakPriority() const = 0;
  virtual void BreakPriority(int value) = 0;
  virtual bool IsRange() const = 0;
  virtual SkillType Type() const = 0;
  // The model's SkillName.
  virtual const std::string& Key() const = 0;
  virtual const std::string& Family() const = 0;
  virtual BUTTONSTATE UseTrigger() const = 0;
  virtual SkillStatus Status() const = 0;
  // Seconds left before the next use; never below 0.
  virtual float Cooldown() const = 0;
  virtual float CooldownDuration() const = 0;
  virtual void CooldownDuration(float value) = 0;
  virtual engine::Vector2 UsageRange() const = 0;

  virtual void Reset() = 0;
  virtual void Interrupt() = 0;
  // A skill that accepts the break priority is interrupted by this call and answers true.
  virtual bool TryInterrupt(int priority) = 0;
  virtual void Use() = 0;
  virtual void UseHandedOver() = 0;
  virtual bool TryContinue(BUTTONSTATE state) = 0;
  virtual bool IsAvailable() = 0;
  virtual bool TargetInRange() = 0;
  virtual void SkillComplete() = 0;
  // Queues a follow-up; only the first queued stays. Chaining a skill to itself does nothing.
  virtual void AddNextSkillToSequence(std::shared_ptr<IActiveSkill> skill) = 0;
};

using ActiveSkillPtr = std::shared_ptr<IActiveSkill>;

}  // namespace game
