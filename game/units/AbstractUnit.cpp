/*
 * Ties a unit's parts together: finds and caches its components, forwards hits to the combat hub,
 * swaps the model and passes contacts on as events. Awake fills the capsule and body caches,
 * builds the hit mask and makes the command invoker; Start completes the hitable states and
 * detaches the shadow. From then on the cached shadow reference is what ties the shadow to the
 * unit, and the enable, disable and destroy callbacks work through it.
 */
#include "game/units/AbstractUnit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiInstantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Templates.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/KeptComponent.h"
#include "game/units/SimpleBlobShadow.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

AbstractUnit::AbstractUnit() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

AbstractUnit::~AbstractUnit() = default;

template <class T>
static T* Cached(engine::Ref<T>& field, const engine::GameObject& obj) {
  return KeptComponent(field, [&obj] { return obj.GetComponent<T>(); });
}

AbstractMovement* AbstractUnit::Movement() { return Cached(_movement, gameObject()); }
UnitState* AbstractUnit::State() { return Cached(_state, gameObject()); }
UnitStatsManager* AbstractUnit::StatsManager() { return Cached(_statsManager, gameObject()); }
HealthSystem* AbstractUnit::Health() { return Cached(_health, gameObject()); }
engine::CapsuleCollider* AbstractUnit::Capsule() { return Cached(_capsule, gameObject()); }
engine::Rigidbody* AbstractUnit::Rb() { return Cached(_rb, gameObject()); }

AbstractUnitAnimator* AbstractUnit::UnitAnimator() {
  return KeptComponent(_unitAnimator, [this] { return gameObject().GetComponentInChildren<AbstractUnitAnimator>(true); });
}

// Has to be found before Start detaches the shadow, since a search among the children would miss
// it afterwards. OnEnable makes that first lookup.
SimpleBlobShadow* AbstractUnit::Shadow() {
  return KeptComponent(_shadow, [this] { return gameObject().GetComponentInChildren<SimpleBlobShadow>(true); });
}

// Looked up on each call and not cached, unlike the other parts.
IUnitCombat* AbstractUnit::Combat() { return gameObject().GetComponent<IUnitCombat>(); }

void AbstractUnit::TakeHit(const std::shared_ptr<DamageObject>& receivedDamage) {
  if (IUnitCombat* hub = Combat()) hub->TakeHit(receivedDamage);
}

const std::vector<AbstractUnit*>& AbstractUnit::CheckForHit(const DamageObject& dmg) {
  static const std::vector<AbstractUnit*> nobody;
  if (IUnitCombat* hub = Combat()) return hub->CheckForHit(dmg);
  return nobody;
}

// Being const, it reads the cache without a lookup; Initialization fills it. A radius of 0.5 at
// scale 1.2 gives 0.6.
float AbstractUnit::CapsuleScaledRadius() const {
  const engine::CapsuleCollider* capsule = _capsule.Get();
  if (!capsule) return 0;
  return capsule->radius * transform().localScale().x;
}

void AbstractUnit::Construct(engine::DiContainer& container) {
  if (auto* borders = container.TryResolve<IGameBordersService>()) _gameBordersService = borders;
}

// A unit without a UnitState counts as IDLE, so CanAttack is true for it with the initial
// AttackStates.
bool AbstractUnit::IsInState(const std::vector<UNITSTATE>& states) {
  UnitState* s = State();
  const UNITSTATE current = s ? s->State() : UNITSTATE::IDLE;
  return std::find(states.begin(), states.end(), current) != states.end();
}

bool AbstractUnit::CanAttack() { return IsInState(AttackStates); }

void AbstractUnit::DisableBodyTrigger() {
  if (engine::CapsuleCollider* capsule = Capsule()) capsule->isTrigger = true;
  // A trigger capsule no longer rests on the floor, so the frozen height keeps the body from
  // falling. The assignment replaces earlier constraints, including any on x or rotation.
  if (engine::Rigidbody* rb = Rb()) rb->constraints = engine::RigidbodyConstraints::FreezePositionY;
}

void AbstractUnit::Initialization() {
  Capsule();
  Rb();
  // The mask is worked out from unitType at this moment, so the type must be set before the object
  // awakes; a later change needs another call.
  if (unitType == UnitType::Player)
    HitLayerMask = engine::LayerMask::GetMask({UnitUtils::EnemyLayerName(), UnitUtils::DestroyableLayerName()});
  else
    HitLayerMask = engine::LayerMask::GetMask(
        {UnitUtils::PlayerLayerName(), UnitUtils::DestroyableLayerName(), UnitUtils::SkillLayerName()});
  _commandInvoker = std::make_unique<UnitCommandInvoker>(this);
}

void AbstractUnit::StartUnit() {
  UnitStatsManager* stats = StatsManager();
  // The search keeps a repeated call from adding JUMPING twice.
  if (stats && !stats->InvulnerableDuringJump &&
      std::find(HitableStates.begin(), HitableStates.end(), UNITSTATE::JUMPING) == HitableStates.end())
    HitableStates.push_back(UNITSTATE::JUMPING);
}

