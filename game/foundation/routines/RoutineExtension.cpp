/*
 * Builds the routines behind the helpers and starts them. The forms that take a RoutineTarget
 * build the matching routine and pass it to host.Start, so the timing rules live in the routine
 * bodies. Actions and renderer lists are taken by value, which keeps them in the routine's frame
 * across its waits. RoutineSequence collects routines in a shared State, and Loader awaits them in
 * order.
 */
#include "game/foundation/routines/RoutineExtension.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/foundation/utility/MathUtilities.h"

namespace game {

using engine::Routine;
using engine::RoutineHandle;

// One flag for the whole program: setting it holds every running lerp, whatever its host.
bool RoutineExtension::IsPaused = false;

Routine RoutineExtension::WaitAndStart(float time, Action act) {
  co_await engine::Seconds(time);
  if (act) act();
}

RoutineHandle RoutineExtension::WaitAndStart(RoutineTarget host, float time, Action act) {
  return host.Start(WaitAndStart(time, std::move(act)));
}

Routine RoutineExtension::WaitAndOfFrameStart(Action act) {
  co_await engine::EndOfFrame{};
  if (act) act();
}

RoutineHandle RoutineExtension::WaitEndOfFrameAndStart(RoutineTarget host, Action act) {
  return host.Start(WaitAndOfFrameStart(std::move(act)));
}

Routine RoutineExtension::StartLerp(float time, std::function<void(float)> func, Action endFunc) {
  // The timer is kept in double and a progress within a millionth of the end counts as
  // the end, so float rounding of frame times never adds an extra frame.
  double timer = 0;
  float progress = 0;
  bool first = true;
  bool wasPaused = false;
  // A duration that cannot give a progress (0, negative, no number) is done at once.
  const bool instant = !(time > 0);
  while (progress < 1) {
    // Adds the time of the frame just passed. The first pass adds nothing, so func starts at 0;
    // the pass after a paused one adds nothing either, so the frame in which the pause ended is
    // not counted. With time 0.5 and frames of 0.25 the passes give 0, 0.5 and 1.
    if (!first && !wasPaused) timer += engine::Engine::Current() ? engine::Engine::Current()->TimeData().deltaTime : 0.0;
    first = false;
    wasPaused = IsPaused;
    if (!IsPaused) {
      double ratio = instant ? 1.0 : timer / time;
      // A ratio that is no number would reach func and then end the loop, so it becomes 1 instead.
      if (std::isnan(ratio) || ratio > 1.0 - 1e-6) ratio = 1.0;
      progress = static_cast<float>(ratio);
      if (func) func(progress);
    }
    co_await engine::NextFrame{};
  }
  if (endFunc) endFunc();
}

RoutineHandle RoutineExtension::StartLerp(RoutineTarget host, float duration, std::function<void(float)> act,
                                          Action finalFunction) {
  return host.Start(StartLerp(duration, std::move(act), std::move(finalFunction)));
}

Routine RoutineExtension::LoadScene(int sceneIndex, float delay, engine::LoadSceneMode loadMode) {
  if (delay > 0) co_await engine::Seconds(delay);
  engine::Engine* e = engine::Engine::Current();
  // Leaves before the loading priority is touched, so there is nothing to restore.
  if (!e) co_return;
  auto& scenes = e->Scenes();
  scenes.backgroundLoadingPriority = engine::ThreadPriority::High;
  engine::AsyncOperationPtr op = scenes.LoadSceneAsync(sceneIndex, loadMode);
  while (op->Progress() < 0.9f && !op->IsDone()) co_await engine::NextFrame{};
  scenes.backgroundLoadingPriority = engine::ThreadPriority::Normal;
}

RoutineHandle RoutineExtension::LoadScene(RoutineTarget host, int sceneIndex, float delay,
                                          engine::LoadSceneMode loadMode) {
  return host.Start(LoadScene(sceneIndex, delay, loadMode));
}

float RoutineExtension::FlickerRate(float t) {
  return MathUtilities::Lerp(15.0f, 35.0f, MathUtilities::Coserp(0.0f, 1.0f, t));
}

Routine RoutineExtension::FlickerRoutine(Renderers renderers, float delayBeforeStart, float duration, Action act) {
  co_await engine::Seconds(delayBeforeStart);
  if (renderers.empty()) {
    if (act) act();
    co_return;
  }
  // A duration of 0 or less skips the loop, and act follows right after the delay.
  float t = 0;
  while (t < duration) {
    const float rate = FlickerRate(t);
    // Only the sign of the sine counts: positive shows, zero or negative hides. The whole list
    // shares the value, so the renderers blink together.
    const bool visible = std::sin(rate * engine::Time::time()) > 0;
    for (auto& r : renderers)
      if (auto* c = r.Get()) c->setEnabled(visible);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The last blink may have left them off, so they are switched on whatever came before.
  for (auto& r : renderers)
    if (auto* c = r.Get()) c->setEnabled(true);
  if (act) act();
}

RoutineHandle RoutineExtension::Flick(RoutineTarget host, Renderers renderers, float delay, float duration, Action act) {
  return host.Start(FlickerRoutine(std::move(renderers), delay, duration, std::move(act)));
}

RoutineHandle RoutineExtension::FlickAndDestroy(RoutineTarget host, Renderers renderers, float delay, float duration) {
  return Flick(host, std::move(renderers), delay, duration, nullptr);
}

RoutineSequence RoutineExtension::SequenceRoutine(RoutineTarget host) { return RoutineSequence(host); }

Routine RoutineUtility::WaitAndStartRoutine(Action act, float delay) {
  co_await engine::Seconds(delay);
  // Called unchecked: an empty act would throw std::bad_function_call, so WaitAndStart turns one
  // away before building the routine.
  act();
}

RoutineHandle RoutineUtility::WaitAndStart(RoutineTarget host, Action act, float delay) {
  if (!act) {
    engine::Debug::LogError("RoutineUtility.WaitAndStart: the action must be given");
    return {};
  }
  return host.Start(WaitAndStartRoutine(std::move(act), delay));
}

// ---- RoutineSequence --------------------------------------------------------------------

RoutineSequence::RoutineSequence(RoutineTarget host) : _behaviour(host), _state(std::make_shared<State>()) {}

RoutineSequence& RoutineSequence::Then(Routine routine) {
  _state->steps.push_back(std::move(routine));
  return *this;
}

RoutineSequence& RoutineSequence::ThenWait(float time, std::function<void()> act) {
  return Then(RoutineExtension::WaitAndStart(time, std::move(act)));
}

RoutineSequence& RoutineSequence::ThenLerp(float time, std::function<void(float)> func, std::function<void()> endFunc) {
  return Then(RoutineExtension::StartLerp(time, std::move(func), std::move(endFunc)));
}

// Shares ownership of the State, so the sequence object may be a temporary that is gone before the
// steps run.
Routine RoutineSequence::Loader(std::shared_ptr<State> state) {
  for (std::size_t i = 0; i < state->steps.size(); ++i) {
    // Moved out before the await, because Then may grow the vector while the step runs. The slot
    // is left spent, so a step serves one run.
    Routine step = std::move(state->steps[i]);
    co_await std::move(step);
  }
}

RoutineHandle RoutineSequence::Start() { return _behaviour.Start(Loader(_state)); }

}  // namespace game
