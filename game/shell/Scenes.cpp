#include "game/shell/Scenes.h"

#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/json/FieldTable.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/Templates.h"
#include "game/core/ContentFiles.h"
#include "game/effects/EffectsDictionaryStorage.h"
#include "game/foundation/localization/LanguageController.h"
#include "game/foundation/pools/PoolsManager.h"
#include "game/foundation/pools/ProgressivePoolObject.h"
#include "game/foundation/sound/MusicItem.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/foundation/sound/SoundsManager.h"
#include "game/foundation/screens/UI.h"
#include "game/foundation/visual/FlashLampSwitcher.h"
#include "game/foundation/visual/VisualSetter.h"
#include "game/levels/LevelStageSpawnPosition.h"
#include "game/loot/LootTemplates.h"
#include "game/loot/PropTemplates.h"
#include "engine/anim/AnimatorPresetLibrary.h"
#include "game/loot/SpawnLootManager.h"
#include "game/loot/SpawnerConstants.h"
#include "game/levels/PlayerSpawnPoint.h"
#include "game/services/ADS.h"
#include "game/services/GDPRCanvas.h"
#include "game/services/GDPRpreloader.h"
#include "game/services/NotificationManager.h"
#include "game/shell/GameContext.h"
#include "game/foundation/utility/GameController.h"
#include "game/shell/MainMenuInstaller.h"
#include "game/shell/SceneContext.h"
#include "game/skills/SkillsResources.h"
#include "game/ui/InputScreen.h"
#include "game/ui/UiRootBuilder.h"
#include "game/units/InputManager.h"
#include "game/assembly/TestScene.h"
#include "game/units/UnitUtility.h"
#include "game/units/CameraFollow.h"

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

// The consent step and its canvas (hidden until the step shows it).
void BuildConsent(engine::Engine& engine) {
  engine::RectTransform* canvas = engine::RectTransform::Create("GDPRCanvas", nullptr, false);
  canvas->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 10;
  canvas->gameObject().AddComponent<engine::CanvasScaler>();
  canvas->gameObject().AddComponent<GDPRCanvas>();
  engine::RectTransform* text = engine::RectTransform::Create("Terms", canvas);
  text->setSizeDelta(Vector2(1400, 300));
  text->setAnchoredPosition(Vector2(0, 150));
  auto* label = text->gameObject().AddComponent<engine::Text>();
  label->setText("Please accept the terms of use and the privacy policy to play.");
  label->alignment = engine::TextAnchor::MiddleCenter;
  engine::RectTransform* accept = engine::RectTransform::Create("AcceptButton", canvas);
  accept->setSizeDelta(Vector2(420, 120));
  accept->setAnchoredPosition(Vector2(0, -200));
  accept->gameObject().AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.6f, 0.3f, 1.0f);
  auto* button = accept->gameObject().AddComponent<engine::Button>();
  engine::RectTransform* acceptText = engine::RectTransform::Create("Label", accept);
  acceptText->setAnchorMin(Vector2(0, 0));
  acceptText->setAnchorMax(Vector2(1, 1));
  acceptText->setSizeDelta(Vector2(0, 0));
  auto* acceptLabel = acceptText->gameObject().AddComponent<engine::Text>();
  acceptLabel->setText("Accept");
  acceptLabel->alignment = engine::TextAnchor::MiddleCenter;

  engine::GameObject* step = engine.CreateGameObject("GDPRpreloader", false);
  auto* preloader = step->AddComponent<GDPRpreloader>();
  preloader->gdprCanvas = &canvas->gameObject();
  preloader->acept.btn = button;
  step->SetActive(true);
}

