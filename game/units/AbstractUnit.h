#pragma once
// The root component of every combatant (the hero and every enemy) and the hub through which
// the rest of the game reaches the unit's parts.
//
// - Component accessors (Movement, State, StatsManager, Health, Capsule, Rb) return the cached
//   component, looking it up on the unit's object while unset; UnitAnimator and Shadow look
//   among the children; Combat finds the combat hub (IUnitCombat). A missing part gives null.
// - State gates, per unit and changeable at run time (initial contents, in order):
//     DefendStates   IDLE, DEFEND, WALK, RUN
//     MovementStates IDLE, WALK, RUN, JUMPING, LAND, DEFEND
//     AttackStates   IDLE, WALK, RUN, JUMPING, DEFEND
//     HitableStates  DEFEND, HIT, IDLE, LAND, WALK, RUN, KNOCKDOWNGROUNDED; StartUnit adds
//                    JUMPING unless the unit is invulnerable during jumps.
// - Life cycle: Initialization() when the object awakes (hit layers from the unit's own
//   type: a Player hits "Enemy" and "DestroyableObject", an Enemy also "Player" and
//   "SkillUsing"; caches the capsule and the body; the command invoker); StartUnit() on the
//   first frame, then the blob shadow is detached to the scene root; activation toggles the
//   shadow object with the unit; destruction destroys it.
// - Contacts: CollisionInvoked on touching a collider, TriggerInvoked on entering a trigger,
//   each with the other object.
// - Routines started through the runner interface (StartRoutine) run on this component, so
//   RecoveryState (stop them all), deactivation and destruction end them.
// - Death: concrete units decide (RequestDeath); only the hero raises OnUnitDeath, through
//   ReceiveDeath. The base versions of Target, RequestDeath, Death, Revive and ResetState do
//   nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/di/IConstructable.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "game/units/HealthSystem.h"
#include "game/units/ICommand.h"
#include "game/units/IUnitCombat.h"
#include "game/units/UNITSTATE.h"
#include "game/units/UnitCommandInvoker.h"
#include "game/units/UnitType.h"

namespace engine {
class DiContainer;
}

namespace game {

class AbstractMovement;
struct DamageObject;
class AbstractUnitAnimator;
class IGameBordersService;
class SimpleBlobShadow;
class UnitState;
class UnitStatsManager;
struct MovementStats;

class AbstractUnit : public engine::Component, public IRoutineRunner, public engine::IConstructable {
 public:
  AbstractUnit();
  ~AbstractUnit() override;

  engine::Event<AbstractUnit*> OnUnitDeath;
  UnitType unitType = UnitType::Player;
  std::string presetName;  // the content name of the preset the unit was made from, if any
  engine::Event<engine::GameObject*> CollisionInvoked;
  engine::Event<engine::GameObject*> TriggerInvoked;

  std::vector<UNITSTATE> DefendStates{UNITSTATE::IDLE, UNITSTATE::DEFEND, UNITSTATE::WALK, UNITSTATE::RUN};
  std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE,    UNITSTATE::WALK, UNITSTATE::RUN,
                                        UNITSTATE::JUMPING, UNITSTATE::LAND, UNITSTATE::DEFEND};
  std::vector<UNITSTATE> AttackStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::RUN, UNITSTATE::JUMPING,
                                      UNITSTATE::DEFEND};
  std::vector<UNITSTATE> HitableStates{UNITSTATE::DEFEND, UNITSTATE::HIT, UNITSTATE::IDLE,
                                       UNITSTATE::LAND,   UNITSTATE::WALK, UNITSTATE::RUN,
                                       UNITSTATE::KNOCKDOWNGROUNDED};
  // The layers this unit's hits reach; built by Initialization.
  engine::LayerMask HitLayerMask;

  // Parts of the unit.
  AbstractMovement* Movement();
  UnitState* State();
  UnitStatsManager* StatsManager();
  HealthSystem* Health();
  engine::CapsuleCollider* Capsule();
  engine::Rigidbody* Rb();
  AbstractUnitAnimator* UnitAnimator();
  SimpleBlobShadow* Shadow();
  IUnitCombat* Combat();

  // The capsule's radius times the unit's local x scale; 0 without a cached capsule.
  float CapsuleScaledRadius() const;

  IGameBordersService* GameBordersService() const { return _gameBordersService; }
  void Construct(IGameBordersService* bordersService) { _gameBordersService = bordersService; }
  // Injection: the level extent when the container has one.
  void Construct(engine::DiContainer& container) override;

  bool IsActive() const { return _isActive; }
  void IsActive(bool value) { _isActive = value; }
  // The current state is one of AttackStates.
  bool CanAttack();
  bool IsInState(const std::vector<UNITSTATE>& states);

  // The capsule becomes a trigger and the body freezes its vertical position only.
  void DisableBodyTrigger();
  void ReceiveDeath() { OnUnitDeath.Raise(this); }

  virtual engine::Transform* Target() { return nullptr; }
  virtual void RequestDeath() {}
  virtual void Death() {}
  virtual void Revive() {}
  virtual void ResetState() {}
  // Stops every routine running on this component (reactions, distance control, delays).
  virtual void RecoveryState() { StopAllCoroutines(); }
  virtual void Initialization();
  virtual void StartUnit();
  // Replaces the model: the old animator's object is destroyed, `skinTemplate` is made a
  // child of the unit (through the container when given) turned -90 degrees about up;
  // `label` and `icon` go to the health component; skinIndex >= 0 selects that variant. The
  // combat hub is told, so the new animator hears the unit's reactions.
  virtual void SetSkin(engine::DiContainer* container, const std::string& skinTemplate, int skinIndex = -1,
                       const std::string& icon = {}, const std::string& label = {});

  // Scale (1, 1, 1) + skinSize; the locomotion takes the movement values.
  AbstractUnit* InitializePreset(const engine::Vector3& skinSize, const MovementStats& movement);
  // A hit reaches the unit: its combat hub runs a copy through the handler chain.
  void TakeHit(const std::shared_ptr<DamageObject>& receivedDamage);
  // The hub's hit check in front of the unit; the units hit (none without a hub).
  const std::vector<AbstractUnit*>& CheckForHit(const DamageObject& dmg);
  // Runs the command through the unit's invoker.
  void Execute(std::shared_ptr<ICommand> command);
  UnitCommandInvoker* CommandInvoker() { return _commandInvoker.get(); }
  // The model carried away from the body by an animation: the body goes to the model's root
  // and the model back to the body's origin.
  void MoveBodyToAnimator();

  // The name and icon the HUD shows (kept by the health component when there is one).
  const std::string& UnitName();
  const std::string& UnitIcon();
  void SetIdentity(std::string unitName, std::string unitIcon);

  // IRoutineRunner: routines on this component.
  engine::RoutineHandle StartRoutine(engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
  void StopRoutine(engine::RoutineHandle routine) override { StopCoroutine(routine); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool _isActive = false;
  engine::Ref<AbstractMovement> _movement;
  engine::Ref<UnitState> _state;
  engine::Ref<UnitStatsManager> _statsManager;
  engine::Ref<HealthSystem> _health;
  engine::Ref<AbstractUnitAnimator> _unitAnimator;
  engine::Ref<SimpleBlobShadow> _shadow;
  engine::Ref<engine::CapsuleCollider> _capsule;
  engine::Ref<engine::Rigidbody> _rb;
  std::unique_ptr<UnitCommandInvoker> _commandInvoker;
  IGameBordersService* _gameBordersService = nullptr;
  std::string _unitName;
  std::string _unitIcon;
};

}  // namespace game
