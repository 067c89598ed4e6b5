/*
 * Keeps the shared list of standalone tweens and steps it once per frame. Killing a tween leaves
 * its entry in the list, so indexes hold while callbacks run; Prune, at the end of OnTweens, takes
 * the dead and nested entries out. DropIfUnbound runs before a tween is stepped, completed or
 * killed by request, so one whose target is going away never gets a further step.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
constexpr int kSweepRounds = 8;
}  // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine) {}

// After an earlier OnShutdown the list is already empty, so this second call does nothing.
TweenManager::~TweenManager() { OnShutdown(); }

TweenManager& TweenManager::Of(Engine& engine) {
  if (auto* manager = engine.GetModule<TweenManager>()) return *manager;
  return *engine.AddModule(std::make_unique<TweenManager>(engine));
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
  if (!tween) return;
  // OnTweens compares this stamp with the current frame to hold a new tween at zero elapsed time.
  tween->SetCreatedFrame(_engine.TimeData().frameCount);
  _tweens.push_back(tween);
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const auto& tween : _tweens)
    if (!tween->IsKilled() && !tween->IsNested()) ++count;
  return count;
}

bool TweenManager::DropIfUnbound(TweenCore& tween) {
  switch (tween.LinkState()) {
    case TweenLinkState::Usable:
      return false;
    case TweenLinkState::Pending:
      tween.Kill(true);
      return true;
    case TweenLinkState::Lost:
      tween.Kill(false);
      return true;
  }
  return false;
}

int TweenManager::KillAll(bool complete) {
  // Kill and Complete may run callbacks that add tweens and reallocate _tweens; the copy keeps the
  // loop and its references valid, and leaves tweens made meanwhile alive.
  auto snapshot = _tweens;
  int count = 0;
  for (std::size_t i = snapshot.size(); i-- > 0;) {
    TweenCore& tween = *snapshot[i];
    if (tween.IsKilled() || tween.IsNested()) continue;
    // An unbound tween is counted but not completed, even when `complete` is set.
    if (DropIfUnbound(tween)) {
      ++count;
      continue;
    }
    if (complete) {
      tween.Complete();
      if (!tween.IsKilled()) tween.Kill(true);  // asked from its own callback: stop it now
    } else {
      tween.Kill(true);
    }
    ++count;
  }
  return count;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  auto snapshot = _tweens;
  int count = 0;
  for (std::size_t i = snapshot.size(); i-- > 0;) {
    TweenCore& tween = *snapshot[i];
    // A nested tween is skipped here; its sequence answers for it and is killed whole.
    if (tween.IsKilled() || tween.IsNested() || !tween.IsLinkedTo(target)) continue;
    if (DropIfUnbound(tween)) {
      ++count;
      continue;
    }
    if (complete) {
      tween.Complete();
      if (!tween.IsKilled()) tween.Kill(true);
    } else {
      tween.Kill(true);
    }
    ++count;
  }
  return count;
}

void TweenManager::OnTweens() {
  const TimeState& time = _engine.TimeData();
  const long long frame = time.frameCount;
  const long long scaledUs = TweenSecondsToUs(time.deltaTime);
  const long long unscaledUs = TweenSecondsToUs(time.unscaledDeltaTime);

  // Tweens appended by callbacks land past this count and wait for the next frame.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> tween = _tweens[i];  // the list may grow under a callback
    if (tween->IsKilled() || tween->IsNested()) continue;
    if (DropIfUnbound(*tween)) continue;
    if (tween->IsPaused()) continue;
    // A tween made in frame 10 gets 0 in that frame's pass and its first real delta in frame 11.
    long long dt = tween->CreatedFrame() == frame ? 0 : (tween->IsUnscaled() ? unscaledUs : scaledUs);
    tween->Advance(dt);
  }

  // Targets whose destruction was asked during the pass: kill their tweens while the
  // objects still exist. Each kill may destroy more, so go on until nothing changes (a
  // few rounds at most; whatever is left is dropped at the next pass).
  bool changed = true;
  for (int round = 0; changed && round < kSweepRounds; ++round) {
    changed = false;
    // The size is read afresh, so tweens made during the pass are checked too. A second round
    // catches a tween early in the list whose target was destroyed by a later one's OnKill.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
      std::shared_ptr<TweenCore> tween = _tweens[i];
      if (tween->IsKilled() || tween->IsNested()) continue;
      if (DropIfUnbound(*tween)) changed = true;
    }
  }
  Prune();
}

void TweenManager::Prune() {
  std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& tween) {
    if (tween->IsNested()) return true;  // its sequence plays it now
    if (!tween->IsKilled()) return false;
    tween->ReleaseAll();
    return true;
  });
}

void TweenManager::OnShutdown() {
  // Moving the list out first means callbacks or captures released below cannot disturb this loop.
  auto tweens = std::move(_tweens);
  _tweens.clear();
  for (auto& tween : tweens) {
    if (!tween->IsKilled()) tween->Kill(false);
    tween->ReleaseAll();
  }
}

}  // namespace engine
