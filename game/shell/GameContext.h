#pragma once
// The game's wiring for one run: the configuration, the platform pieces the services run
// on, the project-wide container (GlobalInstaller, ServicesInstaller on a persistent
// "ProjectContext" object) and, under it, the entry-point container (EntryPointInstaller).
//
//   GameContext context(engine, settings);
//   RegisterScenes(engine, context);
//   context.Start();   // installs, starts the services; Game.Initialize enters BootstrapState
//
// Platform pieces not given in the settings are made here: the analytics SDK writes
// analytics.jsonl in the data directory (kept in memory without one), the remote
// configuration reads remote-config.json there (none without one), and the frame-rate
// monitor is the engine's. The phrases, the language fonts and presets and the key bindings
// load here from content, like the configuration. Destroy the context before the engine.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/FpsMonitor.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/ui/KeyBindings.h"
#include "game/core/ContentFiles.h"
#include "game/shell/ConfigRecords.h"
#include "game/foundation/localization/LanguagePresetDatabase.h"
#include "game/foundation/localization/LocalizedFrase.h"
#include "game/foundation/localization/LocalizedFrasesDatabase.h"
#include "game/foundation/sound/SoundsDatabase.h"
#include "game/services/IAdsProvider.h"
#include "game/shell/EntryPointInstaller.h"

namespace game {

class GlobalInstaller;
class ServicesInstaller;

struct GameContextSettings {
  std::string dataDirectory;  // empty: no files are written
  std::string contentFolder = ConfigRecords::DefaultContentFolder();  // empty: the built-in defaults
  bool loadSounds = true;     // the sound and music content files
  // ui.json (phrases), fonts.json (each language's font), languages.json; empty: none.
  std::string localizationFolder = LocalizedFrasesDatabase::DefaultFolder();
  std::string keyBindings = engine::ContentPath(ContentFiles::Keys);  // empty: no keys bound
  engine::KeyBindings::KeyNameTest isKeyName;                      // empty: every name taken
  bool completeDemo = true;
  // The remote source (remoteConfig, else remote-config.json in the data directory) when true;
  // the mock service, which applies nothing, when false. The program sets it.
  bool BuildLoadRemoteData = false;
  bool isTestAds = false;
  double dependencyTimeoutSeconds = 10;
  engine::IAnalyticsSink* analyticsSink = nullptr;
  engine::RemoteConfig* remoteConfig = nullptr;
  const engine::IFpsMonitor* fpsMonitor = nullptr;
  IAdsProvider* adsProvider = nullptr;
  // In place of the configuration's levels: every level is one stage with one wave of these
  // enemies (unit presets); an empty list: every level has no stages and completes at once.
  std::optional<std::vector<std::string>> levelEnemies;
};

class GameContext {
 public:
  GameContext(engine::Engine& engine, GameContextSettings settings);
  // The game's quit: pending watched values are delivered (so saved counters are up to
  // date), then the containers and their services go.
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // Fills both containers and starts them; the flow begins. Runs once.
  void Start();

  engine::DiContainer& ProjectContainer() { return *_projectContainer; }
  // The entry-point container (null before Start).
  engine::DiContainer* Container() { return _entryContainer.get(); }
  ConfigRecords& Config() { return _configData; }
  const GameContextSettings& Settings() const { return _settings; }
  engine::IAnalyticsSink& AnalyticsSink() { return *_analyticsSink; }
  const SoundsDatabase& Sounds() const { return _configData.SoundsDatabase; }
  // The menus' phrases (an empty set without localization content).
  const std::shared_ptr<LocalizedFrasesDatabase>& Phrases() const { return _phrases; }
  // Each language's font (null without localization content).
  const std::shared_ptr<LocalizedFrase>& LanguageFonts() const { return _languageFonts; }
  const LanguagePresetDatabase& Languages() const { return _languages; }

 private:
  engine::Engine* _engine;
  GameContextSettings _settings;
  ConfigRecords _configData;
  std::shared_ptr<LocalizedFrasesDatabase> _phrases = std::make_shared<LocalizedFrasesDatabase>();
  std::shared_ptr<LocalizedFrase> _languageFonts;
  LanguagePresetDatabase _languages;
  std::unique_ptr<engine::IAnalyticsSink> _ownSink;
  std::unique_ptr<engine::RemoteConfig> _ownRemoteConfig;
  engine::IAnalyticsSink* _analyticsSink = nullptr;
  engine::RemoteConfig* _remoteConfig = nullptr;
  const engine::IFpsMonitor* _fpsMonitor = nullptr;
  engine::Ref<engine::GameObject> _contextObject;
  GlobalInstaller* _globalInstaller = nullptr;
  ServicesInstaller* _servicesInstaller = nullptr;
  EntryPointInstaller _entryPointInstaller;
  std::unique_ptr<engine::DiContainer> _projectContainer;
  std::unique_ptr<engine::DiContainer> _entryContainer;
  bool _started = false;
};

}  // namespace game
