#pragma once
// Helpers that build and start the game's common routines: waits, lerps, blinking, scene
// loads. "Start" forms start on a host and return the handle; "build" forms return the
// routine for the caller to start, chain or put in a container.
// Waits count scaled game time; a host that is deactivated or destroyed stops them
// silently. Null actions are skipped.

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "game/foundation/routines/RoutineSequence.h"

namespace game {

using Action = std::function<void()>;

struct RoutineExtension {
  // Only StartLerp honours it: while set, a lerp calls nothing and its timer holds.
  static bool IsPaused;

  static engine::RoutineHandle WaitAndStart(RoutineTarget host, float time, Action act);
  static engine::Routine WaitAndStart(float time, Action act);

  static engine::RoutineHandle WaitEndOfFrameAndStart(RoutineTarget host, Action act);
  static engine::Routine WaitAndOfFrameStart(Action act);

  // progress = min(timer / duration, 1) once per frame: func(0) inside the start call,
  // func(1) exactly once, finalFunction one frame after it. A duration of 0 or less (or
  // one that gives no number) calls func(1) at once and finalFunction on the next frame.
  static engine::RoutineHandle StartLerp(RoutineTarget host, float duration, std::function<void(float)> act,
                                         Action finalFunction);
  static engine::Routine StartLerp(float time, std::function<void(float)> func, Action endFunc);

  // Waits `delay` seconds (none at all when delay <= 0), starts loading the scene with
  // this build index at high background priority, and ends once the load's progress
  // reaches 0.9 (or the load has ended), restoring normal priority.
  static engine::RoutineHandle LoadScene(RoutineTarget host, int sceneIndex, float delay,
                                         engine::LoadSceneMode loadMode);
  static engine::Routine LoadScene(int sceneIndex, float delay, engine::LoadSceneMode loadMode);

  // Blinks the renderers: after `delay`, for `duration` seconds at a rate easing from 15
  // up to 35 and back every 4 seconds; then all on and `act`. Empty list: `act` right
  // after the delay.
  using Renderers = std::vector<engine::Ref<engine::Component>>;
  static engine::RoutineHandle Flick(RoutineTarget host, Renderers renderers, float delay, float duration, Action act);
  // Flick with an empty final action (nothing is destroyed).
  static engine::RoutineHandle FlickAndDestroy(RoutineTarget host, Renderers renderers, float delay, float duration);
  static engine::Routine FlickerRoutine(Renderers renderers, float delayBeforeStart, float duration, Action act);
  // The blink rate at `t` seconds since blinking began.
  static float FlickerRate(float t);

  static RoutineSequence SequenceRoutine(RoutineTarget host);
};

// The older form: action first, then the delay. `act` must be given.
struct RoutineUtility {
  static engine::RoutineHandle WaitAndStart(RoutineTarget host, Action act, float delay);
  static engine::Routine WaitAndStartRoutine(Action act, float delay);
};

}  // namespace game
