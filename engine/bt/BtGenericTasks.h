#pragma once
// The tasks every tree may use, whatever program runs it:
// - Wait: Running until "duration" seconds of game time passed since it started (between
//   "randomMin" and "randomMax", drawn from the engine's seeded source, when "random" is
//   true); then Success. 0 succeeds at the next tick.
// - HasReceivedEvent("eventName"): Success when that event was sent to the tree before this
//   tick (events are queued, never handled inside SendEvent), else Failure.
// - CompareSharedFloat / CompareSharedInt / CompareSharedBool: "variable" against "compareTo"
//   with "operation" ("==" default, "!=", "<", "<=", ">", ">=" for numbers): Success or Failure.
// - IntOperation: "variable" = "variable" + "value" ("operation" "add", the default) or
//   = "value" ("set"); SetSharedFloat / SetSharedBool: "variable" = "value". Success.
// - GetTime: "storeResult" = game time. Success.
// - Log: logs "text". Success.

#include "engine/bt/BtTask.h"

namespace engine {

class BtWait : public BtTask {
 public:
  void Bind(BtBuilder& b) override;
  void OnStart() override;
  BtStatus OnUpdate() override;
  void OnReset() override { _duration.Reset(); }

 private:
  BtField<float> _duration{0.0f};
  BtField<bool> _random{false};
  BtField<float> _randomMin{0.0f};
  BtField<float> _randomMax{0.0f};
  float _endTime = 0;
  int _startFrameTicks = 0;
};

class BtHasReceivedEvent : public BtTask {
 public:
  void Bind(BtBuilder& b) override;
  BtStatus OnUpdate() override;

 private:
  BtField<std::string> _eventName;
};

enum class BtCompareOp : std::uint8_t { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

template <class T>
class BtCompareShared : public BtTask {
 public:
  void Bind(BtBuilder& b) override;
  BtStatus OnUpdate() override;

 private:
  BtField<T> _variable;
  BtField<T> _compareTo;
  BtField<std::string> _operation{std::string("==")};
  BtCompareOp _op = BtCompareOp::Equal;  // the literal "operation", read once
};

class BtIntOperation : public BtTask {
 public:
  void Bind(BtBuilder& b) override;
  BtStatus OnUpdate() override;

 private:
  BtField<int> _variable;
  BtField<int> _value;
  BtField<std::string> _operation{std::string("add")};
};

template <class T>
class BtSetShared : public BtTask {
 public:
  void Bind(BtBuilder& b) override;
  BtStatus OnUpdate() override {
    _variable.Set(_value.Get());
    return BtStatus::Success;
  }

 private:
  BtField<T> _variable;
  BtField<T> _value;
};

class BtGetTime : public BtTask {
 public:
  void Bind(BtBuilder& b) override;
  BtStatus OnUpdate() override;

 private:
  BtField<float> _storeResult;
};

class BtLog : public BtTask {
 public:
  void Bind(BtBuilder& b) override;
  BtStatus OnUpdate() override;

 private:
  BtField<std::string> _text;
};

}  // namespace engine
