#pragma once
// The steps of a victim's handler chain, in chain order (DamageHandlerUtility builds it):
//
//   CanTakeDamageHandler       "Can take damage"            conditional
//   SlowMotionEffectHandler    "Slow motion effect"         linear
//   ZoomEffectHandler          "Zoom handler"               linear
//   StoreHitDataHandler        "Store attack data"          linear
//   SoundHitHandler            "Hit sound player"           linear
//   StoreHitCountHandler       "Store hits count"           linear
//   HitEffectHandler           "Hit effect"                 linear
//   InterruptHandler           "Try interrupt action"       linear
//   SetDirectionHandler        "Set direction to attacker"  linear
//   CounterAttackHandler       "Counter attack handler"     conditional
//   EvadeDamageHandler         "Try evade damage"           conditional
//   DefenceDamageHandler       "Try defence damage"         conditional
//   SubtractHealthHandler      "Subtract health"            conditional
//   CanUseReactionsHandler     "Is available use reactions" conditional
//   ReactionsQueueHandler      "Reactions queue"            conditional
//   ReactionsHandler           "Reactions squence"          conditional
//   HitStunHandler             "Hit and stun effect"        linear (last)
//
// GroundHitHandler ("try made ground hit") is kept for chains that want it; the default chain
// does not use it. Steps keep no state between hits: what outlives a hit lives in the combat
// hub (last hit, its time and death animation), the unit's stats and its reactions. Counter
// attacks re-enter the chain at a step found with Get<T>() and call its HandleDamage.
//
// Conditions are tested in the order written, with short-circuit; the evade and block rolls
// (CombatRolls) are drawn only when every condition before them holds.

#include <string>

#include "game/combat/AbstractDamageHandler.h"
#include "game/core/ReactionType.h"
#include "game/core/SkillType.h"

namespace game {

struct UnitReactionSettings;

// Goes on only when: the victim is not dead; it is in one of its HitableStates or at 0 HP or
// less; the attacker exists, is of the other unit type and is not the victim; the victim is
// not knocked down unless the hit is a ground attack; "invulnerable" is not above 0 unless
// the hit comes from a Fatality. Going on tells the animator of the action "move".
class CanTakeDamageHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "Can take damage";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }
  static bool IsFatality(SkillType skillType) { return skillType == SkillType::Fatality; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// With effects.slowMotion: the hit's own curve when its duration is not 0, else a fixed slow
// motion of the game-wide duration (Settings.slowMotionDuration, read when the step is made).
class SlowMotionEffectHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Slow motion effect";
  explicit SlowMotionEffectHandler(AbstractUnit* unit);
  SlowMotionEffectHandler(AbstractUnit* unit, float slowMotionDuration)
      : LinearDamageHandler(unit), _slowMotionDuration(slowMotionDuration) {}
  const std::string& Name() const override { return HandlerName; }
  float SlowMotionDuration() const { return _slowMotionDuration; }

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;

 private:
  float _slowMotionDuration;
};

// The hit's zoom when its duration is above 0.
class ZoomEffectHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Zoom handler";
  using LinearDamageHandler::LinearDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// Root motion back on; the hub's last hit becomes this description, with its death animation.
class StoreHitDataHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Store attack data";
  using LinearDamageHandler::LinearDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// The hit's sound, then the victim's take-damage voice, one unit above the victim.
class SoundHitHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Hit sound player";
  using LinearDamageHandler::LinearDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// "takedHits" + 1; the hub's last-hit time = the game time.
class StoreHitCountHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Store hits count";
  using LinearDamageHandler::LinearDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// Camera shake; with showFX the hit effect ("QuenzoHitEffect" without a selector tag) at the
// hit's target bone.
class HitEffectHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Hit effect";
  static inline const std::string DefaultHitEffect = "QuenzoHitEffect";
  using LinearDamageHandler::LinearDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// Whether the hit interrupts what the victim does (args.interruptAttack):
// - a running counter attack: the hit gets disableReactions, the hub hears the hit, the
//   interruptible reactions are cut short; no interruption;
// - else the hub's TryInterrupt(priority); an interruption of a living victim whose reactions
//   are allowed clears take-damage-only, cuts the interruptible reactions short, stops the
//   unit's routines (RecoveryState) and logs "{attacker} interrupt {victim} ability";
// - the hub hears the hit (HandleHit).
// A reaction is interruptible when the reaction settings (read when the step is made) let the
// hit's skill family cut it ("Interrupt reaction {type}").
class InterruptHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Try interrupt action";
  explicit InterruptHandler(AbstractUnit* unit);
  InterruptHandler(AbstractUnit* unit, const UnitReactionSettings& settings)
      : LinearDamageHandler(unit), _settings(&settings) {}
  const std::string& Name() const override { return HandlerName; }

  // Interrupts every running reaction, whatever the settings say.
  void InterruptReactions(const DamageObjectPtr& receivedDamage);
  // Whether a prepared skill of the victim outranks `priority` (never for the hero).
  bool HasAttackWithBiggerPriority(int priority) const;

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;

 private:
  void InterruptInterruptible(const DamageObjectPtr& receivedDamage, bool logging);

  const UnitReactionSettings* _settings;
};

