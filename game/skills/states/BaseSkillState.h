#pragma once
// The base of the skill states that act on their unit: the unit (a weak handle; a state of a
// unit that is gone does nothing), and the animation-event relay of the states that listen
// to the unit animator (HandleTrigger raises every event's name while subscribed).

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/skills/IExitableSkillState.h"

namespace game {

class AbstractUnit;
class AbstractUnitAnimator;

class BaseSkillState {
 public:
  explicit BaseSkillState(AbstractUnit* unit);
  virtual ~BaseSkillState();
  BaseSkillState(const BaseSkillState&) = delete;
  BaseSkillState& operator=(const BaseSkillState&) = delete;

  // The names of the unit animator's events while the state listens.
  engine::Event<const std::string&> HandleTrigger;

  AbstractUnit* Unit() const { return _unit.Get(); }

 protected:
  // Subscribes to the unit animator's events (once; a second call changes nothing).
  void Listen();
  void StopListening();
  bool IsListening() const { return _token != 0; }
  // Called for every event while listening, after HandleTrigger.
  virtual void OnAnimationEvent(const std::string&) {}
  // Fires the trigger on the unit animator; its clip length in seconds (0 without one).
  float FireTrigger(const struct AnimatorTriggerInfo& trigger);

  engine::Ref<AbstractUnit> _unit;

 private:
  engine::Ref<AbstractUnitAnimator> _animator;
  engine::EventToken _token = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
