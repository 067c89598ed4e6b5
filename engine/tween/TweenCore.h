#pragma once
// The state and timing every tween shares: value tweens (Tweener<T>) and sequences
// (SequenceCore) derive from it. Game code works with the Tween and Sequence handles
// instead. The rules it implements are listed in Tween.h.
//
// Time is kept in integer microseconds, so loop boundaries, sequence positions and the
// last step of a tween are exact and repeatable (no float drift over long runs).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a tween with several cycles plays each one after the first.
enum class LoopType {
  Restart,      // every cycle runs from the start value to the end value
  Yoyo,         // odd cycles run backwards, from the end value to the start value
  Incremental,  // every cycle continues from where the previous ended (a sequence restarts)
};

// Where the objects a tween is bound to stand.
enum class TweenLinkState {
  Usable,   // all alive and not being destroyed
  Pending,  // one is being destroyed this frame; still in memory
  Lost,     // one is gone
};

// Seconds to whole microseconds: negative and NaN read as 0, huge values are capped.
long long TweenSecondsToUs(double seconds);

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  using Callback = std::shared_ptr<const std::function<void()>>;

  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- state -----------------------------------------------------------------------------
  bool IsKilled() const { return _killed; }
  bool IsCompleted() const { return _completed; }
  bool IsNested() const { return _nested; }
  bool IsPaused() const { return _paused; }
  bool HasStarted() const { return _started; }
  bool IsUnscaled() const { return _unscaled; }
  long long CreatedFrame() const { return _createdFrame; }
  // The outermost sequence holding this tween (itself when it is not nested).
  std::shared_ptr<TweenCore> Root();
  // One cycle, in microseconds.
  virtual long long CycleUs() const = 0;
  // Delay plus every cycle; -1 for an endless tween.
  long long SpanUs() const;
  long long PositionUs() const { return _position < 0 ? 0 : _position; }
  int Loops() const { return _loops; }
  int CompletedLoops() const;

  // ---- configuration (the handles check when a change is still allowed) -----------------
  void SetDelayUs(long long us) { _delayUs = us; }
  long long DelayUs() const { return _delayUs; }
  void SetLoops(int loops, LoopType type);
  void SetEase(Ease ease);
  void SetEase(const AnimationCurve& curve);
  void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
  virtual void SetRelative(bool relative) { _relative = relative; }
  bool IsRelative() const { return _relative; }
  void AddLink(Object* owner);
  void SetPaused(bool paused) { _paused = paused; }
  void SetCreatedFrame(long long frame) { _createdFrame = frame; }
  void MarkNested(const std::shared_ptr<TweenCore>& parent);

  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- playback (roots only; the handles refuse these on nested tweens) -------------------
  // Moves the tween's clock on by dtUs and applies the new position.
  void Advance(long long dtUs);
  // Jumps to the end (an endless tween: the end of its current cycle), fires what it
  // crosses and OnComplete, then kills the tween (OnKill).
  void Complete();
  // Stops the tween where it is; OnKill fires once when `fireOnKill`.
  void Kill(bool fireOnKill);

  // ---- ownership -------------------------------------------------------------------------
  // The worst state among this tween's links and those of everything inside it.
  virtual TweenLinkState LinkState() const;
  virtual bool IsLinkedTo(const Object* target) const;
  // Drops every stored function (callbacks, getters, setters): breaks handle cycles and frees
  // captures. Only called outside any tween callback.
  virtual void ReleaseAll();

 protected:
  friend class SequenceCore;
  // Called once, when the tween first reaches its start: capture start values.
  virtual void Startup() {}
  // Applies cycle `cycle` at `localUs` microseconds into it (CycleUs() is the end).
  virtual void Render(long long cycle, long long localUs) = 0;
  // Shows the start state (used when a parent sequence rewinds or moves back before us).
  virtual void RenderStart() = 0;
  // Back to "not yet reached" inside a restarting parent; start values are kept.
  virtual void Rewind();
  // Marks this tween and everything inside it killed and drops their callbacks.
  virtual void MarkKilledTree();
  // The factor of the ease at progress f in [0, 1].
  float EaseFactor(double f) const;
  bool HasLinearEase() const { return !_curve && _ease == Ease::Linear; }
  LoopType GetLoopType() const { return _loopType; }
  // Runs a callback, logging (not propagating) an exception.
  static void Fire(const Callback& callback, const char* what);
  // Moves to position `to` (microseconds since the tween's own start, delay included).
  void GotoPosition(long long to);
  TweenLinkState OwnLinkState() const;
  bool OwnLinksLost() const;

  bool _killed = false;

 private:
  void Locate(long long p, long long& cycle, long long& local) const;
  void DoComplete();

  long long _delayUs = 0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::OutQuad;
  std::shared_ptr<const AnimationCurve> _curve;
  float _curveStart = 0.0f;
  float _curveSpan = 1.0f;
  bool _unscaled = false;
  bool _relative = false;
  bool _paused = false;
  bool _nested = false;
  bool _started = false;
  bool _completed = false;
  bool _rendering = false;          // inside Advance/Complete of this root
  bool _completeRequested = false;  // Complete() asked from one of our own callbacks
  long long _createdFrame = 0;
  long long _elapsedUs = 0;  // root clock
  long long _position = -1;  // -1: not yet positioned
  long long _cycle = 0;
  std::weak_ptr<TweenCore> _parent;
  std::vector<Ref<Object>> _links;
};

}  // namespace engine
