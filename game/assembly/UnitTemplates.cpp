/*
 * Registers the builders that put units together component by component. A body builder adds the
 * common parts, then the movement, controller and combat components of its kind, and lets
 * ShapeBody fill in the values from the template settings. A skin builder makes only the model, as
 * an object apart from the body. AttachShadow ties the two together afterwards, because the shadow
 * belongs to the body and the hips bone to the model.
 */
#include "game/assembly/UnitTemplates.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPresetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Templates.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/skills/throw/ThrowTemplates.h"
#include "game/combat/LongAttackController.h"
#include "game/combat/PlayerCombatManager.h"
#include "game/combat/EnemyCombatManager.h"
#include "game/enemies/EnemyBehaviourProvider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/MeshRenderer.h"
#include "game/assembly/PlayerController.h"
#include "game/units/PlayerMovement.h"
#include "game/units/SimpleBlobShadow.h"
#include "game/assembly/TestScene.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/assembly/UnitTemplateSettings.h"
#include "game/units/UnitUtility.h"

namespace game {

// Works on components that already exist: the capsule must have been added by AddBodyParts, and
// the movement by the caller, before this runs.
void UnitTemplates::ShapeBody(engine::GameObject& root, AbstractMovement& movement, const UnitTemplateSettings& settings,
                              bool hero) {
  root.setLayer(hero ? UnitUtils::PlayerLayer() : UnitUtils::EnemyLayer());
  if (hero) root.setTag(UnitUtils::PlayerLayerName());
  auto* capsule = root.GetComponent<engine::CapsuleCollider>();
  capsule->radius = settings.capsuleRadius;
  capsule->height = settings.capsuleHeight;
  // The centre is raised by half the height so that the capsule stands on the object's origin:
  // with a height of 1.8 it lies at 0.9 and the capsule spans 0 to 1.8.
  capsule->center = engine::Vector3(0, settings.capsuleHeight * 0.5f, 0);
  // Ground is the level's floor only: the stage layer holds the block walls and the next-stage
  // trigger, and a trigger under the feet reads as "not on the ground" (a hero who came to rest
  // inside the trigger could never walk on).
  movement.GroundLayer = engine::LayerMask::GetMask({UnitUtils::EnvironmentLayerName()});
  movement.FloorLayer = engine::LayerMask::GetMask({UnitUtils::EnvironmentLayerName()});
  // Walls are probed on the stage layer, apart from the ground, so the same collider does not
  // count as both.
  movement.CollisionLayer = engine::LayerMask::GetMask({UnitUtils::StageLayerName()});
  movement.groundSphereRadius = settings.groundSphereRadius;
  movement.groundSphereTopOffset = settings.groundSphereTopOffset;

  engine::GameObject* shadowObject = root.engine().CreateGameObject("Shadow", true, &root.transform());
  auto* shadow = shadowObject->AddComponent<SimpleBlobShadow>();
  // The shadow takes its mask from the movement, so this must come after FloorLayer is set above.
  // Both then look for the same floor.
  shadow->GroundLayerMask = movement.FloorLayer;
  shadowObject->AddComponent<MeshRenderer>("blob");
}

void UnitTemplates::AddBodyParts(engine::GameObject& root) {
  auto* rb = root.AddComponent<engine::Rigidbody>();
  // With these two axes frozen a push cannot tip the body over.
  rb->constraints = engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
  root.AddComponent<engine::CapsuleCollider>();
  root.AddComponent<UnitState>();
  root.AddComponent<UnitStatsManager>();
  root.AddComponent<HealthSystem>();
  root.AddComponent<WeaponsManager>();
}

// The animator and the unit animator are built from the same preset object, so the clips being
// played and the values the unit reads about them come from one source.
void UnitTemplates::AddModel(engine::GameObject& root, const std::string& animatorPreset) {
  auto preset = TestScene::Animators().Get(animatorPreset);
  auto* anim = root.AddComponent<engine::Animator>(preset);
  anim->applyRootMotion = true;
  auto* unitAnimator = root.AddComponent<UnitAnimator>();
  unitAnimator->preset = UnitAnimatorPreset(preset);
  root.AddComponent<MeshRenderer>("unit")->skinned = true;
}

void UnitTemplates::Register(engine::Engine& engine) {
  WeaponTemplates::Register(engine);
  ThrowTemplates::Register(engine, TestScene::Animators().Get("poison_field"));
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(engine);
  // The registry keeps the builders as long as the engine: each keeps its settings read once.
  if (!registry.Has(Hero))
    registry.Register(Hero, [kept = std::make_shared<KeptUnitTemplateSettings>("hero")](engine::GameObject& root) {
      // The common parts come first, since ShapeBody looks up the capsule on the root.
      AddBodyParts(root);
      auto* movement = root.AddComponent<PlayerMovement>();
      root.AddComponent<PlayerController>();
      root.AddComponent<PlayerCombatManager>();
      ShapeBody(root, *movement, kept->Get(), true);
      // The long attack is tied to the controller, so it can only be added once that component is
      // on the root.
      LongAttackController::AddTo(*root.GetComponent<PlayerController>());
    });
  // The settings sit behind a shared pointer because a lambda's captures are const here while Get
  // changes what it keeps. Copies of the builder also share the one kept record.
  if (!registry.Has(MeleeEnemy))
    registry.Register(MeleeEnemy, [kept = std::make_shared<KeptUnitTemplateSettings>("melee_enemy")](engine::GameObject& root) {
      AddBodyParts(root);
      auto* movement = root.AddComponent<EnemyMovement>();
      auto* enemy = root.AddComponent<EnemyController>();
      root.AddComponent<EnemyCombatManager>();
      root.AddComponent<EnemyBehaviourProvider>();
      // The file is first read here, when the first enemy is built, and not at registration. The
      // reference is used only within this build, as a later Get may change what it shows.
      const UnitTemplateSettings& settings = kept->Get();
      // These values exist for enemies only, so they are set here; ShapeBody handles just what the
      // hero and the enemies share.
      enemy->cameraAreaFollow = settings.cameraAreaFollow;
      enemy->moveToViewAreaSettings = settings.moveToViewAreaSettings;
      movement->moveSettings = settings.navMovement;
      ShapeBody(root, *movement, settings, false);
    });
  // A skin needs no body settings, so its builder names the animator preset directly and keeps
  // nothing.
  if (!registry.Has(HeroSkin)) registry.Register(HeroSkin, [](engine::GameObject& root) { AddModel(root, "hero"); });
  if (!registry.Has(MeleeEnemySkin))
    registry.Register(MeleeEnemySkin, [](engine::GameObject& root) { AddModel(root, "melee_enemy"); });
}

// Call it again after each change of skin, since the bone belongs to the current model. Without a
// shadow or an animator nothing is changed.
void UnitTemplates::AttachShadow(AbstractUnit& unit) {
  SimpleBlobShadow* shadow = unit.Shadow();
  AbstractUnitAnimator* animator = unit.UnitAnimator();
  if (!shadow || !animator || !animator->Anim()) return;
  // A model without a bone of this name leaves the shadow following whatever it followed before.
  if (engine::Transform* hips = animator->Anim()->GetBoneTransform("Hips")) shadow->FollowBone = &hips->gameObject();
}

}  // namespace game
