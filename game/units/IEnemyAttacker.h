#pragma once
// What the enemy registry asks of an enemy to share out the turns to attack the hero; the
// enemy controller (game/enemies) implements it. ENEMYTACTIC is an enemy's standing in that
// share-out: ENGAGE (attacking or cleared to), STANDSTILL, WAITFORATTACK (waiting its turn),
// WAITFORENGAGE (demoted by an enemy that was hit).

namespace game {

enum class ENEMYTACTIC { ENGAGE = 0, STANDSTILL = 1, WAITFORATTACK = 2, WAITFORENGAGE = 3 };

class IEnemyAttacker {
 public:
  virtual ~IEnemyAttacker() = default;
  // Game time before which the enemy does not start an attack.
  virtual float NextAttackTime() const = 0;
  // Capsule distance to its target (a large number without one).
  virtual float Distance() = 0;
  virtual bool HasRunningSkill() = 0;
  // The use priority of the skill it would use next; false when it has none (a counter
  // attack runs).
  virtual bool PreparedPriority(int* priority) = 0;
  virtual ENEMYTACTIC Tactic() const = 0;
  // Writes the tactic without telling anyone (the registry's share-out).
  virtual void SetEnemyTactic(ENEMYTACTIC tactic) = 0;
  virtual void EnableAI(bool value) = 0;
  // Queues a named event ("TakeHit", "CounterAttack", "Defend", "Evade") for the enemy's
  // behaviour tree.
  virtual void SendBehaviourEvent(const char* name) = 0;
};

}  // namespace game
