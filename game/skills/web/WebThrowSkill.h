#pragma once
// The web throw: the launcher's hold follow-up that grabs what the web holds and hurls it.
// Type WebThrow (256). What moves is a thrown-object behaviour, made anew for each throw:
// ThrowingUnitBehaviour for the enemy himself (ThrowTargetType Enemy or EnvironmentItem),
// ThrowingWeaponBehaviour for the weapon in his hands (Weapon).
//
// - Available (the enemy the launcher hands over): the hero in an attack state (ATTACK too in
//   the launcher's hand-over) and on the ground, the enemy on the ground, and by
//   ThrowTargetType: Enemy, the enemy in a WebDisable reaction; Weapon, the enemy holding a
//   weapon his stats let him drop; EnvironmentItem, either.
// - Use: ATTACK; for a weapon the web's far end moves onto the weapon; the behaviour's OnUse.
// - Pull: the web turns taut (line settings, its length tied to the ends) while the pull clip
//   plays; the behaviour's Pull. Rotate: the web taut again; the behaviour's spin. Throw: the
//   behaviour's throw; its "rotateEnded" lets go of the web at both ends.
// - Then the hero turns to the thrown object and is IDLE. The thrown object destroyed at any
//   stage ends the throw at once (completed, nothing more is sent).
// - Interrupted: the web goes and the behaviour is told the stage it was in.
// - Every hit is the skill's own (skillInvoker WebThrow).

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/skills/web/AbstractThrowingObjectBehaviour.h"
#include "game/skills/web/AbstractWebThrowSkill.h"

namespace game {

class WeaponController;

class WebThrowSkill : public AbstractWebThrowSkill {
 public:
  static inline const char* const RotateEndAction = IThrowingObjectBehaviour::RotateEndAction;

  using AbstractWebThrowSkill::AbstractWebThrowSkill;

  SkillType Type() const override { return SkillType::WebThrow; }
  bool IsAvailable() override;
  // Where the current (or last) throw lands, once its spin has found it.
  engine::Vector3 LandPoint() const { return _behaviour ? _behaviour->LandPoint() : engine::Vector3(); }
  // The current (or last) throw's behaviour, or null before the first.
  const AbstractThrowingObjectBehaviour* Behaviour() const { return _behaviour.get(); }

 protected:
  void OnUse() override;
  void OnSkillComplete() override;
  void OnInterrupt() override;
  engine::Routine SkillSequence() override;

 private:
  static engine::Routine Throw(WebThrowSkill* self);
  void MakeHard();
  void Unsubscribe();

  std::shared_ptr<AbstractThrowingObjectBehaviour> _behaviour;
  engine::EventToken _actionToken = 0;
  engine::EventToken _removeToken = 0;
};

}  // namespace game