// Turns the victim to its attacker ("Set direction to {dir}"), except: a hero that was not
// interrupted and has a running skill; no attacker; the attacker is the victim;
// disableAutoRotation.
class SetDirectionHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Set direction to attacker";
  using LinearDamageHandler::LinearDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// An interrupting hit on a living victim stops when a counter attack takes it.
class CounterAttackHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "Counter attack handler";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// Stops with the Evade reaction when: HP above 0; take-damage-only clear; the victim faces
// the attacker; an Attack without trueStrike; "evasionChance" > a 0..99 roll. A fault inside
// (an exception, or a missing unit part) is logged as an error, reported to the analytics
// error reports under "EvadeDamageHandler", and stops the chain.
class EvadeDamageHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "Try evade damage";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;

 private:
  bool TryEvade(const DamageObjectPtr& receivedDamage);
  void ReportFault(const DamageObjectPtr& receivedDamage, const std::string& what) const;
};

// Stops with the Defence reaction when: HP above 0; no trueStrike; take-damage-only clear; an
// Attack; and a block: the victim faces the attacker, and either an enemy in a defend state
// not hit with defenceOverride wins its "defenceChance" > roll, or the unit is in DEFEND and
// the hit is not defenceOverride (also after a lost roll).
class DefenceDamageHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "Try defence damage";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;

 private:
  bool TryBlock(const DamageObjectPtr& receivedDamage);
};

// Health and death.
// - Hero: the damage is taken; at 0 HP the chain stops, and without a running skill the hero
//   stops what it does and asks to die.
// - Enemy: one "MakeHits" in the play statistics; the damage when alive; still alive -> on.
//   At 0 HP: disableReactions or disableDeath -> on (it stays at 0); else its routines stop,
//   then knockDown -> Knockdown and stop; not the last hit or part of a whole hit -> death
//   requested, on; else it dies at once with the last hit's death animation and the chain
//   stops.
class SubtractHealthHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "Subtract health";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;

 private:
  bool PlayerHit(const DamageObjectPtr& receivedDamage);
  bool EnemyHit(const DamageObjectPtr& receivedDamage);
};

// Stops for a dead victim and while TweenFallDown runs; else goes on only for an interrupting
// hit with reactions allowed, take-damage-only clear and the victim not in GROUNDHIT.
class CanUseReactionsHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "Is available use reactions";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// A hit with a reaction list plays that list as a sequence ("Damage receive {n} reactions")
// after interrupting every reaction, and stops.
class ReactionsQueueHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "Reactions queue";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// The reaction forced by overridedData.reaction:
// - HitKnockdown, HitAndStandUp, Knockdown, GroundHit, PoisonHit: that reaction; stop.
// - AirLaunch: AirLaunch on a standing victim (stop), else the default rule.
// - WebDisable: the running one is interrupted, then it begins directly with the hit's record
//   (stun = "Hit" with the hit's variant, the settings' web idle and exit, disableDuration =
//   overridedData.duration); stop.
// - anything else: the default rule: a ground attack on a knocked-down victim -> GroundHit
//   (stop); else knockDown on an interrupting hit with knockdowns allowed -> Knockdown, or
//   nothing when already down (stop); else on.
// Every start logs "startReaction {type}".
class ReactionsHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "Reactions squence";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;

 private:
  bool DefaultRule(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args);
  void Start(ReactionType type, const DamageObjectPtr& receivedDamage, DamageHandledArguments& args);
  void StartWebDisable(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args);
};

// An interrupting hit plays Stun (forced Stun) or Hit.
class HitStunHandler : public LinearDamageHandler {
 public:
  static inline const std::string HandlerName = "Hit and stun effect";
  using LinearDamageHandler::LinearDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

// A ground attack on a knocked-down victim plays GroundHit with the hit and stops.
class GroundHitHandler : public ConditionalDamageHandler {
 public:
  static inline const std::string HandlerName = "try made ground hit";
  using ConditionalDamageHandler::ConditionalDamageHandler;
  const std::string& Name() const override { return HandlerName; }

 protected:
  bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) override;
};

}  // namespace game
