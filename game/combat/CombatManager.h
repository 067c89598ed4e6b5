#pragma once
// The unit component that holds everything a unit fights with: its skill managers and skill
// task manager, its counter attacks, its damage sender and handler chains, its reaction
// manager and the memory of its last hit and last attack.
//
// - CheckForHit(dmg): copies the description with this unit as the attacker, finds the units
//   in the hit box in front of the unit (an axis-aligned box on the unit's hit layers; each
//   unit once, in the order found), sends the copy to them through the sender chain, and
//   hands the copy to the props (non-unit IDamagable objects) in the box after that. Returns
//   the units hit, in a list the hub keeps (a landed hit allocates nothing), good until the
//   hub's next hit check; a hit check caused by this one (a reaction's) gets a list of its own.
// - TakeHit(dmg): a new copy runs through the handler chain.
// - TryInterrupt(priority): true without running skills, else true at the first running
//   skill that accepts the priority (that call interrupts it), false when all refuse.
// - StartReaction(type, dmg): interrupts every running reaction, then starts that one.
// - Build(...) replaces the managers and makes a new reaction manager; the unit animator's
//   reaction listener moves to the new manager.
// - Every physics step while the unit is active, the passive skills tick.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/core/ReactionType.h"
#include "game/combat/UnitDamageHandler.h"
#include "game/combat/UnitDamageSender.h"
#include "game/units/IUnitCombat.h"
#include "game/units/UnitComponent.h"

namespace game {

class AbstractLongAttack;
class AbstractUnit;
class DamageViewUtility;
class IActiveSkillsManager;
class IPassiveSkillsManager;
class ISkillTaskManager;
class ICounterAttacksManager;
struct InvokedSkillResponse;
struct UnitReactionSettings;

struct LastHitData {
  DamageObjectPtr dmg;
  int deathId = 0;
  float time = 0;
};

struct LastAttackData {
  DamageObjectPtr dmg;
  std::vector<engine::Ref<AbstractUnit>> targets;
};

class CombatManager : public UnitComponent, public IUnitCombat {
 public:
  CombatManager();
  ~CombatManager() override;

  // The combat hub of `unit` (null without a unit or a hub).
  static CombatManager* Of(AbstractUnit* unit);
  // The same answer, kept in `kept` (one per asking unit) while that hub stays usable on the
  // unit: the first combat component of an object stays first until it goes, so a caller
  // asking every frame pays for the look-up once.
  static CombatManager* Of(AbstractUnit* unit, engine::Ref<CombatManager>& kept);

  bool tryInterruptPreparedSkills = true;
  // The unit's hit box for travelling attacks (set by the unit's template).
  engine::Ref<AbstractLongAttack> longAttackHelper;
  AbstractLongAttack* LongAttack() const { return longAttackHelper.Get(); }
  LastHitData LastHit;
  // The skill answers for the HUD (the hero's hub hands them to the input screen).
  engine::Event<const InvokedSkillResponse&> SendSkillResponse;
  LastAttackData LastAttack;

  // Managers (shared: the unit factory and the skills keep them too).
  IActiveSkillsManager* ActiveSkills() const { return _activeSkills.get(); }
  IPassiveSkillsManager* PassiveSkills() const { return _passiveSkills.get(); }
  ISkillTaskManager* SkillTaskManager() const { return _skillTasks.get(); }
  ICounterAttacksManager* CounterAttacks() const { return _counterAttacks.get(); }
  IUnitReactionManager* ReactionManager() const { return _reactionManager.get(); }
  UnitDamageHandler* DamageHandler() const { return _damageHandler.get(); }
  UnitDamageSender* DamageSender() const { return _damageSender.get(); }
  void SetDamageHandler(std::unique_ptr<UnitDamageHandler> handler) { _damageHandler = std::move(handler); }
  void SetDamageSender(std::unique_ptr<UnitDamageSender> sender) { _damageSender = std::move(sender); }
  // The viewing aid, added to the unit's object on first use.
  DamageViewUtility* DamageViewer();

  void Build(std::shared_ptr<IActiveSkillsManager> activeSkills, std::shared_ptr<IPassiveSkillsManager> passiveSkills,
             std::shared_ptr<ICounterAttacksManager> counterAttacks, std::shared_ptr<ISkillTaskManager> taskManager);
  // Builds the reaction manager alone (a unit without skills).
  void BuildReactions();
  // Replaces the reaction manager (tests put a recording one in).
  void SetReactionManager(std::unique_ptr<IUnitReactionManager> manager);
  void Init();
  void Reset();

  virtual void InitActiveSkillsManager(IActiveSkillsManager* activeSkills);
  virtual void ComboCompleted() = 0;
  virtual void ComboInterrupted() = 0;
  virtual bool TryInterrupt(int priority);
  void Ready() override;
  void TakeHit(const DamageObjectPtr& receivedDamage) override;
  virtual void HandleHit();
  virtual float MinDistanceToTarget() = 0;
  virtual bool IsNearbyEnemyDown() = 0;
  virtual void Defend(bool defend);

  // Raises SendSkillResponse with the answer.
  void SkillInvoked(const InvokedSkillResponse& responce);
  void StartReaction(ReactionType reaction, const DamageObjectPtr& receivedDamage);
  const std::vector<AbstractUnit*>& CheckForHit(const DamageObject& dmg) override;

  // IUnitCombat
  bool HasActiveReactions() const override;
  bool HasActiveSkills() const override;
  std::vector<AbstractUnit*> LastAttackTargets() const override;
  void AnimatorChanged() override { ListenReactions(); }

  // Makes with the unit what its first attack and first hit would otherwise make in a fight
  // frame: room in the hit lists and the last attack's targets, the scheduler's entry for
  // its skill sequences, its damage view.
  void Awake() override;
  void FixedUpdate() override;

 protected:
  static const UnitReactionSettings& ReactionSettings();

 private:
  std::shared_ptr<IActiveSkillsManager> _activeSkills;
  std::shared_ptr<IPassiveSkillsManager> _passiveSkills;
  std::shared_ptr<ISkillTaskManager> _skillTasks;
  std::shared_ptr<ICounterAttacksManager> _counterAttacks;
  std::unique_ptr<UnitDamageHandler> _damageHandler;
  std::unique_ptr<UnitDamageSender> _damageSender;
  std::unique_ptr<IUnitReactionManager> _reactionManager;
  // The unit's animator hears every change of a reaction's state (it ends a special idle):
  // one subscription to the current manager, moved when the manager or the animator changes.
  engine::EventToken _animatorListener = 0;
  void ListenReactions();
  engine::Ref<DamageViewUtility> _damageViewer;
  std::vector<engine::Collider*> _overlapScratch;
  // The units each hit check found, one list per nesting depth (deque: a list stays put).
  std::deque<std::vector<AbstractUnit*>> _hitLists;
  std::size_t _hitDepth = 0;
};

}  // namespace game
