// The victim's handler chain: one table of victim state x hit -> where the chain stopped, the
// health left, the reactions asked for and the log, then bookkeeping, effects, faults inside
// the evade step and re-entry at a step.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "game/combat/DamageHandlers.h"
#include "game/effects/EffectsPoolsManger.h"
#include "game/combat/ICounterAttacksManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/effects/ParticlesPoolableEffect.h"
#include "game/foundation/utility/StyledText.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/ResourcesStatistic.h"
#include "game/meta/UnitResourcesList.h"
#include "game/core/IActiveSkill.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;

namespace {

// A reaction that only records what is asked of it.
class FakeReaction : public IUnitReaction {
 public:
  // The starting status comes from the case, so a reaction can be Running from the outset without
  // a Begin call.
  FakeReaction(ReactionType type, SkillStatus status) : _type(type), _status(status) {}
  // The cases compare this count with 1 or 0, which shows both that a running reaction was cut
  // short and that it was not cut twice.
  int interrupts = 0;

  SkillStatus Status() const override { return _status; }
  // Status changes here are silent: no method of the fake fires this event or the end-step one, so
  // a listener hears nothing from it.
  engine::Event<SkillStatus>& SetState() override { return _setState; }
  ReactionType Type() const override { return _type; }
  void Begin() override { _status = SkillStatus::Running; }
  // The description is dropped; a case that needs to see what a reaction was started with reads
  // startedWith in the manager instead.
  void Begin(UnitReactionDataPtr) override { Begin(); }
  void Complete() override { _status = SkillStatus::Success; }
  // Failed takes the reaction out of ActiveReactionTypes, which lists Running ones, so a later
  // pass over the active reactions no longer finds it.
  void Interrupt() override {
    ++interrupts;
    _status = SkillStatus::Failed;
  }
  void HideProcess() override { _status = SkillStatus::Inactive; }
  engine::Event<>& EndStepDone() override { return _endStep; }
  bool IsCompleting() const override { return false; }
  void Accept(IReactionVisitor&, const DamageObjectPtr&) override {}

 private:
  ReactionType _type;
  SkillStatus _status;
  engine::Event<SkillStatus> _setState;
  engine::Event<> _endStep;
};

// The victim's reaction manager: records every start; its reactions are fakes added by a case.
class RecordingReactions : public IUnitReactionManager {
 public:
  std::vector<std::string> started;  // TryStart(type, dmg), by name
  // Runs parallel to started: entry i belongs to the same TryStart call. A null entry means the
  // reaction was asked for without the hit's description, which some cases check for.
  std::vector<DamageObjectPtr> startedWith;
  // Starts by list land here and not in started, so a case can tell a queued sequence from a
  // single chosen reaction.
  std::vector<std::vector<UnitReactionDataPtr>> sequences;
  // Counts calls without touching the fakes; their own interrupts counters stay as they were.
  int interruptAll = 0;
  // Makes the single-reaction TryStart throw, to bring a fault into whichever chain step asks for
  // a reaction.
  bool throwOnStart = false;

  // Each fake lives in its own allocation, so the returned pointer and the raw ones in _view stay
  // valid when _owned grows. With the same type added twice, GetReaction finds the first.
  FakeReaction* Add(ReactionType type, SkillStatus status) {
    _owned.push_back(std::make_unique<FakeReaction>(type, status));
    _view.emplace_back(type, _owned.back().get());
    return _owned.back().get();
  }

  engine::Event<ReactionType, SkillStatus>& ReactionSwitchState() override { return _switch; }
  const std::vector<std::pair<ReactionType, IUnitReaction*>>& Reactions() const override { return _view; }
  // Only Running counts as active; a fake added as Inactive is left out. The result is a fresh
  // vector, so interrupting a reaction while walking over it does not disturb the walk.
  std::vector<ReactionType> ActiveReactionTypes() const override {
    std::vector<ReactionType> out;
    for (const auto& [type, reaction] : _view)
      if (reaction->Status() == SkillStatus::Running) out.push_back(type);
    return out;
  }
  bool HasActiveReactions() const override { return !ActiveReactionTypes().empty(); }
  void InterruptAll() override { ++interruptAll; }
  // Records the request and leaves the fakes alone: a started reaction does not become Running.
  // The throw comes before both pushes, so a failed start leaves no trace in started or
  // startedWith.
  void TryStart(ReactionType type, const DamageObjectPtr& receivedDamage) override {
    if (throwOnStart) throw std::runtime_error("scripted reaction failure");
    started.push_back(ReactionTypeName(type));
    startedWith.push_back(receivedDamage);
  }
  void TryStart(const std::vector<UnitReactionDataPtr>& sequence) override { sequences.push_back(sequence); }
  // Null when the case added no fake of that type, which is the situation the row for WebDisable
  // without such a reaction sets up.
  IUnitReaction* GetReaction(ReactionType type) const override {
    for (const auto& [t, reaction] : _view)
      if (t == type) return reaction;
    return nullptr;
  }

 private:
  engine::Event<ReactionType, SkillStatus> _switch;
  // Owns what _view points to; the two vectors grow together in Add and nothing is removed.
  std::vector<std::unique_ptr<FakeReaction>> _owned;
  std::vector<std::pair<ReactionType, IUnitReaction*>> _view;
};

// A running skill that accepts or refuses every break priority.
class StubSkill : public IActiveSkill {
 public:
  explicit StubSkill(bool accepts) : accepts(accepts) {}
  bool accepts;
  // Number of TryInterrupt calls, which lets a test prove that the interrupt step did, or did not,
  // reach the skill.
  int asked = 0;

  engine::Event<SkillStatus>& setStatusAction() override { return _status; }
  const std::string& Id() const override { return _id; }
  void Id(std::string value) override { _id = std::move(value); }
  int UsePriority() const override { return 0; }
  void UsePriority(int) override {}
  int BreakPriority() const override { return 0; }
  void BreakPriority(int) override {}
  bool IsRange() const override { return false; }
  SkillType Type() const override { return SkillType::Attack; }
  const std::string& Key() const override { return _id; }
  const std::string& Family() const override { return _id; }
  BUTTONSTATE UseTrigger() const override { return BUTTONSTATE::PRESS; }
  SkillStatus Status() const override { return SkillStatus::Running; }
  float Cooldown() const override { return 0; }
  float CooldownDuration() const override { return 0; }
  void CooldownDuration(float) override {}
  engine::Vector2 UsageRange() const override { return {}; }
  void Reset() override {}
  void Interrupt() override {}
  // The priority passed in is ignored and the answer is the fixed flag. Accepting does not end the
  // stub: Status still says Running afterwards.
  bool TryInterrupt(int) override {
    ++asked;
    return accepts;
  }
  void Use() override {}
  void UseHandedOver() override {}
  bool TryContinue(BUTTONSTATE) override { return false; }
  bool IsAvailable() override { return false; }
  bool TargetInRange() override { return false; }
  void SkillComplete() override {}
  void AddNextSkillToSequence(std::shared_ptr<IActiveSkill>) override {}

