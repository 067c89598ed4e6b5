/*
 * Supplies leaf tasks that wait, test events and variables, change variables or write to the log.
 * Bind connects their fields to the tree file, and the updates here read the values when they run,
 * so a bound field follows its variable. BtWait differs: it fixes its end time in OnStart and
 * stays Running until then.
 */
#include "engine/bt/BtGenericTasks.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/bt/BtBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// An operation's text as a code (anything unknown reads as "==").
BtCompareOp ParseCompareOp(const std::string& op) {
  if (op == "!=") return BtCompareOp::NotEqual;
  if (op == "<") return BtCompareOp::Less;
  if (op == "<=") return BtCompareOp::LessOrEqual;
  if (op == ">") return BtCompareOp::Greater;
  if (op == ">=") return BtCompareOp::GreaterOrEqual;
  return BtCompareOp::Equal;
}

template <class T>
bool Compare(const T& a, const T& b, BtCompareOp op) {
  if (op == BtCompareOp::NotEqual) return !(a == b);
  if constexpr (!std::is_same_v<T, bool>) {
    switch (op) {
      case BtCompareOp::Less: return a < b;
      case BtCompareOp::LessOrEqual: return a <= b;
      case BtCompareOp::Greater: return a > b;
      case BtCompareOp::GreaterOrEqual: return a >= b;
      default: break;
    }
  }
  // Reached for Equal, and for bool by the ordering operations too, since their branch is compiled
  // out for that type.
  return a == b;
}
}  // namespace

void BtWait::Bind(BtBuilder& b) {
  b.Field("duration", _duration);
  b.Field("random", _random);
  b.Field("randomMin", _randomMin);
  b.Field("randomMax", _randomMax);
}

void BtWait::OnStart() {
  float duration = _duration.Get();
  if (_random.Get()) {
    Engine* e = Engine::Current();
    // Without a current engine there is no generator to draw from, so the wait takes the minimum.
    duration = e ? e->Random().Range(_randomMin.Get(), _randomMax.Get()) : _randomMin.Get();
  }
  // A start at time 10 with duration 0.5 ends at 10.5, whatever a bound duration becomes later.
  _endTime = Time::time() + duration;
  _startFrameTicks = Tree() ? Tree()->TickCount() : 0;
}

BtStatus BtWait::OnUpdate() {
  // Tick raises the count before it runs the root, so a wait begun in this tick sees an equal
  // count and stays Running, even with duration 0.
  const bool laterTick = !Tree() || Tree()->TickCount() > _startFrameTicks;
  return laterTick && Time::time() >= _endTime ? BtStatus::Success : BtStatus::Running;
}

void BtHasReceivedEvent::Bind(BtBuilder& b) { b.Field("eventName", _eventName); }

BtStatus BtHasReceivedEvent::OnUpdate() {
  return Tree() && Tree()->HasReceived(_eventName.Value()) ? BtStatus::Success : BtStatus::Failure;
}

template <class T>
void BtCompareShared<T>::Bind(BtBuilder& b) {
  b.Field("variable", _variable);
  b.Field("compareTo", _compareTo);
  b.Field("operation", _operation);
  _op = ParseCompareOp(_operation.Value());
}

template <class T>
BtStatus BtCompareShared<T>::OnUpdate() {
  // Only a bound operation can change after Bind, so a literal uses the code parsed there.
  const BtCompareOp op = _operation.IsBound() ? ParseCompareOp(_operation.Value()) : _op;
  return Compare(_variable.Value(), _compareTo.Value(), op) ? BtStatus::Success : BtStatus::Failure;
}

template <class T>
void BtSetShared<T>::Bind(BtBuilder& b) {
  b.Field("variable", _variable);
  b.Field("value", _value);
}

// The template bodies are in this file, so a comparison or setter for another type needs its own
// line here.
template class BtCompareShared<float>;
template class BtCompareShared<int>;
template class BtCompareShared<bool>;
template class BtSetShared<float>;
template class BtSetShared<int>;
template class BtSetShared<bool>;

void BtIntOperation::Bind(BtBuilder& b) {
  b.Field("variable", _variable);
  b.Field("value", _value);
  b.Field("operation", _operation);
}

BtStatus BtIntOperation::OnUpdate() {
  // Any text but "set" adds: variable 5 and value 2 give 7, where "set" gives 2.
  _variable.Set(_operation.Value() == "set" ? _value.Get() : _variable.Get() + _value.Get());
  return BtStatus::Success;
}

void BtGetTime::Bind(BtBuilder& b) { b.Field("storeResult", _storeResult); }

BtStatus BtGetTime::OnUpdate() {
  _storeResult.Set(Time::time());
  return BtStatus::Success;
}

void BtLog::Bind(BtBuilder& b) { b.Field("text", _text); }

BtStatus BtLog::OnUpdate() {
  Debug::Log(_text.Get());
  return BtStatus::Success;
}

}  // namespace engine
