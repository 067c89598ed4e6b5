/*
 * Keeps a sliding window of frame times with a running sum, so the average needs no loop, while
 * the shortest and longest frames are searched for on each read.
 */
#include "engine/platform/FpsMonitor.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

FramePumpFpsMonitor& FramePumpFpsMonitor::Install(Engine& engine) {
  if (auto* existing = engine.GetModule<FramePumpFpsMonitor>()) return *existing;
  return *engine.AddModule(std::make_unique<FramePumpFpsMonitor>(&engine));
}

void FramePumpFpsMonitor::AddFrame(double unscaledDelta) {
  // Negating the comparison also rejects NaN, since any comparison with NaN is false.
  if (!(unscaledDelta > 0) || !std::isfinite(unscaledDelta)) return;
  _deltas.push_back(unscaledDelta);
  _sum += unscaledDelta;
  if (_deltas.size() > WindowFrames) {
    // The oldest delta leaves the sum and the deque together; otherwise the average would drift
    // from the window.
    _sum -= _deltas.front();
    _deltas.pop_front();
  }
}

FpsReading FramePumpFpsMonitor::Read() const {
  if (_deltas.empty()) return {};
  const auto [shortest, longest] = std::minmax_element(_deltas.begin(), _deltas.end());
  FpsReading r;
  r.average = static_cast<float>(static_cast<double>(_deltas.size()) / _sum);
  // The longest frame gives the lowest rate: deltas of 0.01 and 0.04 read as min 25, max 100 and
  // average 2 / 0.05 = 40.
  r.min = static_cast<float>(1.0 / *longest);
  r.max = static_cast<float>(1.0 / *shortest);
  return r;
}

void FramePumpFpsMonitor::OnAfterUpdate() {
  if (_engine) AddFrame(_engine->TimeData().unscaledDeltaTime);
}

}  // namespace engine
