/*
 * Passes each call on a sequence handle to the timeline core behind it, turning seconds into whole
 * microseconds on the way. Create makes that core and registers it with the running engine's
 * TweenManager; without an engine it logs an error and returns an empty handle, on which every
 * layout call does nothing. The core's accept-or-refuse result is dropped here, so a refused call
 * shows only in the log and the chain goes on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("Sequence: no engine is running; the sequence was not made");
    return {};
  }
  auto core = std::make_shared<SequenceCore>();
  // Registration comes before the move below, which leaves `core` null.
  TweenManager::Of(*engine).Add(core);
  return Sequence(std::move(core));
}

Sequence& Sequence::Append(const Tween& tween) {
  if (_core) Timeline()->Append(tween.Core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (_core) Timeline()->Join(tween.Core());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (_core) Timeline()->Insert(TweenSecondsToUs(atSeconds), tween.Core());
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (_core) Timeline()->Prepend(tween.Core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (_core) Timeline()->AppendInterval(TweenSecondsToUs(seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (_core) Timeline()->PrependInterval(TweenSecondsToUs(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (_core) Timeline()->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (_core) Timeline()->InsertCallback(TweenSecondsToUs(atSeconds), std::move(callback));
  return *this;
}

}  // namespace engine
