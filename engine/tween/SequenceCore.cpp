/*
 * Keeps tweens and callbacks as items on a microsecond timeline and plays them by moving one
 * cursor. Layout calls fill _items and grow _durationUs until the sequence starts; Startup then
 * sorts the items, after which Render turns a cycle and a local time into a timeline position and
 * MoveCursor takes the children there through GotoPosition. Link checks, release and killing walk
 * through the items, so nested sequences are covered too. A child or callback may kill the
 * sequence while it plays, so playback looks at IsKilled after each one.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

SequenceCore::SequenceCore() { SetEase(Ease::Linear); }

bool SequenceCore::CanEdit(std::string_view what) const {
  if (IsKilled() || HasStarted() || IsNested()) {
    Debug::LogWarning("Sequence: " + std::string(what) +
                      " ignored: a sequence can only be changed before it starts and while it stands alone");
    return false;
  }
  return true;
}

bool SequenceCore::CanNest(const std::shared_ptr<TweenCore>& tween, std::string_view what) {
  const char* problem = nullptr;
  if (!tween)
    problem = "the tween is empty";
  else if (tween.get() == this)
    problem = "a sequence cannot hold itself";
  else if (tween->IsKilled())
    problem = "the tween was already killed";
  else if (tween->IsNested())
    problem = "the tween already belongs to a sequence";
  else if (tween->HasStarted())
    problem = "the tween has already started";
  if (problem) {
    Debug::LogWarning("Sequence: " + std::string(what) + " ignored: " + problem);
    return false;
  }
  // An endless tween reports a span of -1, which would spoil the layout arithmetic, so it is cut
  // to one cycle before Place or Prepend reads its span.
  if (tween->Loops() < 0) {
    Debug::LogWarning("Sequence: an endless tween inside a sequence plays one cycle");
    tween->SetLoops(1, LoopType::Restart);
  }
  return true;
}

// Items are kept in call order until Startup sorts them. The duration is a maximum, so a short
// tween never shrinks it: Append 1 s, Append 2 s, then Join 3 s gives starts of 0, 1 and 1 s, and
// a duration of max(3, 1 + 3) = 4 s.
void SequenceCore::Place(long long atUs, const std::shared_ptr<TweenCore>& tween) {
  tween->MarkNested(shared_from_this());
  if (IsRelative()) tween->SetRelative(true);
  Item item;
  item.startUs = atUs;
  item.order = _nextOrder++;
  item.tween = tween;
  _items.push_back(std::move(item));
  _lastStartUs = atUs;
  _durationUs = std::max(_durationUs, atUs + tween->SpanUs());
}

void SequenceCore::Shift(long long us) {
  for (auto& item : _items) item.startUs += us;
  _durationUs += us;
  // Moves along with the items, so a Join after PrependInterval still lines up with the same
  // tween.
  _lastStartUs += us;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
  if (!CanEdit("Append") || !CanNest(tween, "Append")) return false;
  Place(_durationUs, tween);
  return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
  if (!CanEdit("Join") || !CanNest(tween, "Join")) return false;
  Place(_lastStartUs, tween);
  return true;
}

bool SequenceCore::Insert(long long atUs, const std::shared_ptr<TweenCore>& tween) {
  if (!CanEdit("Insert") || !CanNest(tween, "Insert")) return false;
  Place(std::max(0LL, atUs), tween);
  return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
  if (!CanEdit("Prepend") || !CanNest(tween, "Prepend")) return false;
  // Shifting comes first, as it would otherwise move the new tween as well. Prepending 1 s to a 3
  // s timeline makes it 4 s here, and Place then leaves that length alone.
  Shift(tween->SpanUs());
  Place(0, tween);
  return true;
}

bool SequenceCore::AppendInterval(long long us) {
  if (!CanEdit("AppendInterval")) return false;
  // _lastStartUs stays as it was, so a Join after an interval still goes to the start of the last
  // placed tween.
  _durationUs += std::max(0LL, us);
  return true;
}

bool SequenceCore::PrependInterval(long long us) {
  if (!CanEdit("PrependInterval")) return false;
  Shift(std::max(0LL, us));
  return true;
}

bool SequenceCore::InsertCallback(long long atUs, std::function<void()> callback) {
  if (!CanEdit("InsertCallback")) return false;
  if (!callback) return true;  // nothing to call
  Item item;
  item.startUs = std::max(0LL, atUs);
  item.order = _nextOrder++;
  item.callback = std::make_shared<const std::function<void()>>(std::move(callback));
  // A callback beyond the end lengthens the timeline, or the cursor would never reach it. Join
  // ignores callbacks, because _lastStartUs is not touched.
  _durationUs = std::max(_durationUs, item.startUs);
  _items.push_back(std::move(item));
  return true;
}

void SequenceCore::SetRelative(bool relative) {
  TweenCore::SetRelative(relative);
  // Only true is handed down; turning the option off leaves the tweens already placed as they are.
  if (!relative) return;
  for (auto& item : _items)
    if (item.tween) item.tween->SetRelative(true);
}

TweenLinkState SequenceCore::LinkState() const {
  TweenLinkState state = OwnLinkState();
  for (const auto& item : _items) {
    // The worst state wins: Lost outranks Pending, which outranks Usable. Nothing can outrank
    // Lost, so the walk ends there.
    if (state == TweenLinkState::Lost) break;
    if (!item.tween) continue;
    TweenLinkState child = item.tween->LinkState();
    if (child == TweenLinkState::Lost || (child == TweenLinkState::Pending && state == TweenLinkState::Usable))
      state = child;
  }
  return state;
}

bool SequenceCore::IsLinkedTo(const Object* target) const {
  if (TweenCore::IsLinkedTo(target)) return true;
  for (const auto& item : _items)
    if (item.tween && item.tween->IsLinkedTo(target)) return true;
  return false;
}

void SequenceCore::ReleaseAll() {
  TweenCore::ReleaseAll();
  for (auto& item : _items) {
    item.callback = nullptr;
    if (item.tween) item.tween->ReleaseAll();
  }
}

void SequenceCore::MarkKilledTree() {
  TweenCore::MarkKilledTree();
  for (auto& item : _items) {
    item.callback = nullptr;  // a running one is kept alive by Fire
    if (item.tween) item.tween->MarkKilledTree();
  }
}

void SequenceCore::Startup() {
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    // The insertion order breaks ties, so no two items compare equal and the unstable std::sort
    // still gives one fixed result.
    return a.startUs != b.startUs ? a.startUs < b.startUs : a.order < b.order;
  });
}

void SequenceCore::RewindChildren() {
  // If x goes 0 to 5 and then 5 to 9, the later tween writes 5 first and the earlier one then
  // writes 0, leaving x at 0.
  for (std::size_t i = _items.size(); i-- > 0;)
    if (_items[i].tween) _items[i].tween->Rewind();
}

void SequenceCore::RenderStart() {
  RewindChildren();
  _seqCycle = -1;
  _cursor = -1;
}

void SequenceCore::Rewind() {
  TweenCore::Rewind();
  _seqCycle = -1;
  _cursor = -1;
}

// Puts the cursor at the edge where the new cycle is entered, so that MoveCursor sees the right
// direction. A yoyo turn keeps the cursor where the last cycle ended; a callback exactly there
// equals `from` and so does not fire a second time.
void SequenceCore::EnterCycle(long long cycle) {
  const bool first = _seqCycle < 0;
  const bool backwards = !first && cycle < _seqCycle;
  _seqCycle = cycle;
  if (first) {
    // -1 lies before every item, so a callback at 0 counts as crossed by the first move.
    _cursor = -1;
    return;
  }
  const bool yoyo = GetLoopType() == LoopType::Yoyo;
  if (backwards) {  // entered from the end of `cycle` (a parent playing backwards)
    _cursor = (yoyo && cycle % 2 == 1) ? 0 : _durationUs;
    return;
  }
  if (yoyo) {  // turn round where the previous cycle ended
    _cursor = cycle % 2 == 1 ? _durationUs : 0;
    return;
  }
  RewindChildren();  // Restart (and Incremental): play the timeline again from its start
  _cursor = -1;
}

void SequenceCore::Render(long long cycle, long long localUs) {
  if (cycle != _seqCycle) EnterCycle(cycle);
  long long pos = localUs;
  if (!HasLinearEase() && _durationUs > 0) {
    double f = EaseFactor(static_cast<double>(localUs) / static_cast<double>(_durationUs));
    // An ease may overshoot, but the cursor has to stay on the timeline.
    f = std::clamp(f, 0.0, 1.0);
    pos = std::llround(f * static_cast<double>(_durationUs));
  }
  // In cycle 1 of a linear 4 s yoyo timeline, a local time of 1,000,000 becomes position
  // 3,000,000.
  if (GetLoopType() == LoopType::Yoyo && cycle % 2 == 1) pos = _durationUs - pos;
  MoveCursor(pos);
}

// Forwards, a callback at t fires when the cursor goes from before t to t or past it;
// backwards, when it goes from after t to t or before it. Items play in time order
// (insertion order at one position) forwards, and in the reverse order backwards.
void SequenceCore::MoveCursor(long long to) {
  const long long from = _cursor;
  if (from == to) return;
  _cursor = to;
  if (to > from) {
    for (std::size_t i = 0; i < _items.size(); ++i) {
      Item& item = _items[i];
      // Relies on the sort done in Startup. Layout calls are refused once started, so _items
      // cannot change while callbacks run inside this loop.
      if (item.startUs > to) break;
      if (!item.tween) {
        if (item.startUs > from) {
          Fire(item.callback, "callback");
          if (IsKilled()) return;
        }
        continue;
      }
      TweenCore& child = *item.tween;
      // Capped at the span, so a finished tween keeps one target and is not played again: a 1 s
      // tween placed at 2 s gets 500,000 with the cursor at 2.5 s, and 1,000,000 from 3 s on.
      const long long target = std::min(to - item.startUs, child.SpanUs());
      if (!child.HasStarted() || child._position != target) {
        child.GotoPosition(target);
        if (IsKilled()) return;
      }
    }
    return;
  }
  for (std::size_t i = _items.size(); i-- > 0;) {
    Item& item = _items[i];
    if (!item.tween) {
      if (item.startUs >= to && item.startUs < from) {
        Fire(item.callback, "callback");
        if (IsKilled()) return;
      }
      continue;
    }
    TweenCore& child = *item.tween;
    // Playing backwards never starts a tween, since that would take its start values at the wrong
    // moment.
    if (!child.HasStarted()) continue;
    // A cursor before the tween's start gives 0, which shows its start: moving back to 0.5 s with
    // a tween placed at 1 s clamps -500,000 to 0.
    const long long target = std::clamp(to - item.startUs, 0LL, child.SpanUs());
    if (child._position > target) {
      child.GotoPosition(target);
      if (IsKilled()) return;
    }
  }
}

}  // namespace engine
