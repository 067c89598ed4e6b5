/*
 * Turns elapsed time into cycles, rendering and callbacks, while a derived class supplies the
 * cycle length and draws the values. A tween on its own is driven through Advance, a nested one by
 * its sequence calling GotoPosition. GotoPosition starts the tween once its delay has passed,
 * splits the position with Locate, renders, and fires the callbacks in order. Any callback may
 * kill the tween, so _killed is tested again before play goes on.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// About eleven and a half days: far beyond any tween, far below overflow.
constexpr long long kMaxUs = 1'000'000'000'000LL;
}  // namespace

long long TweenSecondsToUs(double seconds) {
  // Written as a negated comparison so that NaN gives 0 too, along with zero and negative times.
  if (!(seconds > 0.0)) return 0;
  if (seconds >= static_cast<double>(kMaxUs) / 1e6) return kMaxUs;
  return std::llround(seconds * 1e6);
}

std::shared_ptr<TweenCore> TweenCore::Root() {
  // The link to the parent is weak, so a sequence that no longer exists simply ends the walk.
  std::shared_ptr<TweenCore> current = shared_from_this();
  while (auto parent = current->_parent.lock()) current = parent;
  return current;
}

// The delay counts once, not per cycle: 500,000 + 1,000,000 * 3 = 3,500,000. Callers must test for
// -1 before doing arithmetic with the result.
long long TweenCore::SpanUs() const { return _loops < 0 ? -1 : _delayUs + CycleUs() * _loops; }

int TweenCore::CompletedLoops() const {
  if (_completed) return _loops;
  if (!_started) return 0;
  return _cycle > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(_cycle);
}

void TweenCore::SetLoops(int loops, LoopType type) {
  _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  _loopType = type;
}

void TweenCore::SetEase(Ease ease) {
  _ease = ease;
  _curve.reset();
}

void TweenCore::SetEase(const AnimationCurve& curve) {
  // Reading the first and last key below needs at least one key.
  if (curve.length() == 0) {
    Debug::LogWarning("Tween: an empty ease curve was given; the tween eases linearly");
    SetEase(Ease::Linear);
    return;
  }
  _curve = std::make_shared<const AnimationCurve>(curve);
  _curveStart = curve[0].time;
  _curveSpan = curve[curve.length() - 1].time - _curveStart;
}

void TweenCore::AddLink(Object* owner) {
  if (owner) _links.emplace_back(owner);
}

void TweenCore::MarkNested(const std::shared_ptr<TweenCore>& parent) {
  _nested = true;
  _parent = parent;
}

float TweenCore::EaseFactor(double f) const {
  if (_curve) {
    if (f <= 0.0) f = 0.0;
    if (f >= 1.0) f = 1.0;
    // Stretches progress over the curve's own keys: with keys from time 2 to 4, a progress of 0.25
    // reads the curve at 2.5.
    return _curve->Evaluate(_curveStart + static_cast<float>(f) * _curveSpan);
  }
  return EvaluateEase(_ease, static_cast<float>(f));
}

void TweenCore::Fire(const Callback& callback, const char* what) {
  if (!callback || !*callback) return;
  Callback keep = callback;  // survives the callback replacing or dropping itself
  try {
    (*keep)();
  } catch (const std::exception& ex) {
    Debug::LogError(std::string("Exception in tween ") + what + ": " + ex.what());
  } catch (...) {
    Debug::LogError(std::string("Exception in tween ") + what);
  }
}

TweenLinkState TweenCore::OwnLinkState() const {
  TweenLinkState state = TweenLinkState::Usable;
  for (const auto& link : _links) {
    Object* o = link.Get();
    if (!o) return TweenLinkState::Lost;
    // The loop goes on after a pending owner, because a later one may be gone altogether, and Lost
    // outranks Pending.
    if (o->IsPendingDestroy()) state = TweenLinkState::Pending;
  }
  return state;
}

bool TweenCore::OwnLinksLost() const {
  for (const auto& link : _links)
    if (!link.Get()) return true;
  return false;
}

TweenLinkState TweenCore::LinkState() const { return OwnLinkState(); }

bool TweenCore::IsLinkedTo(const Object* target) const {
  for (const auto& link : _links)
    if (link.Get() == target) return true;
  return false;
}

void TweenCore::ReleaseAll() { onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr; }

void TweenCore::MarkKilledTree() {
  _killed = true;
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

// Only a started tween has start values to show. _started stays set, so a replay does not run
// Startup or OnStart again, and position -1 makes even a move to 0 count as a change.
void TweenCore::Rewind() {
  if (_started) RenderStart();
  _position = -1;
  _cycle = 0;
  _completed = false;
}

void TweenCore::Advance(long long dtUs) {
  if (_killed || _nested) return;
  _elapsedUs += dtUs;
  const long long span = SpanUs();
  // A long frame is cut to the span, so the last step lands exactly on the end.
  if (span >= 0 && _elapsedUs > span) _elapsedUs = span;
  _rendering = true;
  GotoPosition(_elapsedUs);
  _rendering = false;
  // Carries out a Complete() asked for by a callback during the step above.
  if (_completeRequested && !_killed) DoComplete();
}

void TweenCore::Complete() {
  if (_killed || _nested) return;
  if (LinkState() == TweenLinkState::Lost) {
    Kill(false);  // never touch what is gone, and nothing of it may be called back
    return;
  }
  if (_rendering) {
    _completeRequested = true;  // finish the step in progress first
    return;
  }
  DoComplete();
}

void TweenCore::DoComplete() {
  _completeRequested = false;
  // An endless tween gets a finite end at its current cycle: with _cycle at 4, _loops becomes 5.
  // The limit keeps the + 1 from overflowing an int.
  if (_loops < 0) _loops = static_cast<int>(std::min<long long>(_cycle, std::numeric_limits<int>::max() - 1)) + 1;
  const long long span = SpanUs();
  _elapsedUs = span;
  _rendering = true;
  GotoPosition(span);
  _rendering = false;
}

void TweenCore::Kill(bool fireOnKill) {
  if (_killed) return;
  // Copied before MarkKilledTree clears it. The tween is already dead when OnKill runs, so a Kill
  // from inside that callback returns at once.
  Callback callback = fireOnKill ? onKill : nullptr;
  MarkKilledTree();
  Fire(callback, "OnKill");
}

// With three 1 s cycles, 1,000,000 gives cycle 1 at 0 and 2,500,000 gives cycle 2 at 500,000. The
// very end, 3,000,000, would be cycle 3 at 0, so it is turned into cycle 2 at its full length to
// show the end value.
void TweenCore::Locate(long long p, long long& cycle, long long& local) const {
  const long long length = CycleUs();
  // A zero length cannot be divided by; the tween goes straight to its last cycle.
  if (length <= 0) {
    cycle = _loops > 0 ? _loops - 1 : 0;
    local = 0;
    return;
  }
  cycle = p / length;
  local = p % length;
  if (_loops > 0 && cycle >= _loops) {
    cycle = _loops - 1;
    local = length;
  }
}

void TweenCore::GotoPosition(long long to) {
  if (_killed) return;
  if (_loops < 0 && CycleUs() == 0) {
    Debug::LogWarning("Tween: an endless tween of zero length plays once");
    _loops = 1;
  }
  const long long span = SpanUs();
  if (to < 0) to = 0;
  if (span >= 0 && to > span) to = span;
  const long long from = _position;
  // An unstarted tween passes even without a change of position, so that it can still start.
  if (from == to && _started) return;
  _position = to;

  const long long p = to - _delayUs;
  if (p < 0) {
    // Moved back into the delay (only inside a sequence playing backwards): show the start.
    if (_started && from > to) {
      _completed = false;
      _cycle = 0;
      RenderStart();
      if (!_killed) Fire(onUpdate, "OnUpdate");
    }
    return;
  }
  if (!_started) {
    // Set before Startup and OnStart, so options that are only valid before the start are already
    // refused inside that callback.
    _started = true;
    _cycle = 0;
    Startup();
    if (_killed) return;
    Fire(onStart, "OnStart");
    if (_killed) return;
  }

  long long cycle = 0;
  long long local = 0;
  Locate(p, cycle, local);
  if (from > to) {  // backwards, inside a sequence's yoyo cycle
    _completed = false;
    _cycle = cycle;
    Render(cycle, local);
    if (!_killed) Fire(onUpdate, "OnUpdate");
    return;
  }
  // Forwards: finish every cycle crossed, so each end and its callbacks happen in order.
  while (_cycle < cycle) {
    // With 1 s cycles, a step from 0.9 s to 2.1 s finishes cycles 0 and 1 here, with one
    // OnStepComplete each, then renders cycle 2 at 0.1 s and fires a single OnUpdate.
    Render(_cycle, CycleUs());
    if (_killed) return;
    Fire(onStepComplete, "OnStepComplete");
    if (_killed) return;
    ++_cycle;
  }
  Render(cycle, local);
  if (_killed) return;
  Fire(onUpdate, "OnUpdate");
  if (_killed) return;
  // Locate never goes past the last cycle, so the loop above does not finish it and its
  // OnStepComplete fires here. _completed keeps this from happening twice.
  if (span >= 0 && to == span && !_completed) {
    _completed = true;
    Fire(onStepComplete, "OnStepComplete");
    if (_killed) return;
    Fire(onComplete, "OnComplete");
    if (_killed) return;
    // A nested tween stays alive, as its sequence may rewind it or play it backwards.
    if (!_nested) Kill(true);
  }
}

}  // namespace engine
