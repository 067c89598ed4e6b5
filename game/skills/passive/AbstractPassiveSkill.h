#pragma once
// The base of the passive skills: Enable sets IsActive and applies the skill (EnableOnUnit),
// Disable clears it and takes the skill back (DisableOnUnit); neither tests the current
// state, so a second Enable applies twice. Tick adds to the lifetime only. TimeLeft: none for
// a model duration below 0, else max(0, duration - lifetime), and reading 0 while on
// disables the skill. The unit is a weak handle: a skill of a unit that is gone does nothing
// on it.

#include <memory>

#include "engine/core/Object.h"
#include "game/skills/passive/IPassiveSkill.h"

namespace game {

class AbstractPassiveSkill : public IPassiveSkill {
 public:
  AbstractPassiveSkill(AbstractUnit* unit, const PassiveSkillModel& model);

  float Lifetime() const override { return lifeTime; }
  std::optional<float> TimeLeft() override;
  bool IsActive() const override { return _isActive; }
  const PassiveSkillModel& Model() const override { return *_model; }
  void Enable() override;
  void Disable() override;
  void Tick(float step) override { lifeTime += step; }

  AbstractUnit* Unit() const { return _unit.Get(); }

 protected:
  virtual void EnableOnUnit() = 0;
  virtual void DisableOnUnit() = 0;

  engine::Ref<AbstractUnit> _unit;
  bool _isActive = false;
  // Keeps the model alive for the skill's life.
  std::shared_ptr<const PassiveSkillModel> _modelHold;
  const PassiveSkillModel* _model;
  float lifeTime = 0;
};

}  // namespace game
