#pragma once
// The frame-rate monitor: average, lowest and highest frames per second over the last
// frames.
//
// FramePumpFpsMonitor is fed each frame's unscaled delta (as an engine module it feeds
// itself after the frame's Update) and keeps a window of the last 60 frames: the average is
// frames / seconds of the window, the lowest and highest are those of the single frames. A
// delta that is zero, negative, NaN or infinite is skipped; an empty window reads 0 for all
// three. FixedFpsMonitor always reads the values it was given (tests).

#include <cstddef>
#include <deque>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

struct FpsReading {
  float average = 0;
  float min = 0;
  float max = 0;
};

class IFpsMonitor {
 public:
  virtual ~IFpsMonitor() = default;
  virtual FpsReading Read() const = 0;
};

class FixedFpsMonitor : public IFpsMonitor {
 public:
  FixedFpsMonitor(float average, float min, float max) : _reading{average, min, max} {}
  FpsReading Read() const override { return _reading; }
  void Set(FpsReading reading) { _reading = reading; }

 private:
  FpsReading _reading;
};

class FramePumpFpsMonitor : public EngineModule, public IFpsMonitor {
 public:
  static constexpr std::size_t WindowFrames = 60;

  // Without an engine it is fed only by AddFrame.
  explicit FramePumpFpsMonitor(Engine* engine = nullptr) : _engine(engine) {}

  // The engine's monitor, added when it has none.
  static FramePumpFpsMonitor& Install(Engine& engine);

  void AddFrame(double unscaledDelta);
  FpsReading Read() const override;
  std::size_t Frames() const { return _deltas.size(); }

  void OnAfterUpdate() override;

 private:
  Engine* _engine;
  std::deque<double> _deltas;
  double _sum = 0;
};

}  // namespace engine
