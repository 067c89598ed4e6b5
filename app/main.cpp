// sidebrawl: the desktop game and the headless runner.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/CountingSink.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/draw/WorldDrawSource.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/platform/RecordingAnalyticsSink.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/reactive/ReactiveModule.h"
#include "engine/render/SdlAudioBackend.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteStyles.h"
#include "engine/ui/UiDrawSource.h"
#include "game/core/ContentFiles.h"
#include "game/levels/BattleDrawSource.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/RequiredContent.h"
#include "game/shell/RunRecorder.h"
#include "game/shell/RunSummary.h"
#include "game/shell/Scenes.h"
#include "game/shell/ScriptedPlayer.h"
#include "game/skills/progression/SkillsService.h"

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

// Headless runs write every log line but the traces to standard output, so the game flow
// log and the warnings and errors between its lines read in order.
class StdoutSink : public engine::ILogSink {
 public:
  bool Wants(engine::LogType, bool trace) const override { return !trace; }
  void Write(const engine::LogMessage& m) override {
    if (m.type == engine::LogType::Info)
      std::printf("%s\n", m.text.c_str());
    else
      std::printf("[%s] %s\n", engine::LogTypeName(m.type), m.text.c_str());
    std::fflush(stdout);
  }
};

// A scripted run that never reaches its levels stops here: 5 minutes of game at 60 fps for
// the start and 5 more per level (a stuck fight ends sooner, through the player's own guard).
constexpr long long kAutoplayFramesPerLevel = 60LL * 60 * 5;
long long AutoplayFrameLimit(long long levels) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  if (levels >= kMax / kAutoplayFramesPerLevel - 1) return kMax;
  return kAutoplayFramesPerLevel * (levels + 1);
}

// SIGINT and SIGTERM end the run at the next frame as a finished run ends: saved data
// flushed, the summary line and file written. Only the signal's number is kept here.
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void OnStopSignal(int signal) { gStopSignal = signal; }

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// The content root, or "" after one message on standard error saying what is missing: no
// folder (naming every folder tried) or files the game needs (naming each).
std::string FindContent(const app::CommandLine& cl) {
  const engine::ContentRootChoice content = engine::ResolveContentRoot(cl.contentDir);
  if (!content.error.empty()) {
    std::fprintf(stderr, "sidebrawl: %s\n", content.error.c_str());
    return {};
  }
  const std::vector<std::string> missing = engine::MissingContentFiles(content.folder, game::RequiredContentFiles());
  if (!missing.empty()) {
    std::string list;
    for (const std::string& file : missing) list += (list.empty() ? "" : ", ") + file;
    std::fprintf(stderr, "sidebrawl: the content folder %s (from %s) is missing %s the game needs: %s\n",
                 content.folder.c_str(), content.source.c_str(),
                 missing.size() == 1 ? "a file" : (std::to_string(missing.size()) + " files").c_str(), list.c_str());
    return {};
  }
  return content.folder;
}

// Warnings and errors on standard error, nothing else: the one-off commands print only
// their result and what went wrong.
class ProblemsSink : public engine::ILogSink {
 public:
  bool Wants(engine::LogType type, bool) const override { return type != engine::LogType::Info; }
  void Write(const engine::LogMessage& m) override {
    if (m.type != engine::LogType::Info) std::fprintf(stderr, "[%s] %s\n", engine::LogTypeName(m.type), m.text.c_str());
  }
};

// --skill-levels: the game starts over the data dir as for a run, the levels go into its
// skill store through the skill service, the saved data is written, and the program ends
// without playing. 0 when written; 1 when the saved data or the content cannot be used; 2
// when a level does not fit the skill tree (then nothing is written). The purchases it makes
// are not sent as analytics.
int SaveSkillLevels(const app::CommandLine& cl) {
  const std::string contentRoot = FindContent(cl);
  if (contentRoot.empty()) return 1;
  engine::Engine engine(std::make_unique<SteppedClock>());
  engine.GetLog().AddSink(std::make_shared<ProblemsSink>());
  engine.SetContentRoot(contentRoot);
  const std::string dataDir = engine::ResolveDataDirectory(cl.dataDir);
  engine::PrefsModule& prefs = engine::PrefsModule::OpenDirectory(engine, dataDir);
  if (!prefs.OnDisk() || !prefs.Encrypted().Persistent()) {
    std::fprintf(stderr, "sidebrawl: the saved data in %s cannot be written (see above); no skill level was saved\n",
                 dataDir.c_str());
    return 1;
  }
  engine::ReactiveModule::Install(engine);
  engine::RecordingAnalyticsSink analytics;
  game::GameContextSettings settings;
  settings.dataDirectory = dataDir;
  settings.loadSounds = false;
  settings.keyBindings.clear();
  settings.analyticsSink = &analytics;
  auto context = std::make_unique<game::GameContext>(engine, settings);
  game::RegisterScenes(engine, *context);
  context->Start();
  auto* skills = context->ProjectContainer().Resolve<game::SkillsService>();
  if (!skills) {
    std::fprintf(stderr, "sidebrawl: the game's skills did not start; no skill level was saved\n");
    return 1;
  }
  std::string written, error;
  if (!cl.skillLevels.Apply(*skills, written, error)) {
    std::fprintf(stderr, "sidebrawl: --skill-levels: %s; no skill level was saved\n", error.c_str());
    return 2;
  }
  context.reset();  // its last watched values reach the store
  if (!prefs.Store().Flush()) {
    std::fprintf(stderr, "sidebrawl: the saved data in %s could not be written; the skill levels are not saved\n",
                 dataDir.c_str());
    return 1;
  }
  std::printf("skill levels saved in %s: %s\n", dataDir.c_str(), written.c_str());
  return 0;
}

