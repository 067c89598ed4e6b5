/*
 * Answers clock readings from the current engine's TimeState, narrowing most of them to float.
 * Reads go through T, which falls back to default values when no engine is current; setters go
 * through W and then do nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
const TimeState& T() {
  static const TimeState none;
  Engine* e = Engine::Current();
  return e ? e->TimeData() : none;
}
TimeState* W() {
  Engine* e = Engine::Current();
  return e ? &e->TimeData() : nullptr;
}
}  // namespace

float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::deltaTime() { return static_cast<float>(T().inFixedStep ? T().fixedDeltaTime : T().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return static_cast<float>(T().timeScale); }
void Time::setTimeScale(float s) {
  // Negative values and NaN both fail s > 0 and are stored as 0, which stops scaled time.
  if (auto* w = W()) w->timeScale = (s > 0 && s == s) ? s : 0;
}
void Time::setFixedDeltaTime(float s) {
  // Unlike the time scale, a zero, negative or NaN step is ignored and the old length stays.
  if (auto* w = W(); w && s > 0) w->fixedDeltaTime = s;
}
long long Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::setTargetFrameRate(int fps) {
  if (auto* w = W()) w->targetFrameRate = fps;
}
bool Time::inFixedTimeStep() { return T().inFixedStep; }
// Picks the same clock as time() but keeps the precision: near 100000 s, neighbouring floats are
// about 0.008 s apart.
double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::realtimeAsDouble() { return T().realtimeSinceStartup; }

}  // namespace engine
