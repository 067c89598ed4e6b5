#pragma once
// The spin both thrown objects share, and what the stages have in common.
//
// - Pull: the hero's WebThrowDrawer radius becomes rotateDistance, then the object's Pull.
// - Rotate: the object's preparations; then it circles the hero's chest (a positive turn, see
//   AbstractWebThrowSkill) through minRotation - pullAngle degrees over that many spins of the
//   hero's rotate clip, rising RotateHeight (rotateHeightCurve) and moving out to
//   rotateDistance; then the landing point is chosen (CalculateLandPoint, held short of the
//   stage's walls), the drawer records the throw, and the spin goes on as far as the release
//   needs. Every frame of the spin knocks off whoever stands on the line from the hero's chest
//   to the object.
// - Throw: the hero faces the landing point, then the object's Throw. TurnIntoThrow is its
//   first part for both: the hero's turn into the throw, the object turning its share of
//   pullAngle and rising its share of RotateHeight (throwHeightCurve).
// - SplashOnContact: each opponent of the hero the flying object touches (Touches) takes
//   fallSplashDamage once per contact (the throw's own hit).
// Every routine ends at once when the object is gone.

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/skills/web/IThrowingObjectBehaviour.h"

namespace game {

class AbstractUnit;
class AbstractUnitAnimator;
class WebThrowDrawer;

class AbstractThrowingObjectBehaviour : public IThrowingObjectBehaviour {
 public:
  AbstractThrowingObjectBehaviour(AbstractUnit* hero, const WebThrowSkillModel& model, WebThrowDrawer* drawer);

  engine::Routine StageBehaviour(WebThrowStage stage) override;
  // Where the throw lands (set once the first part of the spin is over).
  engine::Vector3 LandPoint() const { return _land; }

 protected:
  virtual engine::Routine Pull() = 0;
  virtual float RotateHeight() const = 0;
  virtual void RotateObjectPreparations() = 0;
  virtual engine::Routine Throw() = 0;
  // The flying object touches this unit now.
  virtual bool Touches(AbstractUnit* other) const = 0;
  // The unit thrown (skipped by the aim and the splash), or null.
  virtual AbstractUnit* ThrownUnit() const { return nullptr; }

  static engine::Routine TurnIntoThrow(AbstractThrowingObjectBehaviour* self, float* throwTime);
  void SplashOnContact();
  void ForgetContacts() { _touching.clear(); }

  AbstractUnit* Hero() const { return _hero.Get(); }
  AbstractUnitAnimator* HeroAnimator() const;
  const WebThrowSkillModel& Data() const { return *_model; }
  engine::Vector3 Chest() const;

 private:
  static engine::Routine Rotate(AbstractThrowingObjectBehaviour* self);
  // Turns the object `degrees` round the hero's chest over `duration`, rising `rise` eased by
  // `curve`, moving out to the orbit over `orbitDuration` (0: not at all).
  static engine::Routine Spin(AbstractThrowingObjectBehaviour* self, float duration, float degrees, float rise,
                              const engine::AnimationCurve* curve, float orbitDuration);

  engine::Ref<AbstractUnit> _hero;
  const WebThrowSkillModel* _model;
  engine::Ref<WebThrowDrawer> _drawer;
  engine::Vector3 _local;  // the object from the spin's centre, before its turn
  float _angle = 0;        // degrees turned so far
  float _height = 0;       // the rise so far
  float _baseY = 0;        // the object's height when the spin began
  engine::Vector3 _land;
  std::vector<engine::Ref<AbstractUnit>> _touching;  // opponents the flying object touches now
};

}  // namespace game