void AbstractUnit::SetSkin(engine::DiContainer* container, const std::string& skinTemplate, int skinIndex,
                           const std::string& icon, const std::string& label) {
  if (AbstractUnitAnimator* old = UnitAnimator()) {
    gameObject().engine().Destroy(&old->gameObject());
    _unitAnimator.Reset();
  }
  engine::Engine& e = gameObject().engine();
  engine::InstantiateOptions options;
  options.parent = &transform();
  engine::GameObject* model = container
                                  ? engine::DiInstantiate(*container, engine::TemplateRegistry::Of(e), skinTemplate, options)
                                  : engine::TemplateRegistry::Of(e).Instantiate(skinTemplate, options);
  // The old model is already gone at this point; name, icon and hub stay as they were.
  if (!model) return;  // the registry said why
  model->transform().setLocalRotation(engine::Quaternion::Euler(0, -90, 0));
  if (HealthSystem* health = Health()) {
    // An empty label keeps the current name, while the icon is overwritten even when empty.
    if (!label.empty()) health->UnitName = label;
    health->UnitIcon = icon;
  }
  // Taken from the new model itself, because a search among the children could still meet the old
  // animator while its destruction is pending.
  _unitAnimator = model->GetComponent<AbstractUnitAnimator>();
  if (skinIndex >= 0)
    if (AbstractUnitAnimator* animator = _unitAnimator.Get()) animator->SelectSkin(skinIndex);
  if (IUnitCombat* hub = Combat()) hub->AnimatorChanged();
}

AbstractUnit* AbstractUnit::InitializePreset(const engine::Vector3& skinSize, const MovementStats& movement) {
  // skinSize is added to the normal size: 0.1 on each axis gives a scale of 1.1, and zero leaves
  // 1.
  transform().setLocalScale(engine::Vector3::one() + skinSize);
  if (AbstractMovement* m = Movement()) m->move = movement;
  return this;
}

void AbstractUnit::Execute(std::shared_ptr<ICommand> command) {
  // Lets a command run even before Initialization has made the invoker.
  if (!_commandInvoker) _commandInvoker = std::make_unique<UnitCommandInvoker>(this);
  _commandInvoker->Execute(std::move(command));
}

void AbstractUnit::MoveBodyToAnimator() {
  AbstractUnitAnimator* animator = UnitAnimator();
  if (!animator) return;
  // The world position must be read before the model is reset, or the distance the animation
  // covered would be lost. With the unit at x = 2 and the model at 2.5, the body is sent to 2.5.
  const engine::Vector3 root = animator->transform().position();
  animator->transform().setLocalPosition(engine::Vector3::zero());
  if (engine::Rigidbody* rb = Rb())
    rb->MovePosition(root);
  else
    transform().setPosition(root);
}

const std::string& AbstractUnit::UnitName() {
  HealthSystem* h = Health();
  return h ? h->UnitName : _unitName;
}

const std::string& AbstractUnit::UnitIcon() {
  HealthSystem* h = Health();
  return h ? h->UnitIcon : _unitIcon;
}

void AbstractUnit::SetIdentity(std::string unitName, std::string unitIcon) {
  if (HealthSystem* h = Health()) {
    h->UnitName = unitName;
    h->UnitIcon = unitIcon;
  }
  // Kept as well as the health component's copy, as the fallback UnitName and UnitIcon use without
  // one. The moves come last because the strings are still copied above.
  _unitName = std::move(unitName);
  _unitIcon = std::move(unitIcon);
}

void AbstractUnit::Awake() { Initialization(); }

void AbstractUnit::OnEnable() {
  if (SimpleBlobShadow* shadow = Shadow()) shadow->gameObject().SetActive(true);
}

void AbstractUnit::Start() {
  StartUnit();
  // At the scene root the shadow no longer follows the unit's activation or destruction, so
  // OnEnable, OnDisable and OnDestroy handle both by hand.
  if (SimpleBlobShadow* shadow = Shadow()) shadow->transform().SetParent(nullptr);
}

void AbstractUnit::OnDisable() {
  // Reads the cached reference only, so disabling starts no new search; a shadow already being
  // destroyed is left alone.
  if (SimpleBlobShadow* shadow = _shadow.Get())
    if (!shadow->IsPendingDestroy()) shadow->gameObject().SetActive(false);
}

void AbstractUnit::OnDestroy() {
  if (SimpleBlobShadow* shadow = _shadow.Get()) gameObject().engine().Destroy(&shadow->gameObject());
}

void AbstractUnit::OnTriggerEnter(engine::Collider& other) { TriggerInvoked.Raise(&other.gameObject()); }

void AbstractUnit::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) CollisionInvoked.Raise(&collision.collider->gameObject());
}

}  // namespace game