 private:
  engine::Event<SkillStatus> _status;
  std::string _id = "stub";
};

// The skills a case lists as running; nothing else.
class StubSkills : public IActiveSkillsManager {
 public:
  // Non-owning pointers; the stubs belong to Fight. AllSkills and ActiveSkills both return this
  // list, so a skill is either listed as running or unknown to the unit.
  std::vector<IActiveSkill*> running;
  std::vector<IActiveSkill*> AllSkills() const override { return running; }
  std::vector<IActiveSkill*> ActiveSkills() const override { return running; }
  void Init() override {}
  void Clean() override {}
  void Reset() override {}
  std::string Add(const ActiveSkillModel*) override { return ""; }
  void Remove(const ActiveSkillModel*) override {}
  void Remove(const std::string&) override {}
  ActiveSkillPtr Get(const ActiveSkillModel*) const override { return nullptr; }
  ActiveSkillPtr Get(const std::string&) const override { return nullptr; }
  ActiveSkillPtr Use(const ActiveSkillModel*) override { return nullptr; }
  ActiveSkillPtr Use(const std::string&) override { return nullptr; }
  SkillStatus GetSkillStatus(const ActiveSkillModel*) const override { return SkillStatus::Inactive; }
};

// Two independent switches for the counter step: active reports a counter already under way,
// blocks makes TryBlock take the hit. asked counts TryBlock alone, so a case can show that
// HasActive was true and yet no counter was offered the hit.
class StubCounters : public ICounterAttacksManager {
 public:
  bool active = false;
  bool blocks = false;
  int asked = 0;
  bool HasActive() const override { return active; }
  bool TryBlock(SkillType, int) override {
    ++asked;
    return blocks;
  }
  void Add(CounterAttackModelPtr) override {}
  void Remove(const CounterAttackModelPtr&) override {}
};

// The smallest reaction description that can stand in a damage's reaction list; a case needs only
// the number of entries, not their content.
struct WaitRecord : UnitReactionData {
  ReactionType Reaction() const override { return ReactionType::Wait; }
};

// The hero at x = 0 facing the dummy at x = -1.2 (which faces back), a second dummy at
// x = -3, every unit with the real handler chain, a recording reaction manager, stub skills
// (none running) and stub counters (none running); evade and block chances 0.
struct Fight {
  // Declared first, so it is built before the other members and destroyed after them.
  combat_test::CombatTestWorld w;
  // A store of the fight's own, put into ConfigData::Resources while the fight lives, so one fight
  // writes nothing into the store that was there before.
  IntResourcesService globalStore{"_GLOBAL_V1", {}, false};
  IntResourcesService* previousStore = nullptr;
  PlayerController* hero = nullptr;
  DummyEnemy* enemy = nullptr;
  DummyEnemy* other = nullptr;
  StubSkill refusing{false};
  StubSkill accepting{true};

  // Handles by which a case reaches the fakes inside a unit's hub. Skills and counters are shared
  // with the hub; reactions is a plain pointer to a manager the hub owns, and is null until
  // Prepare has run.
  struct Parts {
    std::shared_ptr<StubSkills> skills = std::make_shared<StubSkills>();
    std::shared_ptr<StubCounters> counters = std::make_shared<StubCounters>();
    RecordingReactions* reactions = nullptr;
  };
  Parts heroParts, enemyParts, otherParts;

  // The store is swapped before the stage is built, and the fakes go in after the units exist and
  // one step has passed. The log is cleared last, so the log checks of a case see the hit and not
  // the set-up.
  Fight() {
    previousStore = ConfigData::Resources;
    ConfigData::Resources = &globalStore;
    w.Stage();
    hero = w.Hero();
    enemy = w.Enemy();
    other = w.Enemy({-3, 0, 0});
    w.Steps(1);
    Prepare(hero, heroParts);
    Prepare(enemy, enemyParts);
    Prepare(other, otherParts);
    w.log().Clear();
  }
  // The destructor body runs before the members are destroyed, so the global pointer is back on
  // the previous store before globalStore goes away.
  ~Fight() { ConfigData::Resources = previousStore; }

  // Replaces the unit's combat parts by fakes and gives it the handler chain made for that unit. A
  // chance of 0 makes evade and block lose, but a roll is still drawn: the rows with a 99 for a
  // unit without evasion use it up.
  static void Prepare(AbstractUnit* unit, Parts& parts) {
    CombatManager* hub = combat_test::CombatTestWorld::Hub(unit);
    hub->Build(parts.skills, nullptr, parts.counters, nullptr);
    auto reactions = std::make_unique<RecordingReactions>();
    // The raw pointer has to be taken before the move in the next statement, which leaves the
    // unique_ptr empty.
    parts.reactions = reactions.get();
    hub->SetReactionManager(std::move(reactions));
    hub->SetDamageHandler(DamageHandlerUtility::GetDamageHandler(unit));
    SetStat(unit, StatsUtility::EVASION_CHANCE, 0);
    SetStat(unit, StatsUtility::DEFENCE_CHANCE, 0);
  }
  static void SetStat(AbstractUnit* unit, const std::string& name, float value) {
    unit->StatsManager()->ChangeableStats.AddStat(Stat(name, value));
  }
  static void SetState(AbstractUnit* unit, UNITSTATE state) { unit->State()->State(state); }
  static void SetHp(AbstractUnit* unit, float hp) { unit->Health()->SetCurrentHp(hp); }
  static CombatManager* Hub(AbstractUnit* unit) { return combat_test::CombatTestWorld::Hub(unit); }
  // Anything that is neither the hero nor the first enemy gets otherParts, with no check that it
  // is the second dummy.
  Parts& PartsOf(AbstractUnit* unit) { return unit == hero ? heroParts : unit == enemy ? enemyParts : otherParts; }

  // Runs `dmg` through the victim's chain as its hub would.
  void Hit(AbstractUnit* victim, const DamageObjectPtr& dmg) { Hub(victim)->DamageHandler()->TakeHit(dmg); }