int Run(const app::CommandLine& cl) {
  const std::string contentRoot = FindContent(cl);
  if (contentRoot.empty()) return 1;

  InstallStopSignals();
  bool headless = cl.headless || !HasDisplay();
  std::unique_ptr<engine::SdlRenderer> window;
  if (!headless) {
    window = engine::SdlRenderer::CreateWindow("sidebrawl", 1280, 720);
    if (!window) headless = true;
  }

  SteppedClock* stepped = nullptr;
  std::unique_ptr<engine::IClock> clock;
  if (headless) {
    auto c = std::make_unique<SteppedClock>();
    stepped = c.get();
    clock = std::move(c);
  } else {
    clock = std::make_unique<engine::RealClock>();
  }
  const auto wallStart = std::chrono::steady_clock::now();
  engine::Engine engine(std::move(clock));
  // Counted from the first line on, so the summary's log counts cover the whole run.
  auto logCounts = std::make_shared<engine::CountingSink>();
  engine.GetLog().AddSink(logCounts);
  if (headless)
    engine.GetLog().AddSink(std::make_shared<StdoutSink>());
  else
    engine.GetLog().AddSink(std::make_shared<engine::StdStreamSink>());
  engine::Debug::Log(std::string("sidebrawl build ") + engine::BuildId() + (headless ? " (headless)" : ""));
  engine.SetContentRoot(contentRoot);
  engine::Debug::Log("content: " + contentRoot);
  const std::uint64_t seed = cl.seeded ? cl.seed : (std::uint64_t(std::random_device{}()) << 32) | std::random_device{}();
  engine.Random().Seed(seed);
  engine::Debug::Log("random seed " + std::to_string(seed));

  const std::string dataDir = engine::ResolveDataDirectory(cl.dataDir);
  engine::PrefsModule::OpenDirectory(engine, dataDir);
  engine::ReactiveModule::Install(engine);

  // Sound: the device in a window, the recording backend headless.
  engine::AudioModule& audio = engine::AudioModule::Of(engine);
  if (!headless) audio.SetBackend(engine::SdlAudioBackend::OpenOrSilent());
  audio.Clips().LoadFile(engine::ContentPath(engine, game::ContentFiles::Clips));

  // Input first in the frame: the window's events feed the UI's pointers and keys, then
  // the event system dispatches them.
  engine::SdlRenderer* renderer = nullptr;
  if (window) {
    renderer = engine.AddModule(std::move(window));
  } else if (!cl.screenshot.empty()) {
    if (auto off = engine::SdlRenderer::CreateOffscreen(960, 540)) renderer = engine.AddModule(std::move(off));
  }
  engine::EventSystem& events = engine::EventSystem::Install(engine);
  engine::TweenManager::Of(engine);
  engine::SpriteStyles sprites;
  sprites.LoadFile(engine::ContentPath(engine, game::ContentFiles::Sprites));
  engine::UiDrawSource uiDraw(&sprites);
  // The fight under the UI: the arena and the units, then anything else that carries a Visual.
  game::BattleDrawSource battleDraw;
  engine::WorldDrawSource worldDraw;
  if (renderer) {
    engine::Screen::SetSize(renderer->Width(), renderer->Height());
    renderer->AddSource(&battleDraw);
    renderer->AddSource(&worldDraw);
    renderer->AddSource(&uiDraw);
    renderer->onEvent = [&engine, &events, renderer](const engine::PlatformEvent& e) {
      using K = engine::PlatformEvent::Kind;
      const engine::Vector2 p(e.x, static_cast<float>(renderer->Height()) - e.y);  // UI y grows upward
      const int id = e.pointerId == 0 ? engine::InputState::kMouse : e.pointerId;
      switch (e.kind) {
        case K::Quit: engine.Quit(); break;
        case K::PointerDown: events.input().PointerDown(id, p); break;
        case K::PointerMove: events.input().PointerMove(id, p); break;
        case K::PointerUp: events.input().PointerUp(id, p); break;
        case K::KeyDown: events.input().KeyDown(e.key); break;
        case K::KeyUp: events.input().KeyUp(e.key); break;
        case K::Resized: engine::Screen::SetSize(e.width, e.height); break;
      }
    };
  }

  // The game: its scenes, its services, and the flow, which starts in Start.
  game::GameContextSettings settings;
  settings.dataDirectory = dataDir;
  settings.isKeyName = &engine::SdlRenderer::IsKeyName;  // keys named as the window names them
  settings.BuildLoadRemoteData = true;  // remote-config.json in the data directory, or SIDEBRAWL_REMOTE_CONFIG
  game::GameContext context(engine, settings);
  game::RegisterScenes(engine, context);
  context.Start();

  game::GameStateMachine* flow = context.Container() ? context.Container()->Resolve<game::GameStateMachine>() : nullptr;
  game::RunRecorder* recorder = nullptr;
  game::ScriptedPlayer* player = nullptr;
  if (flow) {
    engine::GameObject* runObject = engine.CreateGameObject("Run");
    recorder = runObject->AddComponent<game::RunRecorder>();
    recorder->Init(*flow);
    if (cl.autoplay) {
      player = runObject->AddComponent<game::ScriptedPlayer>();
      player->Init(*flow, *recorder, static_cast<int>(std::min<long long>(cl.levels, std::numeric_limits<int>::max())));
    }
  } else if (cl.autoplay) {
    engine::Debug::LogError("autoplay: the game flow did not start");
  }

  long long frames = cl.frames >= 0 ? cl.frames : (headless ? 600 : -1);
  if (cl.autoplay && cl.frames < 0) frames = AutoplayFrameLimit(cl.levels);
  const double dt = 1.0 / engine.TimeData().targetFrameRate;
  long long ran = 0;
  std::string stopReason;
  auto next = std::chrono::steady_clock::now();
  try {
    while ((frames < 0 || ran < frames) && !engine.QuitRequested() && !gStopSignal && (!cl.autoplay || player)) {
      if (stepped) stepped->Step(dt);
      engine.Frame();
      ++ran;
      if (!stepped) {
        next += std::chrono::microseconds(static_cast<long long>(dt * 1e6));
        std::this_thread::sleep_until(next);
      }
    }
  } catch (const std::exception& e) {
    stopReason = std::string("fault: ") + e.what();
    engine::Debug::LogError("the run stopped on a fault: " + std::string(e.what()));
  }
  int rc = 0;
  if (gStopSignal) {
    stopReason = gStopSignal == SIGINT ? "interrupted by SIGINT" : "interrupted by SIGTERM";
    engine::Debug::LogWarning("sidebrawl: " + stopReason + "; ending the run");
    rc = 128 + gStopSignal;
  } else if (!stopReason.empty() || (cl.autoplay && !player)) {
    if (stopReason.empty()) stopReason = "the game flow did not start";
    rc = 1;
  }
  if (!cl.screenshot.empty()) {
    if (renderer && renderer->SaveScreenshot(cl.screenshot)) {
      engine::Debug::Log("screenshot: " + cl.screenshot);
    } else {
      engine::Debug::LogError("screenshot: could not write " + cl.screenshot);
      rc = 1;
    }
  }
  engine::Debug::Log("ran " + std::to_string(ran) + " frames");
  if (player) {
    engine::Debug::Log(player->Summary());
    if (stopReason.empty() && !player->StopReason().empty()) stopReason = player->StopReason();
    if (!player->Finished() && stopReason.empty()) stopReason = "frame limit of " + std::to_string(frames) + " frames";
    if (!player->Finished() && !gStopSignal) {
      engine::Debug::LogError("autoplay: stopped after " + std::to_string(ran) + " frames with " +
                              std::to_string(recorder->Levels()) + " of " + std::to_string(cl.levels) +
                              " levels played (" + stopReason + ")");
      if (rc == 0) rc = 1;
    }
  }
  if (!cl.summary.empty()) {
    game::RunSummary summary = recorder ? recorder->Summary() : game::RunSummary{};
    summary.seed = seed;
    summary.frames = ran;
    summary.gameSeconds = engine.TimeData().time;
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary.stopReason = stopReason;
    summary.logErrors = logCounts->Count(engine::LogType::Error);
    summary.logWarnings = logCounts->Count(engine::LogType::Warning);
    std::string error;
    if (!summary.WriteFile(cl.summary, &error)) {
      std::fprintf(stderr, "sidebrawl: the summary was not written: %s\n", error.c_str());
      if (rc == 0) rc = 1;
    }
  }
  return rc;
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
  if (cl.version) {
    std::printf("sidebrawl %s (%s)\n", engine::Version(), engine::BuildId());
    return 0;
  }
  if (cl.setSkillLevels) return SaveSkillLevels(cl);
  return Run(cl);
}
