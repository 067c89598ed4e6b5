/*
 * Contract for a container that plays routines and reports through two events whether its run
 * completed or was stopped; IsPlaying tells whether one is active.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace game {

class IRoutineContainer {
 public:
  virtual ~IRoutineContainer() = default;
  virtual engine::Event<>& OnComplete() = 0;
  virtual engine::Event<>& OnStop() = 0;
  virtual bool IsPlaying() const = 0;
  virtual void Start(engine::Routine routine) = 0;
  virtual void AppendAndStart(engine::Routine routine) = 0;
  virtual void Stop() = 0;
};

}  // namespace game