  // The chain's log text of the last run.
  std::string ChainLog() {
    // Searches from the newest message back, so with several hits in one fight the latest run is
    // returned. With no match the text is empty, and StopStep answers "" for that just as for a
    // run through every link; the health and reactions columns are what tell the two apart.
    const auto& messages = w.log().messages;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
      if (it->text.find(" take damage") != std::string::npos) return it->text;
    return {};
  }
};

// Built with the same helper and colour as the answer in the log, so the marker matches the styled
// word and not a bare "False" such as the one in "isGrounded False".
const std::string kFalse = StyledText::SetColor("False", engine::Color::red());

// The Name of the link whose answer ended the run; "" when the run went through every link.
std::string StopStep(const std::string& log) {
  // The first False answer is the one that counts. From there the search goes back to the nearest
  // "Start ", whose six characters are skipped. With "Start " at 100 and the marker at 122, the
  // name is the 122 - 100 - 6 = 16 characters "Try evade damage". Lines that begin with "Started"
  // do not match, because of the blank in the search text.
  const std::string marker = " start next:" + kFalse;
  const size_t at = log.find(marker);
  if (at == std::string::npos) return "";
  const size_t begin = log.rfind("Start ", at);
  return log.substr(begin + 6, at - begin - 6);
}

enum class Victim { Enemy, Hero };
// Opponent is the unit of the other type, SameType one of the victim's own type, None a null
// attacker. For a hero victim SameType is the hero itself, as the fight has no second one.
enum class Attacker { Opponent, SameType, None };

// One row of the table. The rows use designated initializers, so a new field may go anywhere, but
// the rows must name the fields in the order declared here. Omitted fields keep the defaults: a
// dummy hit by the hero, with no set-up, no change to the hit, no rolls and no reaction expected.
struct ChainCase {
  std::string name{};
  Victim victim = Victim::Enemy;
  Attacker attacker = Attacker::Opponent;
  // Runs on the victim before the hit is made, so it can change state, stats, facing or the fakes.
  std::function<void(Fight&, AbstractUnit*)> setup{};
  // Edits the row's own copy of the standard hit before an attacker is attached to it.
  std::function<void(DamageObject&)> hit{};
  // Values handed out in order to whoever draws: the evade step comes first, the block step
  // second. {99, 49} therefore means a lost evade and then a 49 for the block.
  std::deque<int> rolls{};
  std::string stopAt{};  // "" = through the last link
  // Health after the hit. An untouched dummy has 60 and an untouched hero 100, and the standard
  // hit takes 10, so 50 and 90 mean that it landed. The default of 0 is a real expectation, so a
  // row has to state any other value.
  float health = 0;
  std::vector<std::string> reactions{};
  std::string logLine{};  // a text the logs must hold ("" none)
  // A row that scripts one roll and expects 1 left proves that no roll was drawn, which the
  // outcome alone would not show.
  int rollsLeft = 0;
  // Extra checks, run after the common ones and given the same damage object that went through the
  // chain, so they can also see what the handlers wrote into it.
  std::function<void(Fight&, AbstractUnit*, const DamageObjectPtr&)> check{};
};

// Taken from the handlers, so the table follows a renamed link; the literal names are pinned once,
// in the test of the chain order.
const std::string kCanTake = CanTakeDamageHandler::HandlerName;
const std::string kCounter = CounterAttackHandler::HandlerName;
const std::string kEvade = EvadeDamageHandler::HandlerName;
const std::string kDefence = DefenceDamageHandler::HandlerName;
const std::string kHealth = SubtractHealthHandler::HandlerName;
const std::string kUseReactions = CanUseReactionsHandler::HandlerName;
const std::string kQueue = ReactionsQueueHandler::HandlerName;
const std::string kChoice = ReactionsHandler::HandlerName;

// The state is captured by value, since the returned function is called long after this one has
// ended.
std::function<void(Fight&, AbstractUnit*)> InState(UNITSTATE state) {
  return [state](Fight&, AbstractUnit* v) { Fight::SetState(v, state); };
}
std::function<void(DamageObject&)> Forced(ReactionType type) {
  return [type](DamageObject& d) { d.overridedData.reaction = type; };
}
// Row for a reaction the hit itself dictates: the choice link starts it and ends the run, so the
// final hit-and-stun link is not reached. The newline at the end of the log text makes the name
// match as a whole, so that "Hit" could not pass for "HitKnockdown".
ChainCase ForcedCase(ReactionType type) {
  return {.name = std::string("forced ") + ReactionTypeName(type),
          .hit = Forced(type),
          .stopAt = kChoice,
          .health = 50,
          .reactions = {ReactionTypeName(type)},
          .logLine = std::string("startReaction ") + ReactionTypeName(type) + "\n"};
}

// Neighbouring rows often differ in one detail, such as a roll of 49 against 50 or a missing flag,
// and that detail is what the pair pins down. When changing a row, look at its neighbours too.
std::vector<ChainCase> Cases() {
  std::vector<ChainCase> cases = {
      {.name = "an attacker of the victim's own type",
       .attacker = Attacker::SameType,
       .stopAt = kCanTake,
       .health = 60,
       .logLine = "Unit Dummy state IDLE, attack isGrounded False\n"},
      {.name = "no attacker", .attacker = Attacker::None, .stopAt = kCanTake, .health = 60},
      {.name = "marked dead",
       .setup = [](Fight&, AbstractUnit* v) { v->StatsManager()->IsDead(true); },
       .stopAt = kCanTake,
       .health = 60},
      {.name = "a state outside the hittable ones",
       .setup = InState(UNITSTATE::ATTACK),
       .stopAt = kCanTake,
       .health = 60,
       .logLine = "Unit Dummy state ATTACK, attack isGrounded False\n"},
      {.name = "knocked down, not a ground attack",
       .setup = InState(UNITSTATE::KNOCKDOWNGROUNDED),
       .stopAt = kCanTake,
       .health = 60,
       .logLine = "state KNOCKDOWNGROUNDED, attack isGrounded False"},
      {.name = "knocked down, a ground attack",
       .setup = InState(UNITSTATE::KNOCKDOWNGROUNDED),
       .hit = [](DamageObject& d) { d.data.isGroundAttack = true; },
       .stopAt = kChoice,
       .health = 50,
       .reactions = {"GroundHit"},
       .logLine = "startReaction GroundHit\n",
       .check = [](Fight& f, AbstractUnit* v,
                   const DamageObjectPtr&) { EXPECT_EQ(f.PartsOf(v).reactions->startedWith[0], nullptr); }},
      {.name = "invulnerable, an Attack",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetStat(v, StatsUtility::INVULNERABLE, 1); },
       .stopAt = kCanTake,
       .health = 60},
      {.name = "invulnerable, a Fatality",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetStat(v, StatsUtility::INVULNERABLE, 1); },
       .hit = [](DamageObject& d) { d.skillInvoker = SkillType::Fatality; },
       .health = 50,
       .reactions = {"Hit"},
       .logLine = StyledText::SetColor("Hero interrupt Dummy ability", engine::Color::red())},
      {.name = "evasionChance 50, roll 49",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetStat(v, StatsUtility::EVASION_CHANCE, 50); },
       .rolls = {49},
       .stopAt = kEvade,
       .health = 60,
       .reactions = {"Evade"}},
      {.name = "evasionChance 50, roll 50 (strict)",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetStat(v, StatsUtility::EVASION_CHANCE, 50); },
       .rolls = {50, 99},
       .health = 50,
       .reactions = {"Hit"}},
      {.name = "not facing the attacker: no evade, no block, no roll",
       .setup =
           [](Fight&, AbstractUnit* v) {
             // With both chances at 100 a drawn 0 would win either roll, so the hit can land only
             // if facing is checked first; the unused roll confirms it.
             Fight::SetStat(v, StatsUtility::EVASION_CHANCE, 100);
             Fight::SetStat(v, StatsUtility::DEFENCE_CHANCE, 100);
             // Left is the direction from the dummy to the hero here, as the row that logs "Set
             // direction to Left" shows, so Right turns its back. The row also disables auto
             // rotation, because the direction step comes before evade and would turn the dummy
             // round again.
             v->Movement()->Direction(DIRECTION::Right);
           },
       .hit = [](DamageObject& d) { d.overridedData.disableAutoRotation = true; },
       .rolls = {0},
       .health = 50,
       .reactions = {"Hit"},
       .rollsLeft = 1},
      {.name = "not an Attack: no evade, no block, no roll",
       .setup =
           [](Fight&, AbstractUnit* v) {
             // A sure evade and the DEFEND state: either one would stop an Attack, so the hit
             // landing shows that the skill type rules out both.
             Fight::SetStat(v, StatsUtility::EVASION_CHANCE, 100);
             Fight::SetState(v, UNITSTATE::DEFEND);
           },
       .hit = [](DamageObject& d) { d.skillInvoker = SkillType::Ultimate; },
       .rolls = {0},
       .health = 50,
       .reactions = {"Hit"},
       .rollsLeft = 1},
      {.name = "trueStrike: no evade, no block, no roll",
       .setup =
           [](Fight&, AbstractUnit* v) {
             // The same two obstacles as for the Ultimate, this time against an ordinary Attack,
             // so trueStrike alone has to get past them.
             Fight::SetStat(v, StatsUtility::EVASION_CHANCE, 100);
             Fight::SetState(v, UNITSTATE::DEFEND);
           },
       .hit = [](DamageObject& d) { d.data.trueStrike = true; },
       .rolls = {0},
       .health = 50,
       .reactions = {"Hit"},
       .rollsLeft = 1},
      {.name = "enemy in IDLE, defenceChance 50, roll 49",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetStat(v, StatsUtility::DEFENCE_CHANCE, 50); },
       .rolls = {99, 49},
       .stopAt = kDefence,
       .health = 60,
       .reactions = {"Defence"}},
      {.name = "enemy in IDLE, defenceChance 50, roll 50",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetStat(v, StatsUtility::DEFENCE_CHANCE, 50); },
       .rolls = {99, 50},
       .health = 50,
       .reactions = {"Hit"}},
      {.name = "enemy in DEFEND after a lost roll",
       .setup = InState(UNITSTATE::DEFEND),
       .rolls = {99, 99},
       .stopAt = kDefence,
       .health = 60,
       .reactions = {"Defence"}},
      {.name = "enemy in DEFEND, defenceOverride (no block roll)",
       .setup = InState(UNITSTATE::DEFEND),
       .hit = [](DamageObject& d) { d.data.defenceOverride = true; },
       .rolls = {99},
       .health = 50,
       .reactions = {"Hit"}},
      {.name = "enemy in DEFEND, not facing",
       .setup =
           [](Fight&, AbstractUnit* v) {
             // DEFEND blocks even after a lost roll when the dummy faces the attacker; turned
             // away, the same state does not help.
             Fight::SetState(v, UNITSTATE::DEFEND);
             v->Movement()->Direction(DIRECTION::Right);
           },
       .hit = [](DamageObject& d) { d.overridedData.disableAutoRotation = true; },
       .health = 50,
       .reactions = {"Hit"}},
      {.name = "hero in DEFEND facing the attacker blocks without a block roll",
       .victim = Victim::Hero,
       .setup = InState(UNITSTATE::DEFEND),
       .rolls = {99},
       .stopAt = kDefence,
       .health = 100,
       .reactions = {"Defence"}},
      {.name = "enemy killed by a knockDown hit",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetHp(v, 10); },
       .hit =
           [](DamageObject& d) {
             // For a lethal last hit with knockDown, the health step itself starts the Knockdown
             // and stops the chain. The unit is at 0 health but not yet marked dead, which the
             // check confirms.
             d.data.knockDown = true;
             d.overridedData.isLast = true;
           },
       .stopAt = kHealth,
       .health = 0,
       .reactions = {"Knockdown"},
       .check = [](Fight&, AbstractUnit* v, const DamageObjectPtr&) { EXPECT_FALSE(v->StatsManager()->IsDead()); }},
      {.name = "enemy killed by a hit that is not the last: the corpse plays nothing",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetHp(v, 10); },
       .stopAt = kUseReactions,
       .health = 0,
       .check = [](Fight&, AbstractUnit* v, const DamageObjectPtr&) { EXPECT_TRUE(v->StatsManager()->IsDead()); }},
      {.name = "enemy killed by the last hit of a whole hit: the corpse plays nothing",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetHp(v, 10); },
       .hit =
           [](DamageObject& d) {
             d.overridedData.isLast = true;
             // This flag makes the difference to the plain last hit: the run goes past the health
             // step and is stopped at the reactions check instead, with the unit dead in both
             // cases.
             d.isPartOfWholeHit = true;
           },
       .stopAt = kUseReactions,
       .health = 0,
       .check = [](Fight&, AbstractUnit* v, const DamageObjectPtr&) { EXPECT_TRUE(v->StatsManager()->IsDead()); }},
      {.name = "enemy killed by the last hit",
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetHp(v, 10); },
       .hit =
           [](DamageObject& d) {
             d.overridedData.isLast = true;
             // Differs from the -1 that an unset index has, so finding 2 in the animator shows
             // that the value came from this hit.
             d.effects.deathAnimationIndex = 2;
           },
       .stopAt = kHealth,
       .health = 0,
       .check =
           [](Fight&, AbstractUnit* v, const DamageObjectPtr&) {
             EXPECT_TRUE(v->StatsManager()->IsDead());
             EXPECT_EQ(v->UnitAnimator()->Anim()->GetInteger(AbstractUnitAnimator::deathTriggerIndex), 2)
                 << "the last hit's death animation";
           }},
      {.name = "enemy at 0 with disableDeath (outside the hittable states)",
       .setup =
           [](Fight&, AbstractUnit* v) {
             Fight::SetHp(v, 0);
             // ATTACK alone stops a hit at the first step, as an earlier row shows. Here the hit
             // goes through to the end and plays Hit, so disableDeath is what opens the way.
             Fight::SetState(v, UNITSTATE::ATTACK);
           },
       .hit =
           [](DamageObject& d) {
             d.overridedData.disableDeath = true;
             d.overridedData.isLast = true;
           },
       .health = 0,
       .reactions = {"Hit"},
       .check = [](Fight&, AbstractUnit* v, const DamageObjectPtr&) { EXPECT_FALSE(v->StatsManager()->IsDead()); }},
      {.name = "hero brought to 0 without a running skill",
       .victim = Victim::Hero,
       .setup = [](Fight&, AbstractUnit* v) { Fight::SetHp(v, 5); },
       .stopAt = kHealth,
       .health = 0,
       .check = [](Fight& f, AbstractUnit*, const DamageObjectPtr&) { EXPECT_TRUE(f.hero->IsDead()); }},
      {.name = "hero brought to 0 with a running skill",
       .victim = Victim::Hero,
       .setup =
           [](Fight& f, AbstractUnit* v) {
             // Less than the 10 points of the hit: 5 - 10 ends at 0 and not at -5.
             Fight::SetHp(v, 5);
             // The same lethal hit as in the row before, but with a skill running; the chain still
             // stops at the health step, while the hero is not marked dead.
             f.heroParts.skills->running = {&f.accepting};
           },
       .stopAt = kHealth,
       .health = 0,
       .check = [](Fight& f, AbstractUnit*, const DamageObjectPtr&) { EXPECT_FALSE(f.hero->IsDead()); }},
      {.name = "hero whose skill refuses the priority",
       .victim = Victim::Hero,
       .setup =
           [](Fight& f, AbstractUnit* v) {
             // A refusal does not end the chain: the hit still takes 10, from 100 to 90, and only
             // the reactions are withheld.
             f.heroParts.skills->running = {&f.refusing};
             // Left is away from the dummy for the hero, so a turn towards the attacker would be
             // visible as a change to Right.
             v->Movement()->Direction(DIRECTION::Left);
           },
       .stopAt = kUseReactions,
       .health = 90,
       .check =
           [](Fight& f, AbstractUnit* v, const DamageObjectPtr&) {
             EXPECT_EQ(f.refusing.asked, 1);
             EXPECT_EQ(v->Movement()->Direction(), DIRECTION::Left) << "the hero keeps its facing";
           }},
      {.name = "enemy whose skill refuses the priority still turns to the attacker",
       .setup =
           [](Fight& f, AbstractUnit* v) {
             f.enemyParts.skills->running = {&f.refusing};
             // Starts facing away, so that the turn can be seen. Unlike the hero, an enemy turns
             // even when its skill was not interrupted.
             v->Movement()->Direction(DIRECTION::Right);
           },
       .stopAt = kUseReactions,
       .health = 50,
       .logLine = "Set direction to Left",
       .check = [](Fight&, AbstractUnit* v,
                   const DamageObjectPtr&) { EXPECT_EQ(v->Movement()->Direction(), DIRECTION::Left); }},
      {.name = "hero interrupted turns to the attacker",
       .victim = Victim::Hero,
       .setup =
           [](Fight& f, AbstractUnit* v) {
             f.heroParts.skills->running = {&f.accepting};
             // Starts facing away again; with the skill giving way, the hero does turn, which is
             // the counterpart to the row with the refusing skill.
             v->Movement()->Direction(DIRECTION::Left);
           },
       .health = 90,
       .reactions = {"Hit"},
       .logLine = "Set direction to Right"},
      {.name = "a reaction list replaces the reaction choice",
       .hit =
           [](DamageObject& d) {
             d.reactions.reactions = {std::make_shared<WaitRecord>(), std::make_shared<WaitRecord>()};
             // A forced Knockdown that must not show up: the queue link takes the list and stops
             // the chain ahead of the choice link, so started stays empty.
             d.overridedData.reaction = ReactionType::Knockdown;
           },
       .stopAt = kQueue,
       .health = 50,
       .logLine = "Damage receive 2 reactions",
       .check =
           [](Fight& f, AbstractUnit* v, const DamageObjectPtr&) {
             RecordingReactions* r = f.PartsOf(v).reactions;
             // An assertion here leaves the lambda, not the test; it keeps the next line from
             // indexing an empty vector.
             ASSERT_EQ(r->sequences.size(), 1u);
             EXPECT_EQ(r->sequences[0].size(), 2u);
             // The queue clears the running reactions once for the whole list, not once per entry.
             EXPECT_EQ(r->interruptAll, 1);
           }},
      ForcedCase(ReactionType::HitKnockdown),
      ForcedCase(ReactionType::HitAndStandUp),
      ForcedCase(ReactionType::Knockdown),
      ForcedCase(ReactionType::GroundHit),
      ForcedCase(ReactionType::PoisonHit),
      ForcedCase(ReactionType::AirLaunch),
      {.name = "forced AirLaunch on a knocked-down victim: the default rule",
       .setup = InState(UNITSTATE::KNOCKDOWNGROUNDED),
       .hit =
           [](DamageObject& d) {
             d.overridedData.reaction = ReactionType::AirLaunch;
             // Needed to get past the first step, which stops other hits on a grounded victim. The
             // forced launch is then passed over and the usual rule for a grounded victim picks
             // GroundHit.
             d.data.isGroundAttack = true;
           },
       .stopAt = kChoice,
       .health = 50,
       .reactions = {"GroundHit"}},
      {.name = "forced WebDisable without a web-disable reaction",
       .hit = Forced(ReactionType::WebDisable),
       .stopAt = kChoice,
       .health = 50},
      {.name = "forced WebDisable while one runs",
       .setup = [](Fight& f,
                   AbstractUnit* v) { f.PartsOf(v).reactions->Add(ReactionType::WebDisable, SkillStatus::Running); },
       .hit = Forced(ReactionType::WebDisable),
       .stopAt = kChoice,
       .health = 50,
       .check =
           [](Fight& f, AbstractUnit* v, const DamageObjectPtr&) {
             // The cast holds because the manager stores nothing but FakeReaction objects;
             // GetReaction only gives out the interface, which has no interrupts counter.
             auto* web = static_cast<FakeReaction*>(f.PartsOf(v).reactions->GetReaction(ReactionType::WebDisable));
             // A second web hit ends the running web and starts nothing new, hence the empty
             // reactions column of this row.
             EXPECT_EQ(web->interrupts, 1);
           }},
      {.name = "knockDown on a standing victim",
       .hit = [](DamageObject& d) { d.data.knockDown = true; },
       .stopAt = kChoice,
       .health = 50,
       .reactions = {"Knockdown"},
       .check = [](Fight& f, AbstractUnit* v,
                   const DamageObjectPtr&) { EXPECT_EQ(f.PartsOf(v).reactions->startedWith[0], nullptr); }},
      {.name = "knockDown on a victim that cannot be knocked down",
       .setup = [](Fight&, AbstractUnit* v) { v->StatsManager()->CanBeKnockdowned = false; },
       .hit = [](DamageObject& d) { d.data.knockDown = true; },
       .health = 50,
       .reactions = {"Hit"}},
      {.name = "forced Stun on an interrupting hit",
       .hit = Forced(ReactionType::Stun),
       .health = 50,
       .reactions = {"Stun"}},
      {.name = "a counter attack runs",
       .setup =
           [](Fight& f, AbstractUnit* v) {
             f.enemyParts.counters->active = true;
             f.PartsOf(v).reactions->Add(ReactionType::Hit, SkillStatus::Running);
             // Together with isLast this would normally kill: 5 points against a hit of 10. The
             // health does drop to 0, so the missing death is due to the running counter.
             Fight::SetHp(v, 5);
           },
       .hit = [](DamageObject& d) { d.overridedData.isLast = true; },
       .stopAt = kUseReactions,
       .health = 0,
       .logLine = "Interrupt reaction Hit",
       .check =
           [](Fight& f, AbstractUnit* v, const DamageObjectPtr& d) {
             // The chain writes this flag into the shared damage object, so it stays visible to
             // the holder of the pointer after the run.
             EXPECT_TRUE(d->overridedData.disableReactions);
             EXPECT_FALSE(v->StatsManager()->IsDead()) << "no death while the counter runs";
             EXPECT_EQ(f.enemyParts.counters->asked, 0) << "the hit did not interrupt: no counter asked";
           }},
      {.name = "a counter attack takes the hit",
       .setup = [](Fight& f, AbstractUnit*) { f.enemyParts.counters->blocks = true; },
       .stopAt = kCounter,
       .health = 60},
      {.name = "an Attack cuts an interruptible reaction short",
       .setup = [](Fight& f, AbstractUnit* v) { f.PartsOf(v).reactions->Add(ReactionType::Hit, SkillStatus::Running); },
       .health = 50,
       .reactions = {"Hit"},
       .logLine = "Interrupt reaction Hit",
       .check = [](Fight& f, AbstractUnit* v, const DamageObjectPtr&) {
         // One interrupt of the old Hit and one new Hit in started: the reaction is replaced, not
         // merely left running.
         EXPECT_EQ(static_cast<FakeReaction*>(f.PartsOf(v).reactions->GetReaction(ReactionType::Hit))->interrupts, 1);
       }},
      {.name = "another family does not cut it short",
       .setup = [](Fight& f, AbstractUnit* v) { f.PartsOf(v).reactions->Add(ReactionType::Hit, SkillStatus::Running); },
       .hit = [](DamageObject& d) { d.skillInvoker = SkillType::Ultimate; },
       .health = 50,
       .reactions = {"Hit"},
       .check = [](Fight& f, AbstractUnit* v, const DamageObjectPtr&) {
         // The new Hit is still asked for, but the running one is not interrupted for it; only the
         // skill type differs from the row before.
         EXPECT_EQ(static_cast<FakeReaction*>(f.PartsOf(v).reactions->GetReaction(ReactionType::Hit))->interrupts, 0);
         EXPECT_FALSE(f.w.log().Contains("Interrupt reaction"));
       }},
      {.name = "a tweened fall running blocks the reactions",
       .setup = [](Fight& f,
                   AbstractUnit* v) { f.PartsOf(v).reactions->Add(ReactionType::TweenFallDown, SkillStatus::Running); },
       .stopAt = kUseReactions,
       .health = 50},
  };
  return cases;
}

