/*
 * Swings a caught object in circles around the hero and brings it to the angle from which it is
 * thrown. StageBehaviour selects the routine for a stage; Rotate plans two turns and lets Spin
 * carry them out, and TurnIntoThrow adds the last part. They share the orbit: _local is the flat
 * offset from the hero, _baseY the height of the circle, and _angle and _height grow from one Spin
 * to the next. Rotate must therefore run before TurnIntoThrow, and before the throw stage, which
 * reads _land. SplashOnContact separately hurts opponents that the object touches.
 */
#include "game/skills/web/AbstractThrowingObjectBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/core/HumanBodyBones.h"
#include "game/skills/web/AbstractWebThrowSkill.h"
#include "game/skills/web/WebThrowDrawer.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitAnimatorPreset.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// A curve without keys eases linearly.
float Ease(const engine::AnimationCurve* curve, float s) {
  return curve && curve->length() > 0 ? curve->Evaluate(s) : s;
}

// A vector shorter than about a millionth has no usable direction and gives zero, which avoids a
// division by zero when two points lie above each other.
engine::Vector3 FlatUnit(engine::Vector3 v) {
  v.y = 0;
  const float m = v.Magnitude();
  return m > 1e-6f ? v / m : engine::Vector3();
}

}  // namespace

// The model is kept by address, not copied, so it has to outlive the behaviour.
AbstractThrowingObjectBehaviour::AbstractThrowingObjectBehaviour(AbstractUnit* hero, const WebThrowSkillModel& model,
                                                                 WebThrowDrawer* drawer)
    : _hero(hero), _model(&model), _drawer(drawer) {}

AbstractUnitAnimator* AbstractThrowingObjectBehaviour::HeroAnimator() const {
  AbstractUnit* hero = Hero();
  return hero ? hero->UnitAnimator() : nullptr;
}

// Falls back to the unit's own position without a chest bone, and to the origin without a hero.
engine::Vector3 AbstractThrowingObjectBehaviour::Chest() const {
  AbstractUnit* hero = Hero();
  if (!hero) return {};
  AbstractUnitAnimator* animator = hero->UnitAnimator();
  engine::Transform* chest = animator ? animator->GetBone(HumanBodyBones::Chest) : nullptr;
  return chest ? chest->position() : hero->transform().position();
}

engine::Routine AbstractThrowingObjectBehaviour::StageBehaviour(WebThrowStage stage) {
  switch (stage) {
    case WebThrowStage::Pull:
      if (WebThrowDrawer* drawer = _drawer.Get()) drawer->radius = Data().rotateDistance;
      return Pull();
    case WebThrowStage::Rotate:
      return Rotate(this);
    case WebThrowStage::Throw:
      break;
  }
  AbstractUnit* hero = Hero();
  // Needs the _land that Rotate worked out. A hero at x 5 with the landing point at 2 is given
  // Right, so the hero's direction is away from the landing side.
  if (AbstractMovement* movement = hero ? hero->Movement() : nullptr)
    movement->Direction(hero->transform().position().x > _land.x ? DIRECTION::Right : DIRECTION::Left);
  return Throw();
}

