/*
 * Guards a shared TweenCore: each call checks that the handle holds a core and, where it matters,
 * that the tween is alive, not yet started or outside a sequence, and then hands the work on.
 * Refused setters still return the handle, so chains go on. StandsAlone and NotStarted read _core
 * unchecked, so their callers must test it first.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// An empty function becomes a null pointer, so setting one removes the earlier callback. Shared
// ownership lets TweenCore::Fire hold on to a callback that replaces itself while running.
TweenCore::Callback Wrap(std::function<void()> callback) {
  if (!callback) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(callback));
}
}  // namespace

bool Tween::StandsAlone(const char* what) const {
  if (!_core->IsNested()) return true;
  Debug::LogWarning(std::string("Tween: ") + what + " ignored on a tween inside a sequence; use the sequence");
  return false;
}

bool Tween::NotStarted(const char* what) const {
  // A killed tween is refused as well, with the same warning.
  if (!_core->HasStarted() && !_core->IsKilled()) return true;
  Debug::LogWarning(std::string("Tween: ") + what + " ignored: the tween has already started");
  return false;
}

bool Tween::IsActive() const { return _core && !_core->IsKilled(); }

// A tween inside a sequence cannot be paused itself, so the outermost sequence decides.
bool Tween::IsPlaying() const { return IsActive() && !_core->Root()->IsPaused(); }

bool Tween::IsComplete() const { return _core && _core->IsCompleted(); }

float Tween::Duration(bool includeLoops) const {
  if (!_core) return 0.0f;
  if (!includeLoops) return static_cast<float>(static_cast<double>(_core->CycleUs()) / 1e6);
  long long span = _core->SpanUs();
  // A negative span marks an endless tween and must not be converted as a time. With a 0.5 s delay
  // and three 1 s cycles this gives 3.5, while one cycle alone gives 1.
  return span < 0 ? -1.0f : static_cast<float>(static_cast<double>(span) / 1e6);
}

float Tween::Elapsed() const {
  return _core ? static_cast<float>(static_cast<double>(_core->PositionUs()) / 1e6) : 0.0f;
}

int Tween::Loops() const { return _core ? _core->Loops() : 0; }

int Tween::CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }

Tween& Tween::SetEase(Ease ease) {
  if (_core) _core->SetEase(ease);
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (_core) _core->SetEase(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // A sequence adds the tween's span to its layout when the tween is placed, so delay and loops,
  // which make up that span, are frozen from then on.
  if (_core && StandsAlone("SetDelay") && NotStarted("SetDelay")) _core->SetDelayUs(TweenSecondsToUs(seconds));
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (_core && StandsAlone("SetLoops") && NotStarted("SetLoops")) _core->SetLoops(loops, loopType);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (_core && StandsAlone("SetUpdate")) _core->SetUnscaled(unscaled);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Allowed inside a sequence, because it does not change the span.
  if (_core && NotStarted("SetRelative")) _core->SetRelative(relative);
  return *this;
}

Tween& Tween::SetLink(Object* owner) {
  if (_core && !_core->IsKilled()) _core->AddLink(owner);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // Killing clears the callbacks; one set afterwards could never fire, yet would keep its captures
  // alive as long as the core.
  if (IsActive()) _core->onStart = Wrap(std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (IsActive()) _core->onUpdate = Wrap(std::move(callback));
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (IsActive()) _core->onStepComplete = Wrap(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (IsActive()) _core->onComplete = Wrap(std::move(callback));
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (IsActive()) _core->onKill = Wrap(std::move(callback));
  return *this;
}

void Tween::Pause() {
  if (IsActive() && StandsAlone("Pause")) _core->SetPaused(true);
}

void Tween::Play() {
  if (IsActive() && StandsAlone("Play")) _core->SetPaused(false);
}

void Tween::Kill(bool complete) {
  if (!IsActive() || !StandsAlone("Kill")) return;
  if (complete) {
    // The core kills the tween itself on reaching the end, so OnKill is not fired from here.
    _core->Complete();
  } else {
    _core->Kill(_core->LinkState() != TweenLinkState::Lost);  // no callback for what is gone
  }
}

void Tween::Complete() {
  if (IsActive() && StandsAlone("Complete")) _core->Complete();
}

}  // namespace engine