// Each row gets a fresh Fight, so no health, state or fake carries over. Within a row the order
// matters: set-up, then the hit, then the rolls, then the run and the checks.
TEST(DamageHandlerTest, ChainTable) {
  for (const ChainCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Fight f;
    // The cast gives both branches of the conditional one type; PlayerController and DummyEnemy
    // pointers have no common type of their own here.
    AbstractUnit* victim = c.victim == Victim::Hero ? static_cast<AbstractUnit*>(f.hero) : f.enemy;
    // Stays null for Attacker::None, which is the input of the row without an attacker.
    AbstractUnit* attacker = nullptr;
    if (c.attacker == Attacker::Opponent)
      attacker = c.victim == Victim::Hero ? static_cast<AbstractUnit*>(f.enemy) : f.hero;
    else if (c.attacker == Attacker::SameType)
      attacker = c.victim == Victim::Hero ? static_cast<AbstractUnit*>(f.hero) : f.other;
    // The rows without a set-up rely on this starting state. As an assertion it ends the whole
    // test, with the remaining rows not run.
    ASSERT_EQ(victim->State()->State(), UNITSTATE::IDLE);
    if (c.setup) c.setup(f, victim);
    DamageObject hit = combat_test::CombatTestWorld::StandardHit();
    if (c.hit) c.hit(hit);
    DamageObjectPtr dmg = combat_test::CombatTestWorld::From(attacker, hit);
    // Scripted right before the hit, with an empty list too: rows such as the trueStrike one leave
    // a roll behind, and the count checked below must be about this row alone.
    CombatRolls::Script(c.rolls);

    f.Hit(victim, dmg);

    const std::string log = f.ChainLog();
    EXPECT_EQ(StopStep(log), c.stopAt) << log;
    // An exact comparison of floats is fine here, since the values are small whole numbers.
    EXPECT_EQ(victim->Health()->CurrentHp(), c.health);
    EXPECT_EQ(f.PartsOf(victim).reactions->started, c.reactions);
    EXPECT_EQ(CombatRolls::Left(), c.rollsLeft);
    if (!c.logLine.empty()) {
      EXPECT_TRUE(f.w.log().Contains(c.logLine)) << log;
    }
    // The link that stores the hit comes after the can-take check, so an empty LastHit shows that
    // the chain really ended there. "Started" appears in the log once later links run, so it must
    // be absent too.
    if (c.stopAt == kCanTake) {
      EXPECT_EQ(Fight::Hub(victim)->LastHit.dmg, nullptr) << "nothing after the first step ran";
      EXPECT_EQ(log.find("Started"), std::string::npos);
    }
    if (c.check) c.check(f, victim, dmg);
    // (The hero's death voice has no sound manager to play it in this world.)
    EXPECT_EQ(f.w.log().Count(engine::LogType::Error), f.w.log().Count(engine::LogType::Error, "GlobalAudioPlayer"))
        << "no error logged";
  }
}

