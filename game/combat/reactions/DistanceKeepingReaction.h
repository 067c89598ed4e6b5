#pragma once
// The base of the standing reactions that hold the unit in front of its attacker while they
// play (hit, evade, block): one keep-distance routine on the unit, stopped with the
// reaction's own routine and when the reaction goes away.

#include "engine/routine/RoutineScheduler.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/ReactionDistance.h"

namespace game {

template <class T>
class DistanceKeepingReaction : public UnitReaction<T> {
 public:
  using UnitReaction<T>::UnitReaction;
  // The routines hold this reaction; none may outlive it.
  ~DistanceKeepingReaction() override { DistanceKeepingReaction::StopRoutine(); }

  // Whether the keep-distance routine is running.
  bool IsKeepingDistance() const { return ReactionDistance::IsRunning(this->Unit(), _distanceRoutine); }

 protected:
  void StopRoutine() override {
    UnitReactionBase::StopRoutine();
    ReactionDistance::Stop(this->Unit(), _distanceRoutine);
  }
  // Keeps the unit in front of `attacker` for `duration` (nothing without one).
  void KeepDistance(AbstractUnit* attacker, float duration) {
    _distanceRoutine = ReactionDistance::Keep(this->Unit(), attacker, duration);
  }

 private:
  engine::RoutineHandle _distanceRoutine;
};

}  // namespace game
