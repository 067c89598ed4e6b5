#pragma once
// Game clocks of the current engine.
//
// - time(): scaled game time since start-up; inside a fixed step, the time of that step.
// - deltaTime(): scaled frame time; inside a fixed step, the fixed step length.
// - unscaledDeltaTime(), unscaledTime(): the same without the time scale.
// - realtimeSinceStartup(): real seconds since start-up, never scaled.
// - timeScale(): one global value; 0 holds every scaled wait and the physics.
// - fixedDeltaTime(): physics step length, 0.02 s by default.
// - frameCount(): frames since start-up (the first frame is 1).
// A frame's unscaled delta is capped at 1/3 s, so a stall never causes a burst of steps.

namespace engine {

struct TimeState {
  double time = 0;                 // scaled, at the start of the current frame's update
  double deltaTime = 0;            // scaled frame delta
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;            // scaled time of the last fixed step
  double fixedDeltaTime = 0.02;
  double timeScale = 1;
  long long frameCount = 0;
  long long fixedStepCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = 60;
  double maximumDeltaTime = 1.0 / 3.0;
};

struct Time {
  static float time();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void setTimeScale(float scale);  // negative values read as 0
  static void setFixedDeltaTime(float seconds);
  static long long frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static bool inFixedTimeStep();
  // Double-precision readings for code that accumulates long runs.
  static double timeAsDouble();
  static double realtimeAsDouble();
};

}  // namespace engine
