/*
 * Implements the nodes that decide which children run and merge their results into one status.
 * Progress through the children is kept between ticks in _current or _done, which OnStart resets,
 * so OnUpdate can carry on where it left off. OnEnd then halts the children that may still be
 * running.
 */
#include "engine/bt/BtComposites.h"

#include "engine/bt/BtBuilder.h"

namespace engine {

namespace {
void HaltAll(std::span<BtTask*> children) {
  for (BtTask* c : children) c->Halt();
}
// A sequence or a selector runs one child at a time: the one at `current` is the only one
// that can be Running when it ends or is halted.
void HaltCurrent(std::span<BtTask*> children, size_t current) {
  // A current equal to the child count means every child has been passed, and then there is
  // nothing to halt.
  if (current < children.size()) children[current]->Halt();
}
}  // namespace

BtStatus BtSequence::OnUpdate() {
  while (_current < _children.size()) {
    const BtStatus s = _children[_current]->Execute();
    if (s == BtStatus::Running) return s;
    if (s == BtStatus::Failure) return s;
    ++_current;
  }
  return BtStatus::Success;
}

void BtSequence::OnEnd() { HaltCurrent(_children, _current); }

void BtSelector::Bind(BtBuilder& b) {
  b.Field("abort", _abort);
  // A literal is compared once here; a bound value may change between ticks, so OnUpdate compares
  // it afresh.
  _lowerPriority = _abort.Value() == "lowerPriority";
}

BtStatus BtSelector::OnUpdate() {
  if (_abort.IsBound() ? _abort.Value() == "lowerPriority" : _lowerPriority) {
    for (size_t i = 0; i < _current && i < _children.size(); ++i) {
      const BtStatus s = _children[i]->Execute();
      if (s == BtStatus::Failure) continue;
      // With child 2 running, child 0 failing and child 1 answering Running, child 2 is halted and
      // _current drops to 1, so later ticks and OnEnd deal with child 1.
      _children[_current]->Halt();
      _current = i;
      return s;
    }
  }
  while (_current < _children.size()) {
    const BtStatus s = _children[_current]->Execute();
    if (s != BtStatus::Failure) return s;
    ++_current;
  }
  return BtStatus::Failure;
}

void BtSelector::OnEnd() { HaltCurrent(_children, _current); }

BtStatus BtParallel::OnUpdate() {
  bool allDone = true;
  for (size_t i = 0; i < _children.size(); ++i) {
    // A child that already succeeded in this run is not run again.
    if (_done[i]) continue;
    const BtStatus s = _children[i]->Execute();
    if (s == BtStatus::Failure) return s;
    if (s == BtStatus::Running)
      allDone = false;
    else
      _done[i] = true;
  }
  return allDone ? BtStatus::Success : BtStatus::Running;
}

void BtParallel::OnEnd() { HaltAll(_children); }

BtStatus BtInverter::OnUpdate() {
  if (_children.empty()) return BtStatus::Failure;
  const BtStatus s = _children[0]->Execute();
  if (s == BtStatus::Success) return BtStatus::Failure;
  if (s == BtStatus::Failure) return BtStatus::Success;
  return s;
}

void BtInverter::OnEnd() { HaltAll(_children); }

BtStatus BtReturnSuccess::OnUpdate() {
  if (_children.empty()) return BtStatus::Failure;
  const BtStatus s = _children[0]->Execute();
  return s == BtStatus::Running ? s : BtStatus::Success;
}

void BtReturnSuccess::OnEnd() { HaltAll(_children); }

void BtRepeater::Bind(BtBuilder& b) {
  b.Field("count", _count);
  b.Field("untilFailure", _untilFailure);
}

BtStatus BtRepeater::OnUpdate() {
  if (_children.empty()) return BtStatus::Failure;
  const BtStatus s = _children[0]->Execute();
  if (s == BtStatus::Running) return s;
  if (s == BtStatus::Failure && _untilFailure.Get()) return BtStatus::Failure;
  ++_done;
  const int count = _count.Get();
  // With count 3 the third end of the child gives Success; a negative count never does. A failed
  // run counts too unless untilFailure is set.
  if (count >= 0 && _done >= count) return BtStatus::Success;
  // Returning instead of looping limits the child to one run per update, so a child that ends at
  // once cannot hold up the frame.
  return BtStatus::Running;
}

void BtRepeater::OnEnd() { HaltAll(_children); }

}  // namespace engine