// The pooled effects a unit's animator shows by name (GetEffect): each tag gets a template of
// its own that returns to its pool after the effect's lifetime in the effects catalogue.
void BuildEffectPools(engine::Engine& engine, GameContext& context) {
  static const char* const kTags[] = {"dustJumpEffect", "dustLandEffect", "defendEffect", "healthEffect",
                                      "vampirismEffect", SpawnerConstants::DollarCollectEffect};
  auto catalogue = context.ProjectContainer().TryResolve<EffectsDictionaryStorage>();
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Of(engine);
  engine::GameObject* object = engine.CreateGameObject("PoolsManager", false);
  auto* pools = object->AddComponent<PoolsManager>();
  for (const char* tag : kTags) {
    const std::string name = std::string("pooled.") + tag;
    const float lifetime = catalogue ? catalogue->LifetimeOf(tag) : ProgressivePoolObject().hideTime;
    if (!templates.Has(name))
      templates.Register(name, [lifetime](engine::GameObject& root) { root.AddComponent<ProgressivePoolObject>()->hideTime = lifetime; });
    pools->poolableElements.push_back({tag, name});
  }
  // The coins dead enemies throw (SpawnLootManager), under the empty key.
  LootTemplates::Register(engine);
  pools->poolableElements.push_back({"", LootTemplates::WorldCashTemplate});
  // The props the stages place; bad values are logged and take their defaults.
  PropSettings props;
  const std::string propsFile = engine::ContentPath(ContentFiles::Props);
  if (engine::LoadJsonRecord(propsFile, props)) props.Check(propsFile);
  PropTemplates::Register(engine, props, TestScene::Animators().Get("training_dummy"));
  context.ProjectContainer().InjectGameObject(*object);
  object->SetActive(true);
}

// The managers that live for the whole run, made on the preloader's first load.
void BuildPersistent(engine::Engine& engine, GameContext& context) {
  if (UI::Instance()) return;
  UiRootBuilder::Build(ADS::Service);
  // Each skill family's button icon, from the skill resources (the first model of a family).
  if (InputScreen* input = UI::GetScreen<InputScreen>())
    for (const SkillResource& resource : context.Config().activeSkillsResources.resourcesList)
      if (resource.model && !resource.icon.empty()) input->familyIcons.emplace(resource.model->skillFamily, resource.icon);

  engine::GameObject* sounds = engine.CreateGameObject("SoundsManager", false);
  sounds->AddComponent<SoundsManager>(&context.Sounds());
  sounds->SetActive(true);

  engine::GameObject* music = engine.CreateGameObject("MusicManager", false);
  auto* manager = music->AddComponent<MusicManager>();
  manager->fadeHost = ADS::Instance();
  manager->Sources.emplace_back(music->AddComponent<engine::AudioSource>());
  if (context.Settings().loadSounds)
    manager->MusicItems = MusicItem::LoadFile(MusicItem::DefaultPath(), engine::AudioModule::Of(engine).Clips());
  music->SetActive(true);

  engine::GameObject* language = engine.CreateGameObject("LanguageController", false);
  auto* controller = language->AddComponent<LanguageController>();
  controller->databases = {context.Phrases()};
  controller->langFonts = context.LanguageFonts();
  language->SetActive(true);

  BuildEffectPools(engine, context);

  engine::GameObject* notifications = engine.CreateGameObject("NotificationManager");
  notifications->AddComponent<NotificationManager>();
  engine.DontDestroyOnLoad(notifications);
}

engine::GameObject* Wall(engine::Engine& engine, const char* name, float z) {
  engine::GameObject* wall = engine.CreateGameObject(name);
  wall->transform().setPosition(Vector3(-35, 0, z));
  wall->AddComponent<engine::BoxCollider>(Vector3(0, 0, 0), Vector3(100, 6, 1));
  return wall;
}

