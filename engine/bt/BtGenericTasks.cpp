#include "engine/bt/BtGenericTasks.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/bt/BtBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
template <class T>
bool Compare(const T& a, const T& b, const std::string& op) {
  if (op == "!=") return !(a == b);
  if constexpr (!std::is_same_v<T, bool>) {
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
  }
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
    duration = e ? e->Random().Range(_randomMin.Get(), _randomMax.Get()) : _randomMin.Get();
  }
  _endTime = Time::time() + duration;
  _startFrameTicks = Tree() ? Tree()->TickCount() : 0;
}

BtStatus BtWait::OnUpdate() {
  const bool laterTick = !Tree() || Tree()->TickCount() > _startFrameTicks;
  return laterTick && Time::time() >= _endTime ? BtStatus::Success : BtStatus::Running;
}

void BtHasReceivedEvent::Bind(BtBuilder& b) { b.Field("eventName", _eventName); }

BtStatus BtHasReceivedEvent::OnUpdate() {
  return Tree() && Tree()->HasReceived(_eventName.Get()) ? BtStatus::Success : BtStatus::Failure;
}

template <class T>
void BtCompareShared<T>::Bind(BtBuilder& b) {
  b.Field("variable", _variable);
  b.Field("compareTo", _compareTo);
  b.Field("operation", _operation);
}

template <class T>
BtStatus BtCompareShared<T>::OnUpdate() {
  return Compare(_variable.Get(), _compareTo.Get(), _operation.Get()) ? BtStatus::Success : BtStatus::Failure;
}

template <class T>
void BtSetShared<T>::Bind(BtBuilder& b) {
  b.Field("variable", _variable);
  b.Field("value", _value);
}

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
  _variable.Set(_operation.Get() == "set" ? _value.Get() : _variable.Get() + _value.Get());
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
