/*
 * Builds the run in two phases. The constructor loads content and settles which platform pieces to
 * use, preferring those in the settings over its own; Start then hands them to the installers,
 * fills and initializes the project container, and only after that creates and starts the
 * entry-point container beneath it. The destructor takes this down in reverse, child container
 * first. Pieces passed in through the settings are used by raw pointer and not owned, so they must
 * outlive the context.
 */
#include "game/shell/GameContext.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileAnalyticsSink.h"
#include "engine/platform/RecordingAnalyticsSink.h"
#include "engine/platform/RemoteConfigLocal.h"
#include "engine/platform/SessionInfo.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/reactive/ReactiveModule.h"
#include "game/assembly/UnitPreset.h"
#include "game/core/ContentFiles.h"
#include "game/shell/GlobalInstaller.h"
#include "game/shell/ServicesInstaller.h"

namespace game {

namespace {

// Every level becomes one stage with one wave of these enemies (unit presets); an empty list
// makes levels without stages, which complete at once.
void OneFightLevels(LevelsGeneratorConfig& config, const std::vector<std::string>& enemies) {
  auto scheme = std::make_shared<LevelScheme>();
  scheme->key = "oneFight";
  // Two names give one stage with one wave of two containers, in list order; a repeated name gives
  // a repeated enemy.
  if (!enemies.empty()) {
    Wave wave;
    for (const std::string& name : enemies) {
      EnemyContainer container;
      container.preset = std::make_shared<UnitPreset>(UnitPreset::Load(name));
      wave.enemyPresets.push_back(container);
    }
    Stage stage;
    stage.Waves.push_back(std::move(wave));
    scheme->Stages.push_back(std::move(stage));
  }
  LevelStructure slot;
  // The scene comes from the first configured level, so it must be read before the list is
  // replaced below; "Arena" serves when there is none.
  slot.Scene = config.Levels.levels.empty() ? SceneSelector{"Arena"} : config.Levels.levels.front().Scene;
  slot.Scheme = scheme;
  // The single slot replaces the whole list, so no configured level remains beside it.
  config.Levels.levels = {slot};
  config.Levels.EnableDebug = false;
}

}  // namespace

GameContext::GameContext(engine::Engine& engine, GameContextSettings settings)
    : _engine(&engine), _settings(std::move(settings)), _projectContainer(std::make_unique<engine::DiContainer>()) {
  engine::PhysicsWorld::Of(engine).LoadLayers(engine::ContentPath(engine, ContentFiles::PhysicsLayers));
  // The filter returns false for one field only, SoundsDatabase, and only when loadSounds is off.
  if (!_settings.contentFolder.empty())
    _configData.LoadContent(_settings.contentFolder,
                            [this](const std::string& field) { return _settings.loadSounds || field != "SoundsDatabase"; });
  if (const std::string& folder = _settings.localizationFolder; !folder.empty()) {
    _phrases = LocalizedFrasesDatabase::LoadFile(engine::JoinPath(folder, "ui.json"));
    _languageFonts = LocalizedFrase::LoadFile(engine::JoinPath(folder, "fonts.json"));
    _languages.LoadFile(engine::JoinPath(folder, "languages.json"));
  }
  if (!_settings.keyBindings.empty())
    engine::KeyBindings::Install(engine).LoadFile(_settings.keyBindings, _settings.isKeyName);

  _analyticsSink = _settings.analyticsSink;
  // _ownSink is filled only when the settings give no sink, while _analyticsSink points at the one
  // in use either way. The remote configuration below follows the same pattern.
  if (!_analyticsSink) {
    if (!_settings.dataDirectory.empty())
      _ownSink = std::make_unique<engine::FileAnalyticsSink>(_settings.dataDirectory);
    else
      _ownSink = std::make_unique<engine::RecordingAnalyticsSink>();
    _analyticsSink = _ownSink.get();
  }
  _remoteConfig = _settings.remoteConfig;
  if (!_remoteConfig) {
    if (!_settings.dataDirectory.empty())
      _ownRemoteConfig = std::make_unique<engine::RemoteConfigLocal>(
          engine::RemoteConfigLocal::ResolveSourcePath(_settings.dataDirectory));
    else
      _ownRemoteConfig = std::make_unique<engine::RemoteConfigLocal>(engine::RemoteConfigLocal::Values{});
    _remoteConfig = _ownRemoteConfig.get();
  }
  _fpsMonitor = _settings.fpsMonitor ? _settings.fpsMonitor : &engine::FramePumpFpsMonitor::Install(engine);
}

GameContext::~GameContext() {
  // Quitting: values changed in the last frame reach the saved data before the services go.
  if (engine::ReactiveModule* reactive = engine::ReactiveModule::Of(_engine)) reactive->CheckPending();
  // The entry-point container was created from the project container, so it goes before its
  // parent.
  _entryContainer.reset();
  _projectContainer.reset();
  // The installers are components of this object, so it is destroyed after the containers they
  // filled. The reference is empty if Start never ran.
  if (engine::GameObject* obj = _contextObject.Get()) obj->engine().Destroy(obj);
}

void GameContext::Start() {
  if (_started) {
    engine::Debug::LogWarning("GameContext: already started");
    return;
  }
  // Set before any work, so a call to Start from within the initialization below is refused as
  // well.
  _started = true;

  engine::GameObject* obj = _engine->CreateGameObject("ProjectContext");
  // Keeps the object, and the installers on it, through the scene loads of the flow.
  _engine->DontDestroyOnLoad(obj);
  _contextObject = obj;
  _globalInstaller = obj->AddComponent<GlobalInstaller>();
  // The installers' fields must all be set before Install below, which is when the installers are
  // put to use.
  _globalInstaller->completeDemo = _settings.completeDemo;
  _globalInstaller->configData = &_configData;
  _servicesInstaller = obj->AddComponent<ServicesInstaller>();
  _servicesInstaller->configData = &_configData;
  _servicesInstaller->BuildLoadRemoteData = _settings.BuildLoadRemoteData;
  _servicesInstaller->isTestAds = _settings.isTestAds;
  _servicesInstaller->analyticsSdk = _analyticsSink;
  _servicesInstaller->fpsMonitor = _fpsMonitor;
  _servicesInstaller->remoteConfigPlatform = _remoteConfig;
  _servicesInstaller->adsProvider = _settings.adsProvider;
  _servicesInstaller->dependencyTimeoutSeconds = _settings.dependencyTimeoutSeconds;
  // Without a data directory no session start is recorded and the installer's session keeps its
  // default.
  if (!_settings.dataDirectory.empty()) _servicesInstaller->session = engine::SessionInfo::RecordStart(_settings.dataDirectory);

  _projectContainer->Install({_globalInstaller, _servicesInstaller});
  // The project-wide services start before the entry-point container exists, so the flow that
  // begins in its InitializeAll finds them already initialized.
  _projectContainer->InitializeAll();

  _entryContainer = _projectContainer->CreateSubContainer();
  // The installer gets its own copy, so the one-fight override below leaves the levels in
  // _configData unchanged.
  _entryPointInstaller.levelsGeneratorConfig = _configData.LevelsGenerator;
  // An unset option and an empty list differ: unset keeps the configured levels, empty still
  // replaces them.
  if (_settings.levelEnemies) OneFightLevels(_entryPointInstaller.levelsGeneratorConfig, *_settings.levelEnemies);
  _entryContainer->Install(_entryPointInstaller);
  _entryContainer->InitializeAll();
}

}  // namespace game
