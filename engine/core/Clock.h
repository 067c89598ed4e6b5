#pragma once
// Where the frame reads its time from. The desktop game uses the real clock; tests use a
// manual clock and step frames explicitly, so every run is repeatable.

#include <chrono>

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  // Seconds since an arbitrary fixed start; never goes backwards.
  virtual double Now() const = 0;
};

class RealClock : public IClock {
 public:
  RealClock() : _start(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start;
};

class ManualClock : public IClock {
 public:
  double Now() const override { return _now; }
  void Advance(double seconds) {
    if (seconds > 0) _now += seconds;
  }

 private:
  double _now = 0;
};

}  // namespace engine