engine::Routine AbstractThrowingObjectBehaviour::Spin(AbstractThrowingObjectBehaviour* self, float duration,
                                                      float degrees, float rise, const engine::AnimationCurve* curve,
                                                      float orbitDuration) {
  const WebThrowSkillModel& m = self->Data();
  const float startAngle = self->_angle;
  const float startHeight = self->_height;
  // At least one fixed step, so a zero or negative duration neither divides by zero nor skips the
  // loop.
  duration = std::max(duration, engine::Time::fixedDeltaTime());
  for (float t = 0; t < duration;) {
    engine::Transform* thrown = self->ThrowingObject();
    AbstractUnit* hero = self->Hero();
    // The object or the hero can vanish during a wait, so both are fetched anew on each pass.
    // Leaving here keeps the angle and height of the last step.
    if (!thrown || !hero) co_return;
    // Each pass feeds the offset corrected so far back in, drawing it toward rotateDistance. An
    // orbitDuration of 0 leaves the radius alone.
    if (orbitDuration > 0 && t > 0)
      self->_local = AbstractWebThrowSkill::CorrectDistance(std::min(t / orbitDuration, 1.0f), self->_local,
                                                            m.rotateDistance);
    const float s = std::min(t / duration, 1.0f);
    // Computed from the start rather than added up per frame, so uneven frames cause no drift: 300
    // degrees over 1 second stand at 150 after 0.5.
    self->_angle = startAngle + degrees * s;
    self->_height = startHeight + rise * Ease(curve, s);
    const engine::Vector3 chest = self->Chest();
    // The circle follows the hero sideways, but its height stays at _baseY, so a chest moving up
    // and down does not shake the object.
    const engine::Vector3 centre(chest.x, self->_baseY, chest.z);
    const engine::Vector3 at =
        centre + AbstractWebThrowSkill::Rotate(self->_local, self->_angle) + engine::Vector3(0, self->_height, 0);
    thrown->setPosition(at);
    AbstractWebThrowSkill::KnockOffAttempt(hero, m, chest, engine::Vector3(at.x, chest.y, at.z));
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  // The loop ends before a step at exactly the full duration. Setting the end values lets the next
  // Spin continue without a gap.
  self->_angle = startAngle + degrees;
  self->_height = startHeight + rise;
}

engine::Routine AbstractThrowingObjectBehaviour::Rotate(AbstractThrowingObjectBehaviour* self) {
  const WebThrowSkillModel& m = self->Data();
  engine::Transform* thrown = self->ThrowingObject();
  AbstractUnit* hero = self->Hero();
  if (!thrown || !hero) co_return;
  self->RotateObjectPreparations();
  AbstractUnitAnimator* animator = self->HeroAnimator();
  const float oneSpin = animator ? animator->SetTrigger(m.rotateTrigger) : 0.0f;
  const float minimalRotateAngle = std::max(0.0f, m.minRotation - m.pullAngle);
  // The trigger's clip length serves as the time of one full turn. With minRotation 720, pullAngle
  // 90 and a clip of 0.5 seconds, 630 degrees take 0.875 seconds.
  const float allSpins = oneSpin * minimalRotateAngle / 360.0f;
  const engine::Vector3 chest = self->Chest();
  self->_baseY = thrown->position().y;
  self->_local = thrown->position() - engine::Vector3(chest.x, self->_baseY, chest.z);
  self->_local.y = 0;
  self->_angle = self->_height = 0;
  co_await Spin(self, allSpins, minimalRotateAngle, self->RotateHeight(), &m.rotateHeightCurve,
                std::min(m.correctDistanceDuration, allSpins));
  thrown = self->ThrowingObject();
  if (!thrown || !self->Hero()) co_return;
  const engine::Vector3 c = self->Chest();
  const engine::Vector3 centre(c.x, self->_baseY, c.z);
  // Found only after the first turn, from where the hero stands now, and shortened at stage walls.
  // The angles below are measured against it.
  self->_land = UnitUtility::ShortOfStageWalls(self->ThrownUnit(), hero->transform().position(),
                                               AbstractWebThrowSkill::CalculateLandPoint(hero, m, self->ThrownUnit()));
  const engine::Vector3 at = thrown->position();
  const float initial = AbstractWebThrowSkill::GetCorrectAngle(at, centre, self->_land);
  engine::Debug::Log(engine::Format("Init is {0}", initial));
  // Stops pullAngle short of the throwing angle, which leaves room for TurnIntoThrow. With
  // pullAngle 90, an initial 200 gives 110, and 60 is first raised to 420 and gives 330.
  const float rotateAngle = (initial < m.pullAngle ? initial + 360 : initial) - m.pullAngle;
  if (WebThrowDrawer* drawer = self->_drawer.Get()) {
    drawer->targetDirection = FlatUnit(self->_land - centre);
    drawer->throwedObjectDirection = FlatUnit(at - centre);
    drawer->rotateAngle = rotateAngle;
    drawer->rotateToThrowAngle = m.pullAngle;
    drawer->throwPosition = centre - FlatUnit(self->_land - centre) * m.rotateDistance;
  }
  // Too short a rest gets a full extra turn: 110 against a rotateToThrowAngle of 120 becomes 470.
  // With pullAngle 90 and 0.5 seconds a turn, the time below is 440 / 360 * 0.5, about 0.61
  // seconds.
  const float spin = rotateAngle < m.rotateToThrowAngle ? rotateAngle + 360 : rotateAngle;
  engine::Debug::Log(engine::Format("New angle is {0}", spin));
  const float spinTime = (spin - std::abs(m.rotateToThrowAngle - m.pullAngle)) / 360.0f * oneSpin;
  co_await Spin(self, spinTime, spin, 0, nullptr, 0);
}

// Writes throwTime before its first wait, so the caller's variable must still exist when the
// routine runs.
engine::Routine AbstractThrowingObjectBehaviour::TurnIntoThrow(AbstractThrowingObjectBehaviour* self,
                                                               float* throwTime) {
  const WebThrowSkillModel& m = self->Data();
  AbstractUnitAnimator* animator = self->HeroAnimator();
  const float turn = animator ? animator->SetTrigger(m.rotateToThrowTrigger) : 0.0f;
  const float clip = animator ? animator->preset.GetDuration(m.throwTrigger) : 0.0f;
  *throwTime = std::max(0.1f, clip);
  // Covers only a share of pullAngle. With 90 degrees, a turn of 0.4, a throwTime of 0.6 and
  // extraRotationDuration 0.5 it is 90 * 0.4 / 0.7, about 51 degrees. The height takes the curve's
  // value at 0.4. The lower limit on throwTime keeps the second divisor above zero.
  co_await Spin(self, turn, m.pullAngle * turn / std::max(1e-3f, turn + *throwTime * m.extraRotationDuration),
                self->RotateHeight() * Ease(&m.throwHeightCurve, turn / (turn + *throwTime)), nullptr, 0);
}

// Meant to be called repeatedly: _touching holds the contacts of the previous call, so an opponent
// is hit when contact begins and again only after it has been broken.
void AbstractThrowingObjectBehaviour::SplashOnContact() {
  AbstractUnit* hero = Hero();
  CombatManager* hub = hero ? CombatManager::Of(hero) : nullptr;
  if (!hub || !ThrowingObject() || !Data().fallSplashDamage) return;
  AbstractUnit* thrown = ThrownUnit();
  std::vector<engine::Ref<AbstractUnit>> touching;
  for (AbstractUnit* other : hub->EnemyAround()) {
    // Opponents of the thrower only (a thrown enemy is of their side, and is skipped).
    if (!other || other == thrown || other == hero || other->unitType == hero->unitType) continue;
    if (!Touches(other)) continue;
    // Recorded before the test for an old contact, so a lasting contact stays known for the next
    // call.
    touching.emplace_back(other);
    const bool already = std::any_of(_touching.begin(), _touching.end(),
                                     [other](const engine::Ref<AbstractUnit>& r) { return r.Get() == other; });
    if (already) continue;  // one hit per contact
    // The hit is copied because the fields set below belong to this throw and must not change the
    // model's own hit.
    DamageObjectPtr splash = DamageObject::Copy(Data().fallSplashDamage.get());
    splash->inflictor = hero;
    splash->skillInvoker = SkillType::WebThrow;
    splash->priority = Data().breakPriority;
    if (CombatManager* otherHub = CombatManager::Of(other)) otherHub->TakeHit(splash);
  }
  _touching = std::move(touching);
}

}  // namespace game
