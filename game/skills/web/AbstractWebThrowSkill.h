#pragma once
// The geometry the web throw's stages share: which enemy a throw aims at and where the thrown
// one lands, the orbit round the hero, how much further the spin must turn before the release,
// and the knock-off of whoever the spin sweeps through.
//
// Angles are turns about the vertical axis; a positive turn takes -z to -x, -x to +z, +z to +x
// and +x to -z (Rotate).
// - FindTargetToHit(hero, model, thrown): the enemy around the hero (the thrown one skipped)
//   whose x lies in [x + d validTargetDistance.x, x + d validTargetDistance.y] (d the facing,
//   bounds included) nearest to him by capsule distance (ties keep the earlier); none.
// - CalculateLandPoint(hero, model, thrown): no target: throwDistance ahead of the hero; else
//   the target's position, pushed out to minimalThrowDistance from the hero's body along the
//   same line when nearer.
// - CorrectDistance(lerp, local, distance): one step of the orbit's reach: local moved towards
//   the point `distance` along its own direction by the share lerp.
// - GetCorrectAngle(rotated, centre, land): the degrees still to turn so that the object,
//   seen from the centre, points away from the landing point (the release direction): the
//   positive turn from one to the other, in (0, 360] (equal directions: a full turn).
// - KnockOffAttempt(hero, model, from, to): with the hero's "knockOffOnThrowSkill" above 0,
//   every unit on knockOffLayers along the line from `from` to `to` (not the hero, not in HIT)
//   takes knockOffDamage (HitKnockdown, the throw's own hit) through the hero's sender.
// - TurnToSelectedObject: the hero faces the thrown object and turns to it.

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/skills/web/AbstractWebSkill.h"
#include "game/skills/web/WebThrowSkillModel.h"

namespace game {

class WebThrowDrawer;

class AbstractWebThrowSkill : public AbstractWebSkill<WebThrowSkillModel> {
 public:
  AbstractWebThrowSkill(AbstractUnit* unit, const WebThrowSkillModel& model);

  WebThrowStage Stage() const { return throwStage; }
  WebThrowDrawer* Drawer() const { return webDrawer.Get(); }

  static AbstractUnit* FindTargetToHit(AbstractUnit* hero, const WebThrowSkillModel& model, AbstractUnit* thrown);
  static engine::Vector3 CalculateLandPoint(AbstractUnit* hero, const WebThrowSkillModel& model, AbstractUnit* thrown);
  static engine::Vector3 CorrectDistance(float lerp, const engine::Vector3& local, float distance);
  static float GetCorrectAngle(const engine::Vector3& rotated, const engine::Vector3& centre,
                               const engine::Vector3& land);
  static void KnockOffAttempt(AbstractUnit* hero, const WebThrowSkillModel& model, const engine::Vector3& from,
                              const engine::Vector3& to);
  // v turned by `degrees` about the vertical axis (a positive turn as above).
  static engine::Vector3 Rotate(const engine::Vector3& v, float degrees);

 protected:
  engine::Routine TurnToSelectedObject(engine::Transform* thrown);

  WebThrowStage throwStage = WebThrowStage::Pull;
  engine::Ref<WebThrowDrawer> webDrawer;
};

}  // namespace game
