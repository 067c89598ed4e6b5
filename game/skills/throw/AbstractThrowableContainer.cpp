/*
 * Carries a held object through its flight to the contact that breaks it. Awake finds the collider
 * and the flight component, Init supplies the settings, and Throw needs both for a flight. The
 * collider's enabled flag doubles as the state, off while held and on once thrown, and both
 * LateUpdate and OnTriggerEnter read it. The first accepted contact calls the subclass's
 * BreakContainer, which stops the motion and destroys the object.
 */
#include "game/skills/throw/AbstractThrowableContainer.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/combat/ThrowController.h"
#include "game/foundation/pools/PoolsManager.h"
#include "game/foundation/pools/ProgressivePoolObject.h"
#include "game/skills/throw/AbstractThrowSkillModel.h"
#include "game/units/AbstractUnit.h"

namespace game {

void AbstractThrowableContainer::Awake() {
  col = gameObject().GetComponent<engine::Collider>();
  thrower = gameObject().GetComponent<ThrowController>();
  if (col) col->setEnabled(false);
}

// Looked up on first use, so it does not depend on Awake having run. While no body is found, each
// call searches again.
engine::Rigidbody* AbstractThrowableContainer::Rb() {
  if (!rigidbody) rigidbody = gameObject().GetComponent<engine::Rigidbody>();
  return rigidbody;
}

void AbstractThrowableContainer::Init(const AbstractThrowSkillModel& model, AbstractUnit* unit) {
  if (engine::Rigidbody* body = Rb()) body->useGravity = false;
  if (col) col->setEnabled(false);
  // Only a pointer is kept, so the model must outlive the container.
  settings = &model;
  receiver = engine::Ref<AbstractUnit>(unit);
}

void AbstractThrowableContainer::LateUpdate() {
  // Throw clears the parent and enables the collider, so this no longer applies in flight and does
  // not pull the container back.
  if (col && !col->enabled() && transform().parent()) transform().setLocalPosition(engine::Vector3::zero());
}

void AbstractThrowableContainer::Throw(const engine::Vector3& point) {
  engine::Debug::Log("Throw potion container");
  transform().SetParent(nullptr, true);
  if (col) col->setEnabled(true);
  // Without a flight component or settings there is no flight: the container just gets gravity and
  // drops from the hand's position.
  if (!thrower || !settings) {
    EndOfThrow();
    return;
  }
  thrower->Throw(settings->heightCurve, settings->flyDuration, settings->maxHeight, point, true, [this] { EndOfThrow(); });
}

void AbstractThrowableContainer::EndOfThrow() {
  if (engine::Rigidbody* body = Rb()) body->useGravity = true;
}

void AbstractThrowableContainer::OnTriggerEnter(engine::Collider& other) {
  // The broken flag lets one contact through. A container touching the floor and a unit together
  // would otherwise break twice and leave two fields.
  if (broken || !col || !col->enabled()) return;
  engine::GameObject& object = other.gameObject();
  if (!triggerLayers.Contains(object.layer())) return;
  AbstractUnit* thrownBy = receiver.Get();
  if (thrownBy && object.GetComponent<AbstractUnit>() == thrownBy) return;
  broken = true;
  BreakContainer(transform().position());
}

// Both sources of motion have to be stopped: the flight component during the throw, gravity and
// velocity once it has ended.
void AbstractThrowableContainer::StopFlying() {
  StopAllCoroutines();
  if (thrower) thrower->Stop();
  if (engine::Rigidbody* body = Rb()) {
    body->useGravity = false;
    body->velocity = engine::Vector3::zero();
  }
}

void PoisonContainer::BreakContainer(const engine::Vector3& position) {
  engine::Debug::Log("Break potion container");
  StopFlying();
  engine::Engine& engine = gameObject().engine();
  // Null when Init was not called or the settings belong to another model. No field is made then,
  // but the effect and the destruction still follow.
  auto* poison = dynamic_cast<const ThrowPoisonSkillModel*>(settings);
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Of(engine);
  if (poison && templates.Has(field)) {
    engine::InstantiateOptions options;
    options.position = position;
    // Init has to come before StartAttackSequence, whose routine reads the settings that Init
    // stores.
    if (engine::GameObject* made = templates.Instantiate(field, options))
      if (auto* cloud = made->GetComponent<PoisonField>()) cloud->Init(poison->poisonSettings, receiver.Get())->StartAttackSequence();
  } else {
    engine::Debug::LogError("Poison container " + gameObject().name() + " has no field template \"" + field + "\"");
  }
  if (PoolsManager* pools = PoolsManager::Instance(); pools && !spawnEffect.empty())
    if (ProgressivePoolObject* effect = pools->RetrieveElement<ProgressivePoolObject>(spawnEffect))
      effect->transform().setPosition(position);
  engine.Destroy(&gameObject());
}

void GrenadeContainer::BreakContainer(const engine::Vector3&) {
  engine::Debug::Log("Break potion container");
  StopFlying();
  gameObject().engine().Destroy(&gameObject());
}

}  // namespace game
