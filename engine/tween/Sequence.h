#pragma once
// Sequence: tweens and callbacks laid out on one timeline and played as one tween. It has
// every option of a Tween (delay, loops, clock, callbacks, kill, complete; see Tween.h).
//
// Rules:
// - Layout. Append places a tween at the current end of the timeline; Join places it at the
//   start of the tween placed last (so they run together); Insert places it at a time;
//   Prepend puts it first and moves everything after it. AppendInterval adds empty time at
//   the end, PrependInterval at the start (moving everything). AppendCallback and
//   InsertCallback place a call at a time. The timeline lasts until its last item ends.
// - A placed tween's span is its delay plus all of its cycles; an endless tween placed in a
//   sequence plays one cycle (with a warning). A tween can be placed only once, before it
//   starts and before it is killed; the layout can change only before the sequence starts
//   and while it is not itself inside another sequence. Refusals log a warning.
// - Play. Items play in time order; items at the same time play in the order they were
//   placed. A tween takes its start values when the sequence first reaches it. A callback
//   fires when the sequence reaches its time (once per cycle); one at time 0 fires on the
//   sequence's first step. When one step crosses several items, each finishes in order
//   (a tween placed before a callback has written its end value when the callback runs).
// - Loops. Restart (and Incremental) rewinds the timeline at each new cycle: the tweens
//   show their start values (latest first, so the earliest wins) and the callbacks fire
//   again. Yoyo plays odd cycles backwards; callbacks fire when crossed either way.
// - SetRelative on a sequence makes every tween in it relative (those placed later too).
// - An ease on a sequence bends its timeline (default Linear).
// - The sequence is bound to the targets of all its tweens: it dies with any of them.

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  // A new empty sequence, playing on the current engine (empty handle without one).
  static Sequence Create();

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // The Tween options, returning the sequence.
  Sequence& SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
  }
  Sequence& SetEase(const AnimationCurve& curve) {
    Tween::SetEase(curve);
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
    Tween::SetLoops(loops, loopType);
    return *this;
  }
  Sequence& SetUpdate(bool unscaled) {
    Tween::SetUpdate(unscaled);
    return *this;
  }
  Sequence& SetRelative(bool relative = true) {
    Tween::SetRelative(relative);
    return *this;
  }
  Sequence& SetLink(Object* owner) {
    Tween::SetLink(owner);
    return *this;
  }
  Sequence& OnStart(std::function<void()> callback) {
    Tween::OnStart(std::move(callback));
    return *this;
  }
  Sequence& OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
  }
  Sequence& OnStepComplete(std::function<void()> callback) {
    Tween::OnStepComplete(std::move(callback));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
  }
  Sequence& OnKill(std::function<void()> callback) {
    Tween::OnKill(std::move(callback));
    return *this;
  }

 private:
  explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}
  SequenceCore* Timeline() const { return static_cast<SequenceCore*>(_core.get()); }
};

}  // namespace engine
