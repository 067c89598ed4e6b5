/*
 * Holds an enemy in the web, throws him along an arc and hurts him on landing. Hold is the one
 * switch for his captivity: OnUse turns it on, and the landing, completion or interruption turns
 * it off, with _holding keeping repeated calls harmless. Fly runs over many frames and keeps its
 * own handle to the enemy, since he can be destroyed between any two of them.
 */
#include "game/skills/web/ThrowingUnitBehaviour.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitUtility.h"

namespace game {

ThrowingUnitBehaviour::ThrowingUnitBehaviour(AbstractUnit* hero, const WebThrowSkillModel& model,
                                             WebThrowDrawer* drawer, AbstractUnit* thrown)
    : AbstractThrowingObjectBehaviour(hero, model, drawer), _thrown(thrown) {}

engine::Transform* ThrowingUnitBehaviour::ThrowingObject() const {
  AbstractUnit* thrown = _thrown.Get();
  return thrown ? &thrown->transform() : nullptr;
}

// Acts only on a change of _holding, so the Hold(false) in SkillComplete does nothing after a
// landing that already let him go. Releasing restores gravity and layer but leaves his unit state
// alone; SkillInterrupt deals with that itself.
void ThrowingUnitBehaviour::Hold(bool held) {
  AbstractUnit* enemy = _thrown.Get();
  if (!enemy || held == _holding) return;
  _holding = held;
  if (AbstractMovement* movement = enemy->Movement()) {
    if (held) {
      movement->StopMove();
      movement->StopForce();
    }
    movement->Gravity(!held);
  }
  if (held) {
    if (UnitState* state = enemy->State()) state->State(UNITSTATE::HIT);
    if (AbstractUnitAnimator* animator = enemy->UnitAnimator()) animator->SetTrigger(Data().enemyStunnTrigger);
  } else {
    UnitUtils::RestoreLayer(enemy);
  }
}

void ThrowingUnitBehaviour::OnUse() {
  ForgetContacts();
  Hold(true);
}

// The co_return makes this a coroutine that finishes as soon as it runs, so the pull adds no
// waiting of its own.
engine::Routine ThrowingUnitBehaviour::Pull() { co_return; }

void ThrowingUnitBehaviour::RotateObjectPreparations() {
  AbstractUnit* enemy = _thrown.Get();
  if (!enemy) return;
  UnitUtils::UseIgnoreRaycastLayer(enemy);
  if (AbstractUnitAnimator* animator = enemy->UnitAnimator()) animator->SetTrigger(Data().enemyRotateLoopTrigger);
}

bool ThrowingUnitBehaviour::Touches(AbstractUnit* other) const {
  AbstractUnit* thrown = _thrown.Get();
  return thrown && UnitUtility::DistanceToUnit(thrown, other) <= 0;
}

engine::Routine ThrowingUnitBehaviour::Fly(ThrowingUnitBehaviour* self) {
  const WebThrowSkillModel& m = self->Data();
  engine::Ref<AbstractUnit> enemy = self->_thrown;
  if (!enemy) co_return;
  if (AbstractUnitAnimator* a = enemy->UnitAnimator()) a->SetTrigger(m.enemyRotateToThrowTrigger);
  float throwTime = 0;
  // TurnIntoThrow writes the flight's length into throwTime, which is not usable before this wait
  // ends. The enemy may have vanished meanwhile, hence the check after it.
  co_await TurnIntoThrow(self, &throwTime);
  if (!enemy) co_return;
  self->OnThrowAction.Raise(RotateEndAction);
  if (AbstractUnitAnimator* animator = self->HeroAnimator()) animator->SetTrigger(m.throwTrigger);
  if (AbstractUnitAnimator* a = enemy->UnitAnimator()) a->SetTrigger(m.enemyFallTrigger);
  self->RemoveWebAction.Raise();
  const engine::Vector3 land = self->LandPoint();
  const engine::Vector3 from = enemy->transform().position();
  // With a throwTime of 0 the loop is skipped, so the division by it below is never reached and he
  // is put straight on the landing point.
  for (float t = 0; t < throwTime; t += engine::Time::deltaTime()) {
    AbstractUnit* thrown = enemy.Get();
    if (!thrown) co_return;
    const float s = t / throwTime;
    engine::Vector3 p = engine::Vector3::Lerp(from, land, s);
    // The sine lifts the straight path by up to 1 in mid-flight and by nothing at the ends: from
    // height 2 to 0, s = 0.5 gives 1 + 1 = 2.
    p.y = engine::Mathf::Lerp(from.y, land.y, s) + std::sin(engine::Mathf::PI * s) * 1.0f;
    thrown->transform().setPosition(p);
    if (s >= 0.4f) {
      UnitUtils::RestoreLayer(thrown);
      self->SplashOnContact();
    }
    co_await engine::NextFrame{};
  }
  if (AbstractUnit* thrown = enemy.Get()) {
    // The last s in the loop stays below 1, so the exact landing point is set here.
    thrown->transform().setPosition(land);
    // He is released before the hit, so the ground reaction starts with his gravity and layer
    // restored.
    self->Hold(false);
    DamageObjectPtr fall = DamageObject::Copy(m.fallDamage.get());
    fall->inflictor = self->Hero();
    fall->priority = m.breakPriority;
    fall->overridedData.reaction = ReactionType::GroundHit;
    fall->skillInvoker = SkillType::WebThrow;
    if (CombatManager* hub = CombatManager::Of(thrown)) hub->TakeHit(fall);
  }
  co_await engine::NextFrame{};
}

void ThrowingUnitBehaviour::SkillComplete() {
  Hold(false);
  ForgetContacts();
}

void ThrowingUnitBehaviour::SkillInterrupt(WebThrowStage stage) {
  AbstractUnit* enemy = _thrown.Get();
  // Read before SkillComplete, which clears _holding; an enemy who has already landed is therefore
  // not knocked down again.
  const bool held = _holding;
  SkillComplete();
  if (!enemy || !held) return;
  if (stage == WebThrowStage::Pull) {
    // Only a unit still in HIT is set to IDLE, so a state he has entered since is not overwritten.
    if (UnitState* state = enemy->State(); state && state->State() == UNITSTATE::HIT) state->State(UNITSTATE::IDLE);
  } else if (CombatManager* hub = CombatManager::Of(enemy)) {
    hub->StartReaction(ReactionType::Knockdown, nullptr);
  }
}

}  // namespace game
