/*
 * Builds a small arena and its two fighters in code. Register installs the engine modules and
 * hands the scene manager a builder; Build then lays the floor and walls and makes the units. Each
 * unit passes through BeginUnit, which creates an inactive root, then gets its movement and unit
 * components, then FinishUnit, which fills in stats and model before activating it. That order
 * matters, because activation should find all the parts in place.
 */
#include "game/assembly/TestScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorModule.h"
#include "engine/anim/AnimatorPresetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/assembly/DummyEnemy.h"
#include "game/units/HealthSystem.h"
#include "game/units/MeshRenderer.h"
#include "game/assembly/PlayerController.h"
#include "game/units/PlayerMovement.h"
#include "game/units/SimpleBlobShadow.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/assembly/UnitTemplates.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

void TestScene::Install(engine::Engine& engine) {
  // Called for its effect of setting up the module; the returned object is not needed here.
  engine::PhysicsWorld::Of(engine);
  engine::AnimatorModule::Of(engine);
}

void TestScene::Register(engine::Engine& engine) {
  Install(engine);
  engine::Engine* e = &engine;
  // The builder keeps a plain engine pointer, so the engine must outlive the registered scene.
  engine.Scenes().Register(SceneName, -1, [e](const engine::Scene&) { Build(*e); });
}

engine::AnimatorPresetLibrary& TestScene::Animators() {
  static engine::AnimatorPresetLibrary library;
  // A static's initialiser runs once, so the folder is loaded on the first call only; the comma
  // expression drops LoadFolder's result and yields true.
  static const bool loaded = (library.LoadFolder(engine::AnimatorPresetLibrary::DefaultFolder()), true);
  (void)loaded;
  return library;
}

engine::GameObject* TestScene::MakeBlock(engine::Engine& engine, const std::string& name, const std::string& layer,
                                         engine::Vector3 center, engine::Vector3 size) {
  engine::GameObject* block = engine.CreateGameObject(name);
  block->setLayer(engine::LayerMask::NameToLayer(layer));
  block->transform().setPosition(center);
  block->AddComponent<engine::BoxCollider>(engine::Vector3::zero(), size);
  block->AddComponent<MeshRenderer>("box");
  return block;
}

void TestScene::Build(engine::Engine& engine) {
  // Repeated here so Build also works on an engine where Register was not called.
  Install(engine);
  // A centre at y = -0.5 with height 1 puts the top surface at y = 0, where the units stand.
  MakeBlock(engine, "Floor", UnitUtils::EnvironmentLayerName(), {0, -0.5f, 0}, {2 * FloorHalfLength, 1, 4});
  // The half unit added to WallX is half the wall's thickness: centre 10.5, inner face 10.
  // WallLeft lies at positive x because the hero's Right points toward negative x.
  MakeBlock(engine, "WallLeft", UnitUtils::StageLayerName(), {WallX + 0.5f, 2.5f, 0}, {1, 5, 4});
  MakeBlock(engine, "WallRight", UnitUtils::StageLayerName(), {-WallX - 0.5f, 2.5f, 0}, {1, 5, 4});
  MakeUnit<PlayerController, PlayerMovement>(engine, "Hero", UnitTemplateSettings::Load("hero"), {0, 0, 0},
                                             DIRECTION::Right);
  MakeUnit<DummyEnemy, AbstractMovement>(engine, "Dummy", UnitTemplateSettings::Load("melee_enemy"), {-1.2f, 0, 0},
                                         DIRECTION::Left);
}

PlayerController* TestScene::Hero(engine::Engine& engine) { return engine.FindObjectOfType<PlayerController>(); }

DummyEnemy* TestScene::Dummy(engine::Engine& engine) { return engine.FindObjectOfType<DummyEnemy>(); }

engine::GameObject* TestScene::BeginUnit(engine::Engine& engine, const std::string& name, engine::Vector3 position) {
  // Inactive on purpose: MakeUnit still has to add the movement and unit components, and
  // FinishUnit the stats and model.
  engine::GameObject* root = engine.CreateGameObject(name, false);
  root->transform().setPosition(position);
  UnitTemplates::AddBodyParts(*root);
  return root;
}

void TestScene::FinishUnit(engine::GameObject& root, AbstractUnit& unit, AbstractMovement& movement,
                           const UnitTemplateSettings& settings, DIRECTION facing) {
  engine::Engine& engine = root.engine();
  // The unit's own type decides whether the body is shaped as a player's, so it must be set by
  // now; DummyEnemy does that in its constructor.
  UnitTemplates::ShapeBody(root, movement, settings, unit.unitType == UnitType::Player);
  auto* shadow = root.GetComponentInChildren<SimpleBlobShadow>(true);  // the root is still inactive
  engine::GameObject* model = engine.CreateGameObject("Model", true, &root.transform());
  UnitTemplates::AddModel(*model, settings.animator);
  auto* anim = model->GetComponent<engine::Animator>();
  auto* unitAnimator = model->GetComponent<UnitAnimator>();
  model->transform().setLocalRotation(engine::Quaternion::Euler(0, -90, 0));

  if (auto* stats = root.GetComponent<UnitStatsManager>())
    stats->InitStats(settings.SecretUniqueKey, settings.stats, settings.changableStats, StatsUtility::GetUnitStats(),
                     StaticStatsUtility::GetUnitStats(), 0);

  // Stats are filled in before this, so components that start on activation can read them. The
  // preset, styles and facing are applied to the live unit afterwards.
  root.SetActive(true);
  unit.InitializePreset(settings.skinSize, settings.movement);
  unitAnimator->SetStyles(settings.idleStyle, settings.idleSpecial, settings.moveStyle);
  // The shadow follows the hips so it stays under the body when an animation moves it away from
  // the root; a model without that bone leaves FollowBone as it was.
  if (engine::Transform* hips = anim->GetBoneTransform("Hips")) shadow->FollowBone = &hips->gameObject();
  movement.SetDirection(facing);
  // Turned at once too, so the unit faces its way from its first frame.
  root.transform().setRotation(engine::Quaternion::LookRotation(engine::Vector3(0, 0, DirectionValue(facing))));
  // Sets the model's world rotation, replacing the local one given earlier: 90 degrees for Left,
  // -90 for Right. It must follow the root's turn, which would otherwise rotate the model along
  // with it.
  model->transform().setRotation(engine::Quaternion::Euler(0, facing == DIRECTION::Left ? 90.0f : -90.0f, 0));
}

}  // namespace game
