#pragma once
// The phone's vibrator. The desktop has none: HasVibrator() is false and every request is
// only recorded (in order, process-wide), so tests and headless runs can see what the game
// asked for (the newest 1024 at most). Requests with a length or pattern entry below 0 are
// logged and ignored.

#include <vector>

namespace engine {

struct VibrationRequest {
  enum class Kind { Vibrate, Pattern, Cancel };
  Kind kind = Kind::Vibrate;
  int durationMs = 0;        // Vibrate
  std::vector<int> pattern;  // Pattern: off, on, off, on, ... in milliseconds
  int repeat = -1;           // Pattern: index to repeat from, -1 for once
};

struct Vibration {
  // The length of Vibrate() without an argument.
  static constexpr int kDefaultDurationMs = 400;

  static bool HasVibrator() { return false; }
  static void Vibrate() { Vibrate(kDefaultDurationMs); }
  static void Vibrate(int durationMs);
  static void Vibrate(const std::vector<int>& pattern, int repeat);
  static void Cancel();

  static const std::vector<VibrationRequest>& Requests();
  static void ClearRequests();
};

}  // namespace engine
