#pragma once
// The tree's control nodes. Their contracts (pinned by the node-family table test):
// - Sequence: children in order; the first Failure ends it with Failure, a Running child
//   makes it Running (the next tick resumes at that child), all Success → Success.
// - Selector: children in order; the first Success ends it with Success, a Running child
//   makes it Running (resumed next tick), all Failure → Failure. With "abort":
//   "lowerPriority", every tick first re-runs the children before the running one; one that
//   does not fail halts the running child and takes its place in the same tick.
// - Parallel: every child each tick; any Failure → Failure (the others are halted); all
//   Success → Success; otherwise Running.
// - Inverter (one child): Success ↔ Failure, Running stays.
// - ReturnSuccess (one child): Failure becomes Success.
// - Repeater (one child): runs the child again each tick after it ends; "count" times (-1 for
//   ever, the default), or until it fails when "untilFailure" is true. Ends Success after the
//   count, or with the failure; Running otherwise.
// An empty composite succeeds; a decorator without its child fails.

#include "engine/bt/BtTask.h"

namespace engine {

class BtSequence : public BtTask {
 public:
  int ChildCount() const override { return -1; }
  void OnStart() override { _current = 0; }
  BtStatus OnUpdate() override;
  void OnEnd() override;

 private:
  size_t _current = 0;
};

class BtSelector : public BtTask {
 public:
  int ChildCount() const override { return -1; }
  void Bind(BtBuilder& b) override;
  void OnStart() override { _current = 0; }
  BtStatus OnUpdate() override;
  void OnEnd() override;

 private:
  BtField<std::string> _abort;
  bool _lowerPriority = false;  // the literal "abort", read once
  size_t _current = 0;
};

class BtParallel : public BtTask {
 public:
  int ChildCount() const override { return -1; }
  void OnStart() override { _done.assign(_children.size(), false); }
  BtStatus OnUpdate() override;
  void OnEnd() override;

 private:
  std::vector<bool> _done;
};

class BtInverter : public BtTask {
 public:
  int ChildCount() const override { return 1; }
  BtStatus OnUpdate() override;
  void OnEnd() override;
};

class BtReturnSuccess : public BtTask {
 public:
  int ChildCount() const override { return 1; }
  BtStatus OnUpdate() override;
  void OnEnd() override;
};

class BtRepeater : public BtTask {
 public:
  int ChildCount() const override { return 1; }
  void Bind(BtBuilder& b) override;
  void OnStart() override { _done = 0; }
  BtStatus OnUpdate() override;
  void OnEnd() override;

 private:
  BtField<int> _count{-1};
  BtField<bool> _untilFailure{false};
  int _done = 0;
};

}  // namespace engine
