#pragma once
// A tween of one value of type T (float, Vector3, Color) through a getter and a setter.
// Every transform and fade tween is one of these; see Tween.h for the rules.
// T needs T + T, T - T and T * float.

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
class Tweener final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  // Adjusts the captured start and end before the change is taken (rotations take the
  // shorter way round).
  using Prepare = std::function<void(const T& start, T& end)>;

  Tweener(Getter getter, Setter setter, T endValue, long long durationUs)
      : _getter(std::move(getter)), _setter(std::move(setter)), _endValue(endValue), _durationUs(durationUs) {}

  void SetPrepare(Prepare prepare) { _prepare = std::move(prepare); }
  long long CycleUs() const override { return _durationUs; }
  void ReleaseAll() override {
    TweenCore::ReleaseAll();
    _getter = nullptr;
    _setter = nullptr;
    _prepare = nullptr;
  }

 protected:
  void Startup() override {
    if (OwnLinksLost() || !_getter) return;
    _start = _getter();
    _end = IsRelative() ? _start + _endValue : _endValue;
    if (_prepare && !IsRelative()) _prepare(_start, _end);
    _change = _end - _start;
  }

  void Render(long long cycle, long long localUs) override {
    const double f = _durationUs <= 0 ? 1.0 : static_cast<double>(localUs) / static_cast<double>(_durationUs);
    switch (GetLoopType()) {
      case LoopType::Restart:
        Apply(EaseFactor(f), 0);
        break;
      case LoopType::Yoyo:
        Apply(EaseFactor(cycle % 2 == 1 ? 1.0 - f : f), 0);
        break;
      case LoopType::Incremental:
        Apply(EaseFactor(f), cycle);
        break;
    }
  }

  void RenderStart() override { Apply(0.0f, 0); }

 private:
  // Writes start + change * (factor + offset); the exact start or end value at 0 and 1.
  void Apply(float factor, long long offset) {
    if (OwnLinksLost() || !_setter) return;  // never touch a destroyed target
    if (offset == 0 && factor == 0.0f) {
      _setter(_start);
    } else if (offset == 0 && factor == 1.0f) {
      _setter(_end);
    } else {
      _setter(_start + _change * (factor + static_cast<float>(offset)));
    }
  }

  Getter _getter;
  Setter _setter;
  Prepare _prepare;
  T _endValue;
  long long _durationUs;
  T _start{};
  T _end{};
  T _change{};
};

}  // namespace engine
