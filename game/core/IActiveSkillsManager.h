#pragma once
// A unit's active skills as the combat hub sees them.

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/ActiveSkillModel.h"
#include "game/core/IActiveSkill.h"

namespace game {

// The life cycle of a unit's skill managers.
class ISkillManagerBuilder {
 public:
  virtual ~ISkillManagerBuilder() = default;
  virtual void Init() = 0;
  // Forget every skill (before a rebuild).
  virtual void Clean() = 0;
};

// A test of a skill borrowed for one call (a lambda passed straight in): nothing copied,
// nothing allocated, one plain call per skill tested.
class SkillMatch {
 public:
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, SkillMatch> && std::is_invocable_r_v<bool, const F&, IActiveSkill*>)
  SkillMatch(const F& match)  // NOLINT: made implicitly from the lambda at the call
      : _match(&match), _call([](const void* m, IActiveSkill* skill) -> bool { return (*static_cast<const F*>(m))(skill); }) {}
  bool operator()(IActiveSkill* skill) const { return _call(_match, skill); }

 private:
  const void* _match;
  bool (*_call)(const void*, IActiveSkill*);
};

// A unit's registry of active skill instances, kept under text ids.
class IActiveSkillsManager : public ISkillManagerBuilder {
 public:
  // Every skill the unit holds, in the order added.
  virtual std::vector<IActiveSkill*> AllSkills() const = 0;
  // The first held skill (in the order added) that `match` accepts, or null. The registry's
  // own version makes no list, so a per-frame search allocates nothing.
  virtual IActiveSkill* FirstSkill(SkillMatch match) const {
    for (IActiveSkill* skill : AllSkills())
      if (match(skill)) return skill;
    return nullptr;
  }
  // The same skill as the registry holds it (what Get(id) of it answers); null when none.
  virtual ActiveSkillPtr FirstHeld(SkillMatch match) const {
    IActiveSkill* skill = FirstSkill(match);
    return skill ? Get(skill->Id()) : nullptr;
  }
  // Whether some held skill is Running.
  virtual bool AnyRunning() const {
    return FirstSkill([](IActiveSkill* skill) { return skill->Status() == SkillStatus::Running; }) != nullptr;
  }
  // A new list of the skills now running, in that order.
  virtual std::vector<IActiveSkill*> ActiveSkills() const = 0;
  virtual void Reset() = 0;
  // The id of the model's skill (added when not held yet); "" for a missing model.
  virtual std::string Add(const ActiveSkillModel* model) = 0;
  virtual void Remove(const ActiveSkillModel* model) = 0;
  virtual void Remove(const std::string& id) = 0;
  // The held skill, or a new EmptySkill.
  virtual ActiveSkillPtr Get(const ActiveSkillModel* model) const = 0;
  virtual ActiveSkillPtr Get(const std::string& id) const = 0;
  virtual ActiveSkillPtr Use(const ActiveSkillModel* model) = 0;
  virtual ActiveSkillPtr Use(const std::string& id) = 0;
  virtual SkillStatus GetSkillStatus(const ActiveSkillModel* model) const = 0;
};

class IPassiveSkill;
struct PassiveSkillModel;
enum class UnitEvent;

// A unit's passive skills: ticked every physics step while the unit is active; keyed by the
// models' SkillName (see PassiveSkillsManager).
class IPassiveSkillsManager : public ISkillManagerBuilder {
 public:
  // The held skills in key order.
  virtual std::vector<std::pair<std::string, std::shared_ptr<IPassiveSkill>>> Skills() const = 0;
  virtual void Add(const std::shared_ptr<const PassiveSkillModel>& model) = 0;
  virtual void Remove(const PassiveSkillModel& model) = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void HandleEvent(UnitEvent unitEvent) = 0;
};

struct ActiveSkillContainer;

// The unit's skill decision maker: turns input (the hero) or behaviour (enemies) into skill
// use, and adds or removes loadout entries at run time (boss stages, counter attacks).
// "None" answers are null pointers.
class ISkillTaskManager {
 public:
  virtual ~ISkillTaskManager() = default;
  // Idempotent: a second call changes nothing.
  virtual void Initialize() = 0;
  // An input (or behaviour) event: the family's button in a phase.
  virtual void HandleEvent(const std::string& family, BUTTONSTATE state) = 0;
  // Some skill of the unit that could start now; null when none.
  virtual ActiveSkillPtr GetPreparedSkill() = 0;
  // A skill of the family that could start now; null when none.
  virtual ActiveSkillPtr GetPreparedSkill(const std::string& family) = 0;
  // The entry's skill when it could start now (an entry with a family asks for any of that
  // family); null otherwise.
  virtual ActiveSkillPtr GetPreparedSkill(const ActiveSkillContainer& container) = 0;
  // The entry's skill whether available or not; null when the entry names none.
  virtual ActiveSkillPtr GetSkill(const ActiveSkillContainer& container) = 0;
  // Adds the entry's skill to the unit (once per skill) and gives it; null for an empty entry.
  virtual ActiveSkillPtr AddSkill(const ActiveSkillContainer& container) = 0;
  // Takes the entry's skill from the unit (interrupting it when it runs); nothing for an
  // entry that was never added.
  virtual void RemoveSkill(const ActiveSkillContainer& container) = 0;
};

}  // namespace game