// Written as literals on purpose of the test's subject: a link moved, added or renamed shows up
// here. The order matters beyond this list, since a re-entry at one link runs whatever follows it.
TEST(DamageHandlerTest, HandlersNamesInChainOrder) {
  Fight f;
  EXPECT_EQ(Fight::Hub(f.enemy)->DamageHandler()->HandlersNames(),
            (std::vector<std::string>{"Can take damage", "Slow motion effect", "Zoom handler", "Store attack data",
                                      "Hit sound player", "Store hits count", "Hit effect", "Try interrupt action",
                                      "Set direction to attacker", "Counter attack handler", "Try evade damage",
                                      "Try defence damage", "Subtract health", "Is available use reactions",
                                      "Reactions queue", "Reactions squence", "Hit and stun effect"}));
  // Get answers null for a type that is not linked. The ground hit step is a handler outside this
  // chain, and its own test calls it directly.
  EXPECT_EQ(Fight::Hub(f.enemy)->DamageHandler()->Chain()->Get<GroundHitHandler>(), nullptr);
  EXPECT_EQ(GroundHitHandler(f.enemy).Name(), "try made ground hit");
}

TEST(DamageHandlerTest, BookkeepingOfAHit) {
  Fight f;
  // Set by hand so that the later check can show the hit clearing it.
  f.enemy->Movement()->rootMotionDisabled = true;
  DamageObject hit = combat_test::CombatTestWorld::StandardHit();
  // Only the first hit carries an index. The second leaves it at its default, so reading -1
  // afterwards shows that LastHit was replaced and not merged.
  hit.effects.deathAnimationIndex = 3;
  // Moves the clock on before the hits, so that the time stored with the hit can be told from
  // zero.
  f.w.Steps(5);
  DamageObjectPtr first = combat_test::CombatTestWorld::From(f.hero, hit);
  f.Hit(f.enemy, first);
  f.Hit(f.enemy, combat_test::CombatTestWorld::From(f.hero, combat_test::CombatTestWorld::StandardHit()));

  CombatManager* hub = Fight::Hub(f.enemy);
  EXPECT_EQ(f.enemy->StatsManager()->Resources->Amount(UnitResourcesList::takedHits), 2);
  EXPECT_NE(hub->LastHit.dmg, first) << "the last hit is the latest";
  EXPECT_EQ(hub->LastHit.deathId, -1);
  EXPECT_FLOAT_EQ(hub->LastHit.time, engine::Time::time());
  EXPECT_GT(hub->LastHit.time, 0);
  EXPECT_FALSE(f.enemy->Movement()->rootMotionDisabled);
  EXPECT_EQ(ResourcesStatistic::GetResource(CollectedResource::MakeHits), 2) << "every hit on an enemy counts";

  // Same damage in the other direction: the hero's hub stores the index 3, while the count of hits
  // made stays at 2.
  f.Hit(f.hero, combat_test::CombatTestWorld::From(f.enemy, hit));
  EXPECT_EQ(ResourcesStatistic::GetResource(CollectedResource::MakeHits), 2) << "hits on the hero do not";
  EXPECT_EQ(Fight::Hub(f.hero)->LastHit.deathId, 3);
}

