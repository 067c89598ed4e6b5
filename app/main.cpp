// sidebrawl: the desktop game and the headless runner.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {

// Headless runs advance a manual clock by one target frame per frame, so a run is
// repeatable and not bound to the wall clock.
class SteppedClock : public engine::IClock {
 public:
  double Now() const override { return _now; }
  void Step(double dt) { _now += dt; }

 private:
  double _now = 0;
};

int RunHeadless(const app::CommandLine& cl) {
  auto clockOwner = std::make_unique<SteppedClock>();
  SteppedClock* clock = clockOwner.get();
  engine::Engine engine(std::move(clockOwner));
  engine.GetLog().AddSink(std::make_shared<engine::StdStreamSink>());
  engine::Debug::Log(std::string("sidebrawl build ") + engine::BuildId());
  engine.Scenes().Register("Empty", 0, nullptr);
  engine.Scenes().LoadSceneNow("Empty");
  const long long frames = cl.frames >= 0 ? cl.frames : 600;
  const double dt = 1.0 / engine.TimeData().targetFrameRate;
  long long ran = 0;
  for (; ran < frames && !engine.QuitRequested(); ++ran) {
    clock->Step(dt);
    engine.Frame();
  }
  engine::Debug::Log("headless: ran " + std::to_string(ran) + " frames");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::CommandLine cl = app::CommandLine::Parse(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "sidebrawl: %s\n%s", cl.error.c_str(), app::CommandLine::Usage());
    return 2;
  }
  if (cl.help) {
    std::fputs(app::CommandLine::Usage(), stdout);
    return 0;
  }
  return RunHeadless(cl);
}
