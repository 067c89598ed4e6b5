#pragma once
// Tween: a handle to a value animated over time (a transform's position, scale or rotation,
// or any value behind a getter and a setter). Made by the factories in Tweens.h; sequences
// (Sequence.h) are tweens too. The TweenManager module advances them in the frame's tween
// phase, after LateUpdate.
//
// Rules:
// - Handles. A Tween is a small shared handle; copies refer to the same tween. A handle
//   outlives its tween safely: once the tween is killed (or its engine is gone) every call
//   on it does nothing and IsActive() is false. An empty handle (default-made, or returned
//   by a refused factory call) behaves the same.
// - Ownership. A tween is bound to its target: the target's GameObject for transform
//   tweens, the owner passed to a value tween (none: it lives until it ends or is killed),
//   plus any owner added with SetLink. A sequence is bound to everything its tweens are
//   bound to. When any of them is destroyed the tween is killed without completing and
//   never touches the target again:
//     - destruction requested before or during the tween phase of a frame: killed in that
//       phase, while the object is still in memory; OnKill fires once;
//     - an object already gone when the tween phase sees it (destroyed from end-of-frame
//       routines or from another object's OnDestroy): the tween is dropped with no callback
//       at all, since its callbacks may refer to what was freed.
//   Deactivating the target does not stop its tweens.
// - Clock. Scaled game time by default, so a time scale of 0 holds the tween; SetUpdate(true)
//   runs it on unscaled time. Each frame's delta is counted in whole microseconds.
// - First step. A tween made during a frame, before the tween phase, takes its first step
//   in that phase with no time passing (it takes its start values, fires OnStart, shows its
//   start) and counts time from the next frame on. One made between frames counts the whole
//   next frame. One made inside the tween phase (from a callback) joins the next frame's.
// - Start values are read when the tween reaches its start: after its delay; inside a
//   sequence, when the sequence reaches it. A relative tween ends at start + end value.
// - Delay runs once, before the first cycle.
// - Loops: SetLoops(n) plays n cycles; -1 (any negative) is endless; 0 reads as 1.
//   Restart plays each cycle from start to end; Yoyo plays odd cycles backwards (the ease
//   mirrored in time); Incremental adds the change once more each cycle. Exactly on a cycle
//   boundary the tween shows the start of the next cycle.
// - End. On the step at which its time reaches the end the tween writes its exact end value,
//   then fires OnUpdate, OnStepComplete, OnComplete, and is killed (OnKill). OnComplete fires
//   at most once. A zero-length tween completes in its first step. An endless tween of zero
//   length would never move on: it plays once (with a warning).
// - Kill(false) stops the tween where it is: no OnComplete, OnKill once. Complete() (and
//   Kill(true)) jumps to the end (an endless tween: the end of its current cycle), firing
//   what it crosses in order, then OnComplete and OnKill. Asked from one of the tween's own
//   callbacks, Complete() lets the current step finish first.
// - Callbacks per step, in order: OnStart (once, at the start), OnStepComplete for each cycle
//   finished, OnUpdate, then OnComplete and OnKill at the end. An exception escaping one is
//   logged as an error and play goes on. A callback may make tweens or kill any tween,
//   its own included: a killed tween stops at once; new tweens join the next tween phase.
// - Pause() holds a tween, Play() resumes it. IsActive: not killed. IsPlaying: active and not
//   paused. A tween inside a sequence is played by it: Kill, Complete, Pause, Play, SetUpdate,
//   SetDelay and SetLoops on it are refused with a warning; its callbacks fire as the
//   sequence plays it.
// - SetDelay, SetLoops and SetRelative work until the tween starts, then are refused with a
//   warning. SetEase, SetLink and the callbacks may change at any time. Setting a callback
//   replaces the previous one.
// - The default ease is OutQuad; a sequence's is Linear. An authored curve as an ease is
//   read over its own key span (first to last key time) and its values are the factor.
// - Engine teardown drops every tween without callbacks.

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
 public:
  Tween() = default;
  // Wraps a registered core (the factories and Sequence do this).
  explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

  // Refers to a tween (alive or not).
  bool IsValid() const { return _core != nullptr; }
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds: delay plus every cycle (-1 when endless), or one cycle.
  float Duration(bool includeLoops = true) const;
  // Seconds since the tween's start, its delay included.
  float Elapsed() const;
  int Loops() const;
  int CompletedLoops() const;

  Tween& SetEase(Ease ease);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // true: unscaled time (runs while the game's time scale is 0).
  Tween& SetUpdate(bool unscaled);
  Tween& SetRelative(bool relative = true);
  // Binds the tween to one more owner: it dies with it.
  Tween& SetLink(Object* owner);

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  void Pause();
  void Play();
  void Kill(bool complete = false);
  void Complete();

  friend bool operator==(const Tween& a, const Tween& b) { return a._core == b._core; }

  // The core behind the handle (sequences place it; tests inspect it).
  const std::shared_ptr<TweenCore>& Core() const { return _core; }

 protected:
  // False (with a warning naming `what`) for a tween inside a sequence.
  bool StandsAlone(const char* what) const;
  bool NotStarted(const char* what) const;

  std::shared_ptr<TweenCore> _core;
};

}  // namespace engine