// A level scene: the floor of a strip 6 deep and 90 long (x from 10 down to -80, room for a
// level of 80 m; the level manager puts its border and stage walls on it) with its depth
// walls, the spawn markers (the level starts at x = 0, the hero 2 m inside it), the battle
// camera and the input manager the on-screen controls drive.
void BuildLevelLayout(engine::Engine& engine) {
  TestScene::Install(engine);
  Wall(engine, "Collider1", 3.5f);
  Wall(engine, "Collider2", -3.5f);
  TestScene::MakeBlock(engine, "Floor", UnitUtils::EnvironmentLayerName(), Vector3(-35, -0.5f, 0), Vector3(90, 1, 8));
  engine.CreateGameObject("InputManager")->AddComponent<InputManager>();
  engine::GameObject* heroSpawn = engine.CreateGameObject("PlayerSpawnPoint");
  heroSpawn->transform().setPosition(Vector3(-2, 0, 0));
  heroSpawn->AddComponent<PlayerSpawnPoint>();
  engine.CreateGameObject("LevelStageSpawnPosition")->AddComponent<LevelStageSpawnPosition>();
  // The sun and the palettes it cycles through (a time of day each).
  engine::GameObject* sun = engine.CreateGameObject("Sun", false);
  auto* light = sun->AddComponent<engine::Light>();
  auto* visuals = sun->AddComponent<VisualSetter>();
  auto provider = std::make_unique<PaletteProvider>();
  provider->dirLight = light;
  provider->skybox.material = std::make_shared<VisualMaterial>();  // the sky's tint
  visuals->provider = std::move(provider);
  visuals->palettes = PaletteList::LoadFile(PaletteList::DefaultPath());
  sun->AddComponent<FlashLampSwitcher>();
  sun->SetActive(true);
  // Street lamps along the back wall, every 12 m down the level; they light up at night.
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* lamp = engine.CreateGameObject("Lamp" + std::to_string(i), false);
    lamp->transform().setPosition(Vector3(-4.0f - 12.0f * static_cast<float>(i), 0, -3.2f));
    auto* bulb = lamp->AddComponent<LampLight>();
    lamp->AddComponent<FlashLightController>()->flashlight.emplace_back(bulb);
    lamp->SetActive(true);
  }
  // The battle camera: a follow rig with the camera inside it; a content file that cannot be
  // read is logged and the camera keeps its own defaults.
  CameraSettings cameraSettings;
  engine::LoadJsonRecord(engine::ContentPath(ContentFiles::CameraSettings), cameraSettings);
  CameraFollow::CreateRig(engine, cameraSettings, Vector3(0, 3, 10));
  // The coin spawner of the fights; bad values are logged and no coin flies.
  auto* loot = engine.CreateGameObject("SpawnLootManager")->AddComponent<SpawnLootManager>();
  engine::LoadJsonRecord(engine::ContentPath(ContentFiles::SpawnLoot), loot->settings);
  if (loot->settings.maxSpawnCount < 1)
    engine::Debug::LogError(std::string(ContentFiles::SpawnLoot) + ": $.maxSpawnCount: expected 1 or more, found " +
                            std::to_string(loot->settings.maxSpawnCount));
}

}  // namespace

void RegisterScenes(engine::Engine& engine, GameContext& context) {
  engine::SceneManager& scenes = engine.Scenes();
  engine::Engine* e = &engine;
  GameContext* c = &context;
  scenes.Register("Preloader", 0, [e, c](const engine::Scene&) {
    BuildPersistent(*e, *c);
    BuildConsent(*e);
  });
  scenes.Register("Game", 1, [e, c](const engine::Scene&) {
    e->CreateGameObject("GameController")->AddComponent<GameController>();
    // The hub UI's installer; the hub screens join the scene with the hub.
    e->CreateGameObject("SceneContext")
        ->AddComponent<SceneContext>()
        ->Install(c->ProjectContainer(), std::make_unique<MainMenuInstaller>());
  });
  scenes.Register("Demo", 2, [e](const engine::Scene&) { e->CreateGameObject("Demo"); });
  scenes.Register("Arena", 3, [e](const engine::Scene&) { BuildLevelLayout(*e); });
  scenes.Register("DemoLevel", 4, [e](const engine::Scene&) { BuildLevelLayout(*e); });
}

}  // namespace game
