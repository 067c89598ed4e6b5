#pragma once
// Base of pooled effect elements (AbstractPoolsManager). The same hooks as PoolableElement;
// it is also the routine runner of its own effects, which stop when it is deactivated.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/foundation/routines/IRoutineRunner.h"

namespace game {

class PoolContainer;

class AbstractPoolableElement : public engine::Component, public IRoutineRunner {
 public:
  // Its container; unset when it has none (or the container went away).
  PoolContainer* pool = nullptr;

  engine::RoutineHandle StartRoutine(engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
  void StopRoutine(engine::RoutineHandle routine) override { StopCoroutine(routine); }
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}
  virtual void OnRetrieved() {}
  virtual void OnReturned() {}

  void Activate();
  void Deactivate();
  void InitPool(PoolContainer* container) { pool = container; }
  // Back to its pool when it has one; deactivated in every case.
  void ReturnElement();
};

}  // namespace game
