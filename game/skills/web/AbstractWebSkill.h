#pragma once
// The base of the hero's web skills: the enemy the web holds, the web itself, and what every
// web skill does with them.
//
// - selectedEnemy: set by the launcher (SetTarget, Use) or found by TargetIsFounded. While the
//   skill runs its availability tests never change it (the launcher asks them of a running
//   skill too).
// - NotEnemyInAir: false without an enemy; otherwise true unless its GroundHit or AirLaunch
//   reaction runs.
// - TargetIsFounded: the web target finder over usageRange ahead, else behind (the range
//   negated); true when one is found and alive (a dead one stays selected, false).
// - TurnToEnemy: the animator looks at the enemy on the floor plane; facing Left when the
//   enemy's x is larger, else Right (equal x: Right).
// - RemovingWebRope(detachSpawn, detachTarget): releases the held web (see RopeWebRenderer)
//   and forgets it; without a web nothing. RemovingWebRope() lets go of the hand end only.
// - The web on the enemy's body ("_Opacity" of its Web element): AddWebMeshInstantly (a
//   running fade stops; opacity 1, shown), RemoveWebMeshInstantly (hidden, opacity 0),
//   RemoveWebMeshDuringTime(t) (a fade over t on the spawner; one at a time; it finishes on
//   the enemy it started on, even after another is selected).
// - AttackEnded: the hand end of the web released, the animation events dropped, the hit box
//   stopped, the web on the enemy fading over 0.1 s. OnInterrupt: AttackEnded, then the web
//   on the enemy goes at once.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/web/IWebSkill.h"
#include "game/skills/web/RopeWebRenderer.h"
#include "game/skills/web/WebSkillModel.h"

namespace game {

class AbstractWebSkillBase : public AbstractActiveSkillBase, public IWebSkill {
 public:
  static inline const char* const OpacityName = "_Opacity";

  AbstractWebSkillBase(AbstractUnit* unit, const WebSkillModel& model) : AbstractActiveSkillBase(unit, model) {}

  // IWebSkill
  void Use(AbstractUnit* targetUnit, engine::Ref<RopeWebRenderer> webRope) override;
  void SetTarget(AbstractUnit* targetUnit) override;

  AbstractUnit* SelectedEnemy() const { return selectedEnemy.Get(); }
  RopeWebRenderer* Web() const { return web.Get(); }
  bool NotEnemyInAir() const;
  bool TargetIsFounded();

 protected:
  const WebSkillModel& WebModel() const { return static_cast<const WebSkillModel&>(Model()); }
  void OnInterrupt() override;
  virtual void AttackEnded();
  void TurnToEnemy();
  void RemovingWebRope() { RemovingWebRope(true, false); }
  void RemovingWebRope(bool detachSpawn, bool detachTarget);
  void AddWebMeshInstantly();
  void RemoveWebMeshInstantly();
  void RemoveWebMeshDuringTime(float duration);
  // Shoots a web from the hero's right hand to `target` and holds it (a held web is let go
  // at the hand first).
  void ShootWeb(engine::Transform* target, float duration, WebType type);
  // The stage's horizontal extent for the finders (unlimited without a borders service).
  engine::Vector2 StageRange() const;
  // A bone of a unit's animator, else its transform.
  static engine::Transform* BoneOf(AbstractUnit* unit, int bone);

  engine::Ref<AbstractUnit> selectedEnemy;
  engine::Ref<RopeWebRenderer> web;

 private:
  static void SetWebMeshOpacity(AbstractUnit* enemy, float opacity, bool show);
  static engine::Routine FadeWeb(engine::Ref<AbstractUnit> enemy, float duration);
  void StopFade();

  engine::RoutineHandle _webHideRoutine;
};

// A web skill with its own model class TModel (a WebSkillModel).
template <class TModel>
class AbstractWebSkill : public AbstractWebSkillBase {
 public:
  AbstractWebSkill(AbstractUnit* unit, const TModel& model) : AbstractWebSkillBase(unit, model) {}
  const TModel& Data() const { return static_cast<const TModel&>(Model()); }
};

}  // namespace game