TEST(DamageHandlerTest, HitEffectFallsBackToTheDefaultEffectAtTheTargetBone) {
  Fight f;
  EffectsDictionaryStorage storage;
  storage.effects = {{"Quenzo", 0.5f, true}, {"Spark", 0.5f, true}};
  // Maps a tag to the names of the effects it may show. "QuenzoHitEffect" is the list used when
  // the hit names no tag.
  storage.list = {{"QuenzoHitEffect", {"Quenzo"}}, {"sparks", {"Spark"}}};
  // The templates for the effects are registered with the engine before the pools are made from
  // the same storage.
  storage.RegisterTemplates(engine::TemplateRegistry::Of(f.w.engine()));
  EffectsPoolsManger pools(storage);
  AbstractUnitAnimator* animator = f.enemy->UnitAnimator();
  animator->SetEffectsPools(&pools);

  // The expected numbers are running totals, because the rows share one fight and the effects of
  // earlier rows are still active.
  struct EffectCase {
    const char* name;
    std::shared_ptr<EffectSelector> selector;
    bool showFX;
    int quenzo, sparks;
  } cases[] = {
      {"no selector", nullptr, true, 1, 0},
      {"an empty tag", std::make_shared<EffectSelector>(""), true, 2, 0},
      {"a tag", std::make_shared<EffectSelector>("sparks"), true, 2, 1},
      {"showFX off", std::make_shared<EffectSelector>("sparks"), false, 2, 1},
  };
  // No step passes between the hits, so nothing expires: the default effect goes 1, 2, 2, 2 and
  // the tagged one 0, 0, 1, 1. The last row adds nothing, as showFX is off. Four hits of 10 leave
  // the dummy 20 of its 60 points, so it lives through all rows.
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    DamageObject hit = combat_test::CombatTestWorld::StandardHit();
    hit.effects.effect = c.selector;
    hit.effects.showFX = c.showFX;
    hit.effects.targetBone = HumanBodyBones::Head;
    f.Hit(f.enemy, combat_test::CombatTestWorld::From(f.hero, hit));
    const auto quenzo = pools.GetActiveElements<ParticlesPoolableEffect>("QuenzoHitEffect");
    EXPECT_EQ(static_cast<int>(quenzo.size()), c.quenzo);
    EXPECT_EQ(static_cast<int>(pools.GetActiveElements<ParticlesPoolableEffect>("sparks").size()), c.sparks);
    // Guards the index below, since the count checks above do not stop the test when they fail.
    if (!quenzo.empty()) {
      EXPECT_EQ(quenzo[0]->transform().parent(), animator->GetBone(HumanBodyBones::Head));
    }
  }
}

