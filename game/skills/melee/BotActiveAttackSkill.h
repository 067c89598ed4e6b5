#pragma once
// The enemy's melee combo: once started it plays every attack unless a kill or an
// interruption ends it early, and it starts only while the enemy's target stands on the
// ground (CanAttackInAir). Its last regular hit keeps the configured values (no forced
// knockdown), and it does not turn to the nearest enemy between attacks.
//
// An enemy combo that cannot start (no attack prepared) logs one line joined from "Can't
// start attack in {0} state, index of attack", " {0} combo {1}", " playerOnGround {0}" and
// " canAttackInAir {0}", and is interrupted.
// The enemy's target is the one its combat hub fights (EnemyCombatManager); no target reads
// as "in the air" (not available).

#include "game/skills/melee/ActiveAttackSkill.h"

namespace game {

class BotActiveAttackSkill : public ActiveAttackSkill {
 public:
  using ActiveAttackSkill::ActiveAttackSkill;

  bool IsAvailable() override;
  // The enemy's target stands on the ground; false without a target.
  bool CanAttackInAir();

 protected:
  void StartAttack() override;
  void TryAutoContinueAttack() override { continueAttack = true; }
  SendPolicy Policy() const override {
    SendPolicy policy;
    policy.turnToNearestEnemy = false;
    policy.lastRegularHitKnocksDown = false;
    policy.lastRegularHitFillsCombo = false;
    return policy;
  }

 private:
  AbstractUnit* EnemyTarget();
};

}  // namespace game
