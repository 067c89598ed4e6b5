#pragma once
// A unit's passive skills, held by its combat hub (built by the passive factory).
//
// - Add(model): nothing when a skill of that SkillName is held; otherwise the model makes its
//   skill for the unit, kept under that name. Adding does not enable it.
// - Remove(model): a held skill is disabled when on, then dropped.
// - Init (once): watches the unit's "health" resource (checked once per physics step; every
//   change gives HandleEvent(HealthChanged)), enables every held skill in key order, then
//   HandleEvent(HealthChanged) once. Without a unit (or a health resource) nothing is watched,
//   the skills are still enabled.
// - HandleEvent: to every held skill, in key order.
// - Tick(step): every skill ticks; then every skill that is off is dropped (walking from the
//   last key to the first), so a skill added after Init is gone at the next Tick.
// - Clean: every skill that is on is disabled, then all are dropped. The destructor also
//   ends the health watch.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reactive/ScopedSubscription.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/skills/passive/IPassiveSkill.h"

namespace game {

class PassiveSkillsManager : public IPassiveSkillsManager {
 public:
  explicit PassiveSkillsManager(AbstractUnit* unit);

  void Init() override;
  void Clean() override;
  std::vector<std::pair<std::string, PassiveSkillPtr>> Skills() const override;
  void Add(const std::shared_ptr<const PassiveSkillModel>& model) override;
  void Remove(const PassiveSkillModel& model) override;
  void Tick(float deltaTime) override;
  void HandleEvent(UnitEvent unitEvent) override;

  // The held skill of that SkillName, null when none.
  IPassiveSkill* Get(const std::string& skillName) const;

 private:
  // Every change of _skills counts here; the tick's snapshot is kept while it matches.
  void Changed();

  engine::Ref<AbstractUnit> _unit;
  std::map<std::string, PassiveSkillPtr, std::less<>> _skills;
  // Tick's snapshot of _skills in key order, kept from tick to tick while _skills stays as it
  // was (a steady tick copies no handle); let go at a change, as a fresh snapshot would be.
  std::vector<PassiveSkillPtr> _ticking;
  std::uint64_t _version = 0;
  std::uint64_t _tickingVersion = ~std::uint64_t{0};
  bool _inTick = false;
  engine::ScopedSubscription _eventsListeners;
  bool _isInited = false;
};

}  // namespace game