TEST(DamageHandlerTest, AFaultInsideTheEvadeStepIsReportedAndStopsTheChain) {
  Fight f;
  // A chance of 100 with a roll of 0 makes the evade certain, so the step gets as far as asking
  // for the reaction, where the fake throws.
  Fight::SetStat(f.enemy, StatsUtility::EVASION_CHANCE, 100);
  f.enemyParts.reactions->throwOnStart = true;
  CombatRolls::Script({0});
  f.Hit(f.enemy, combat_test::CombatTestWorld::From(f.hero, combat_test::CombatTestWorld::StandardHit()));

  // The exception does not leave the chain: the step counts as having answered False, and as the
  // health step comes later, the hit takes nothing.
  EXPECT_EQ(StopStep(f.ChainLog()), kEvade);
  EXPECT_EQ(f.enemy->Health()->CurrentHp(), 60);
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, "scripted reaction failure"));
  // The warning names the objects the step was working with, so the test pins the whole text
  // including the order of the parts.
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Warning,
                                 "EvadeDamageHandler not sent: Unit is Dummy, Unit.StatsManager is Dummy, "
                                 "receivedDamage is DamageObject, receivedDamage.inflictor is Hero"));
}

// A counter attack finds a step of the victim's chain and runs the hit from there.
TEST(DamageHandlerTest, ReEntryRunsFromTheStepFound) {
  {
    SCOPED_TRACE("from the stored hit data: no can-take check");
    Fight f;
    Fight::SetState(f.enemy, UNITSTATE::KNOCKDOWN);  // a first step would stop this hit
    // Looked up by type, not by position, so the entry point holds when links are added ahead of
    // it.
    IDamageHandler* step = Fight::Hub(f.enemy)->DamageHandler()->Chain()->Get<StoreHitDataHandler>();
    ASSERT_NE(step, nullptr);
    DamageObjectPtr dmg = combat_test::CombatTestWorld::From(f.hero, combat_test::CombatTestWorld::StandardHit());
    // A re-entry brings its own arguments instead of those a full run makes, and the test reads
    // the log from them afterwards.
    DamageHandledArguments args;
    args.logging = true;
    args.logs = "Counter attack start handler shain\n";
    step->HandleDamage(dmg, &args);
    EXPECT_EQ(Fight::Hub(f.enemy)->LastHit.dmg, dmg);
    EXPECT_EQ(f.enemy->Health()->CurrentHp(), 50);
    EXPECT_EQ(f.enemyParts.reactions->started, std::vector<std::string>{"Hit"});
    EXPECT_EQ(args.logs.find("Can take damage"), std::string::npos);
    EXPECT_EQ(args.logs.find("Slow motion effect"), std::string::npos);
    // A search backwards limited to position 0 is a starts-with test: the first link entered
    // writes directly after the text already in the log, which is kept.
    EXPECT_EQ(args.logs.rfind("Counter attack start handler shain\nStarted Store attack data\n", 0), 0u);
  }
  {
    SCOPED_TRACE("from the evade step with interruptAttack set");
    Fight f;
    // Would refuse if it were asked; the untouched counter shows that links ahead of the entry
    // point are not run after the fact.
    f.enemyParts.skills->running = {&f.refusing};
    Fight::SetStat(f.enemy, StatsUtility::EVASION_CHANCE, 100);
    Fight::SetState(f.enemy, UNITSTATE::DEFEND);
    DamageObject hit = combat_test::CombatTestWorld::StandardHit();
    hit.skillInvoker = SkillType::Unexpected;
    DamageObjectPtr dmg = combat_test::CombatTestWorld::From(f.hero, hit);
    DamageHandledArguments args;
    // Stands in for the answer of the skipped interrupt step. In the table a refused interrupt
    // stops the run at the reactions check, whereas here the Hit is played.
    args.interruptAttack = true;
    CombatRolls::Script({0});
    Fight::Hub(f.enemy)->DamageHandler()->Chain()->Get<EvadeDamageHandler>()->HandleDamage(dmg, &args);
    EXPECT_EQ(f.refusing.asked, 0) << "the interrupt step did not run";
    EXPECT_EQ(CombatRolls::Left(), 1) << "no evade or block roll";
    EXPECT_EQ(f.enemy->Health()->CurrentHp(), 50);
    EXPECT_EQ(f.enemyParts.reactions->started, std::vector<std::string>{"Hit"});
  }
  {
    SCOPED_TRACE("from the reaction choice: knockDown on a unit already down plays nothing");
    Fight f;
    // The table's standing victim gets a Knockdown from the same hit; this one is already down, so
    // the choice link starts nothing but still ends the run.
    Fight::SetState(f.enemy, UNITSTATE::KNOCKDOWN);
    DamageObject hit = combat_test::CombatTestWorld::StandardHit();
    hit.data.knockDown = true;
    DamageHandledArguments args;
    // Set by hand again, because the entry point lies behind the interrupt step.
    args.interruptAttack = true;
    args.logging = true;
    Fight::Hub(f.enemy)->DamageHandler()->Chain()->Get<ReactionsHandler>()->HandleDamage(
        combat_test::CombatTestWorld::From(f.hero, hit), &args);
    EXPECT_TRUE(f.enemyParts.reactions->started.empty());
    EXPECT_EQ(StopStep(args.logs), kChoice);
  }
  {
    SCOPED_TRACE("from the interrupt step without an attacker");
    Fight f;
    DamageHandledArguments args;
    args.logging = true;
    // A full run stops such a hit at the first step, so entering later is the way to bring a null
    // attacker to the interrupt, direction and evade links.
    DamageObjectPtr dmg = combat_test::CombatTestWorld::From(nullptr, combat_test::CombatTestWorld::StandardHit());
    Fight::Hub(f.enemy)->DamageHandler()->Chain()->Get<InterruptHandler>()->HandleDamage(dmg, &args);
    // The wording differs from the "Hero interrupt Dummy ability" of a hit with an attacker, as
    // there is no attacker to name.
    EXPECT_NE(args.logs.find(StyledText::SetColor("Unexpected interrupt Dummy ability", engine::Color::red())),
              std::string::npos);
    EXPECT_EQ(f.enemy->Health()->CurrentHp(), 50) << "no attacker to face: no evade, the hit lands";
    EXPECT_EQ(f.enemyParts.reactions->started, std::vector<std::string>{"Hit"});
    EXPECT_FALSE(f.w.log().Contains(engine::LogType::Error, ""));
  }
}

