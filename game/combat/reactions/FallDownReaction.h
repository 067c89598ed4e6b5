#pragma once
// The fall to the floor after a knockdown, the time on the ground and the stand-up. Works on
// the combat hub's last hit (its knockdown and stand-up variants), read when it starts.
//
// - Fall: the body moves to the model (MoveBodyToAnimator); one frame; skill layer, gravity
//   on, KNOCKDOWN, "KnockDown_Down". Then each physics step: on the floor, the body becomes
//   kinematic and the landing runs. The wait ends after the settings' knockdownWaitLimit
//   with a warning, and the unit lands where it is.
// - Landing: movement stopped, camera shake 0.3, landing dust, GROUNDHIT, the body-fall
//   sound, "KnockDown_End" (clip length L). Then, in the first case that applies:
//   - the record carries damageWhenFall: own layer; a copy of it marked as a ground attack
//     runs through the unit's own handler chain; complete (no stand-up of its own);
//   - health 0 or less: the unit dies; complete;
//   - after L + "knockDuration": own layer, the stand-up animation, STANDUP; after
//     "knockStandupDuration" the combat hub's Ready; complete.
//   A step that ends the reaction meanwhile (the ground attack starts another reaction, the
//   death interrupts every reaction) leaves it ended: it does not complete afterwards.
// - While it falls and lies (from "KnockDown_Down" to its end) it listens to the unit's
//   collisions and triggers and ignores them.
// - End: unless the unit is in DEATH: own layer, the capsule is solid again, the body is not
//   kinematic. Interruption: own layer, not kinematic.

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/FallDownReactionData.h"

namespace game {

class FallDownReaction : public UnitReaction<FallDownReactionData> {
 public:
  explicit FallDownReaction(AbstractUnit* unit) : UnitReaction(unit, ReactionType::FallDown) {}
  ~FallDownReaction() override;

  void Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) override;

 protected:
  void Start() override;
  void OnComplete() override;
  void OnInterrupt() override;

 private:
  static engine::Routine Fall(FallDownReaction* self, DamageObjectPtr firstHit, DamageObjectPtr damageWhenFall);
  void TriggerOrCollision(engine::GameObject* other) { (void)other; }
  void ListenContacts();
  void StopListeningContacts();
  void CompleteIfRunning();

  engine::EventToken _collisionToken = 0;
  engine::EventToken _triggerToken = 0;
};

}  // namespace game
