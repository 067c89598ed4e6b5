#pragma once
// The poison cloud a broken potion leaves: it hurts every unit inside it at a fixed rhythm,
// then fades and goes.
//
// - Init(settings, receiver): leaves its parent, is activated, keeps the settings and the
//   thrower (receiver, a weak handle: the thrower may be gone before the cloud).
// - StartAttackSequence: restarts the attack routine: attacking; attacksCount ticks, each
//   hitting every unit inside (last entered first) and then waiting duration / attacksCount
//   (with attacksCount 0 one wait of duration and no hit); then one frame, the trigger off,
//   not attacking, Stop. With the defaults the ticks fall at 0, 0.5, 1.0 and 1.5 s.
// - TryAttack(unit): a dead unit leaves the list; otherwise it takes Damage(): a copy of
//   settings.damage with inflictor the thrower, forced reaction PoisonHit and skillInvoker
//   ThrowPoison.
// - Units inside: a unit whose collider enters is listed (hit at once when attacking and
//   instantAttackWhenEnter). A unit has several colliders, so the field counts enters per unit
//   and drops it when all have left; each tick hits each unit once. Destroyed units are
//   dropped at every tick.
// - Stop: without an animator DestroySelf; otherwise the stopTrigger plays and its clip's
//   "DestroySelf" event ends the field. Play: active, trigger on, the startTrigger when not
//   attacking. DestroySelf deactivates and destroys the object.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "game/combat/DamageObject.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
}  // namespace engine

namespace game {

class AbstractUnit;

struct PoisonSettings {
  bool instantAttackWhenEnter = false;
  float duration = 2;
  int attacksCount = 4;
  DamageObjectPtr damage = std::make_shared<DamageObject>();
};

class PoisonField : public engine::Component {
 public:
  PoisonField() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::string startTrigger;
  std::string stopTrigger;

  PoisonField* Init(const PoisonSettings& fieldSettings, AbstractUnit* thrower);
  void StartAttackSequence();
  void Play();
  void Stop();
  void DestroySelf();
  void TryAttack(AbstractUnit* unit);
  DamageObjectPtr Damage() const;
  engine::BoxCollider* Trigger();
  engine::Animator* Anima();
  bool IsAttacking() const { return isAttacking; }
  // The units inside now, first entered first.
  std::vector<AbstractUnit*> Units() const;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  struct Inside {
    engine::Ref<AbstractUnit> unit;
    int enters = 0;
  };
  static engine::Routine AttackRoutine(PoisonField* field);
  void HitEveryUnit();
  void OnAnimationEvent(const std::string& name);

  PoisonSettings settings;
  engine::BoxCollider* trigger = nullptr;
  engine::Animator* anima = nullptr;
  bool animaLooked = false;
  engine::Ref<AbstractUnit> receiver;
  std::vector<Inside> units;
  bool isAttacking = false;
  engine::RoutineHandle attackroutine;
};

}  // namespace game