TEST(DamageHandlerTest, InterruptReactionsStopsEveryRunningReaction) {
  Fight f;
  FakeReaction* hit = f.enemyParts.reactions->Add(ReactionType::Hit, SkillStatus::Running);
  // In the table a running tweened fall holds and blocks the reactions. Calling InterruptReactions
  // directly ends it like any other running one.
  FakeReaction* fall = f.enemyParts.reactions->Add(ReactionType::TweenFallDown, SkillStatus::Running);
  FakeReaction* idle = f.enemyParts.reactions->Add(ReactionType::Stun, SkillStatus::Inactive);
  // Made on its own and not taken from the chain, so nothing follows it and only the method under
  // test acts on the fakes.
  InterruptHandler step(f.enemy);
  step.InterruptReactions(combat_test::CombatTestWorld::From(f.hero, combat_test::CombatTestWorld::StandardHit()));
  EXPECT_EQ(hit->interrupts, 1);
  EXPECT_EQ(fall->interrupts, 1) << "whatever the settings say";
  EXPECT_EQ(idle->interrupts, 0);
  EXPECT_TRUE(f.w.log().Contains("Interrupt reaction TweenFallDown"));
  // No skill is listed as running in this fight, so there is none to outrank the given priority.
  EXPECT_FALSE(step.HasAttackWithBiggerPriority(100));
}

TEST(DamageHandlerTest, GroundHitStepPlaysGroundHitOnAKnockedDownVictim) {
  Fight f;
  GroundHitHandler step(f.enemy);
  DamageObject hit = combat_test::CombatTestWorld::StandardHit();
  hit.data.isGroundAttack = true;
  DamageHandledArguments args;
  // Together with isGroundAttack this is the pair of conditions the step is tested under: a
  // grounded victim and a hit meant for the ground.
  Fight::SetState(f.enemy, UNITSTATE::KNOCKDOWNGROUNDED);
  step.HandleDamage(combat_test::CombatTestWorld::From(f.hero, hit), &args);
  EXPECT_EQ(f.enemyParts.reactions->started, std::vector<std::string>{"GroundHit"});
  // The reaction choice in the chain starts GroundHit with a null description, as the table
  // checks; this step passes the damage along.
  EXPECT_NE(f.enemyParts.reactions->startedWith[0], nullptr) << "with the description";
}

}  // namespace
