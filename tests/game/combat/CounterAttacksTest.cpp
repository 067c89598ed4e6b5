// Counter attacks: when a counter takes a hit (counts, bursts, cooldown, life limit, break
// priority, reactions that forbid it, families), what each kind does, and how the victim's
// handler chain hands hits to them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/counters/CounterAttackAttack.h"
#include "game/combat/counters/CounterAttackEmpty.h"
#include "game/combat/counters/CounterAttacksManager.h"
#include "game/combat/counters/ReactionCounterAttack.h"
#include "game/combat/counters/ReplayCounterAttack.h"
#include "game/combat/reactions/TweenedLandReactionData.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/skills/ActiveSkillContainer.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"
#include "tests/game/combat/ScriptedSkills.h"

namespace {

using combat_test::CombatTestWorld;
using game::CounterAttackActionType;
using game::CounterAttackModel;
using game::ReactionType;
using game::SkillStatus;
using game::SkillType;

// Gives the counter's skill (or none) and records what is asked.
class Tasks : public game::ISkillTaskManager {
 public:
  // GetSkill and AddSkill hand out this one object, so a test can end the skill or read its uses
  // while the counter holds it.
  std::shared_ptr<combat_test::ScriptedSkill> skill = std::make_shared<combat_test::ScriptedSkill>();
  // When false both look-ups give null, as for a unit that has no skill for its counter.
  bool gives = true;
  int added = 0, removed = 0;
  void Initialize() override {}
  void HandleEvent(const std::string&, game::BUTTONSTATE) override {}
  game::ActiveSkillPtr GetPreparedSkill() override { return nullptr; }
  game::ActiveSkillPtr GetPreparedSkill(const std::string&) override { return nullptr; }
  game::ActiveSkillPtr GetPreparedSkill(const game::ActiveSkillContainer&) override { return nullptr; }
  game::ActiveSkillPtr GetSkill(const game::ActiveSkillContainer&) override { return gives ? skill : nullptr; }
  game::ActiveSkillPtr AddSkill(const game::ActiveSkillContainer&) override {
    // Counts the request even when no skill is given.
    ++added;
    return gives ? skill : nullptr;
  }
  void RemoveSkill(const game::ActiveSkillContainer&) override { ++removed; }
};

// Gives an armed dummy a real counter manager and a fake task manager. Tests describe a counter by
// a model, add it, and then either ask the counter directly with TryBlock or send a hit through
// the dummy's whole handler chain.
class CounterAttacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    dummy = w.Enemy();
    CombatTestWorld::Arm(hero);
    CombatTestWorld::Arm(dummy);
    w.Steps(1);
    hub = CombatTestWorld::Hub(dummy);
    // The hub and the fixture share the manager, so counters a test adds after Build are seen by
    // the chain.
    counters = std::make_shared<game::CounterAttacksManager>(dummy, std::make_unique<game::CounterAttacksFactory>());
    hub->Build(nullptr, nullptr, counters, tasks);
    // With both chances at 0 the unit does not dodge or block by luck, so an evasion or a defence
    // seen in these tests comes from a counter.
    dummy->StatsManager()->ChangeableStats.AddStat(game::Stat(game::StatsUtility::EVASION_CHANCE, 0));
    dummy->StatsManager()->ChangeableStats.AddStat(game::Stat(game::StatsUtility::DEFENCE_CHANCE, 0));
  }
  // Builds the least a counter needs: its action, the skill families it answers and a break limit
  // of 5, which the standard hit of priority 1 stays under. The other fields keep the model's
  // defaults until a test changes them.
  std::shared_ptr<CounterAttackModel> Model(CounterAttackActionType action, SkillType families = SkillType::Attack) {
    auto model = std::make_shared<CounterAttackModel>();
    model->actions.action = action;
    model->triggerSkills = families;
    model->attackBreakPriorityLimit = 5;
    // The attack counter asks the task manager for a skill by this container; the other actions
    // use no skill.
    if (action == CounterAttackActionType::Attack) model->actions.attack = std::make_shared<game::ActiveSkillContainer>();
    return model;
  }
  // The model's identity is the key: the manager makes the counter and Get finds it again by the
  // same pointer, so a test keeps the model to reach or remove it.
  game::ICounterAttack* Add(const std::shared_ptr<CounterAttackModel>& model) {
    counters->Add(model);
    return counters->Get(model);
  }
  void Until(float seconds) {
    while (engine::Time::time() < seconds - 0.001f) w.Steps(1);
  }
  game::DamageObjectPtr HeroHit(float damage = 10) {
    game::DamageObject hit = CombatTestWorld::StandardHit();
    hit.data.damage = damage;
    return CombatTestWorld::From(hero, hit);
  }
  std::vector<ReactionType> Running() { return hub->ReactionManager()->ActiveReactionTypes(); }

  CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::DummyEnemy* dummy = nullptr;
  game::CombatManager* hub = nullptr;
  std::shared_ptr<game::CounterAttacksManager> counters;
  std::shared_ptr<Tasks> tasks = std::make_shared<Tasks>();
};

TEST_F(CounterAttacksTest, TheFactoryMakesTheCounterOfEachAction) {
  struct Case {
    CounterAttackActionType action;
    SkillType families;
    // A plain function pointer is enough, as the lambdas below capture nothing; each tests the
    // concrete type by a cast.
    bool (*is)(game::ICounterAttack*);
  };
  // IgnoreEffects depends on the families as well: WebShoot alone gives the web counter, while a
  // combination of flags gives the empty one. An action value outside the known ones also falls
  // back to the empty counter.
  const Case cases[] = {
      {CounterAttackActionType::IgnoreEffects, SkillType::WebShoot,
       [](game::ICounterAttack* c) { return dynamic_cast<game::CounterAttackWebDisable*>(c) != nullptr; }},
      {CounterAttackActionType::IgnoreEffects, static_cast<SkillType>(512 | 2),
       [](game::ICounterAttack* c) { return dynamic_cast<game::CounterAttackEmpty*>(c) != nullptr; }},
      {CounterAttackActionType::Evade, SkillType::Attack,
       [](game::ICounterAttack* c) { return dynamic_cast<game::CounterAttackEvade*>(c) != nullptr; }},
      {CounterAttackActionType::Defence, SkillType::Attack,
       [](game::ICounterAttack* c) { return dynamic_cast<game::CounterAttackDefence*>(c) != nullptr; }},
      {CounterAttackActionType::Attack, SkillType::Attack,
       [](game::ICounterAttack* c) { return dynamic_cast<game::CounterAttackAttack*>(c) != nullptr; }},
      {CounterAttackActionType::TakeHit, SkillType::Attack,
       [](game::ICounterAttack* c) { return dynamic_cast<game::CounterAttackTakeHit*>(c) != nullptr; }},
      {static_cast<CounterAttackActionType>(9), SkillType::Attack,
       [](game::ICounterAttack* c) { return dynamic_cast<game::CounterAttackEmpty*>(c) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    EXPECT_TRUE(c.is(Add(Model(c.action, c.families))));
  }
  auto model = Model(CounterAttackActionType::Evade);
  counters->Add(model);
  counters->Add(model);
  // The seven cases each added a model of their own and remain in the manager, so 7 + 1 = 8; the
  // second Add of the same model changes nothing.
  EXPECT_EQ(counters->CounterAttacks().size(), 8u) << "a model is held once";
  counters->Remove(model);
  EXPECT_EQ(counters->Get(model), nullptr);
}

TEST_F(CounterAttacksTest, CountsBurstsCooldownAndTheLifeLimitDecideWhenACounterFires) {
  struct Case {
    const char* name;
    int triggers = 0;
    float resetDelay = 0;
    int beforeCooldown = 1;
    float cooldown = 0;
    // The default of -1 sets no limit, just as 0 does: the burst case keeps it and fires three
    // times.
    int maxCount = -1;
    std::vector<float> hits;  // game times of matching hits
    std::vector<bool> fires;
  };
  // In the first row the gaps are 1 s and 0.5 s, so the third hit brings the count to 3. In the
  // second the last gap is 2.5 s, so that hit counts as 1 again. In the burst row the second
  // action at 1.5 starts 5 s of cooldown, which refuses the hits at 2 and 6.4 and is over at 6.5,
  // before the one at 6.6.
  const std::vector<Case> cases = {
      {"three hits under 2 s apart", 3, 2, 1, 0, -1, {1, 2, 2.5f}, {false, false, true}},
      {"a gap of 2 s restarts the count", 3, 2, 1, 0, -1, {1, 2, 4.5f}, {false, false, false}},
      {"a burst of two, then 5 s of cooldown", 0, 0, 2, 5, -1, {1, 1.5f, 2, 6.4f, 6.6f}, {true, true, false, false, true}},
      {"once in the unit's life", 0, 0, 1, 0, 1, {1, 2, 3}, {true, false, false}},
      {"0: no limit", 0, 0, 1, 0, 0, {1, 2, 3}, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // It lives inside the fixture's own world and puts the earlier configuration provider back
    // when the pass ends.
    CombatTestWorld fresh;  // a new clock for each case
    auto model = std::make_shared<CounterAttackModel>();
    model->actions.action = CounterAttackActionType::IgnoreEffects;  // Empty: ends at once
    model->triggerSkills = SkillType::Attack;
    model->triggersCountBeforeAction = c.triggers;
    model->resetTriggersCountDelay = c.resetDelay;
    model->counterActionsBeforeCooldown = c.beforeCooldown;
    model->cooldown = c.cooldown;
    model->counterActionsMaxCount = c.maxCount;
    fresh.Stage();
    game::DummyEnemy* unit = fresh.Enemy();
    fresh.Steps(1);
    // Used without a manager or a chain, so nothing but the counter's own rules decides the
    // answer.
    game::CounterAttackEmpty counter(model, unit);
    // Steps to each hit's time before asking; the millisecond of slack keeps rounding in the
    // summed clock from adding a frame.
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      while (engine::Time::time() < c.hits[i] - 0.001f) fresh.Steps(1);
      EXPECT_EQ(counter.TryBlock(SkillType::Attack, 0), c.fires[i]) << "hit at " << c.hits[i];
      // A counter still active would itself affect the next hit, so each answer must leave it
      // ended.
      EXPECT_FALSE(counter.IsActive());
    }
  }
}

TEST_F(CounterAttacksTest, PriorityFamiliesAndReactionsThatForbidACounter) {
  game::ICounterAttack* counter = Add(Model(CounterAttackActionType::IgnoreEffects, SkillType::Attack));
  // The limit is 5, so 6 is refused here and 5 is accepted at the end of the test.
  EXPECT_FALSE(counter->TryBlock(SkillType::Attack, 6)) << "above the break priority limit";
  EXPECT_FALSE(counter->TryBlock(static_cast<SkillType>(0), 0)) << "a hit naming no family";
  EXPECT_FALSE(counter->TryBlock(SkillType::Shoot, 0)) << "a family it does not answer";
  for (ReactionType type : {ReactionType::Knockdown, ReactionType::FallDown, ReactionType::GroundHit,
                            ReactionType::HitKnockdown, ReactionType::PoisonHit, ReactionType::TweedLand,
                            ReactionType::TweenFallDown}) {
    SCOPED_TRACE(game::ReactionTypeName(type));
    const bool falls = type == ReactionType::TweedLand || type == ReactionType::TweenFallDown;
    if (falls) {  // they end at once on the floor
      dummy->Movement()->Gravity(false);
      dummy->transform().setPosition({-1.2f, 3, 0});
      w.Steps(1);
    }
    // These reactions are started by hand, so the hit that the chain would have stored is stored
    // here first.
    hub->LastHit.dmg = HeroHit();
    if (type == ReactionType::TweedLand)
      hub->ReactionManager()->GetReaction(type)->Begin(
          std::make_shared<game::TweenedLandReactionData>(game::AnimatorTriggerInfo("AirFall", 0), 0));
    else
      hub->ReactionManager()->TryStart(type, hub->LastHit.dmg);
    // Shows that the reaction is really running; a refusal would otherwise say nothing about it.
    EXPECT_EQ(Running(), std::vector<ReactionType>{type});
    EXPECT_FALSE(counter->TryBlock(SkillType::Attack, 0));
    while (!Running().empty()) hub->ReactionManager()->InterruptAll();  // a fall lands in a ground hit
    // Puts floor, gravity and state back, so that the next reaction starts from the same
    // conditions and the last check meets an idle unit.
    dummy->transform().setPosition({-1.2f, 0, 0});
    dummy->Movement()->Gravity(true);
    dummy->State()->State(game::UNITSTATE::IDLE);
  }
  // The same counter now accepts, so the refusals above came from their conditions and used
  // nothing up.
  EXPECT_TRUE(counter->TryBlock(SkillType::Attack, 5));
}

TEST_F(CounterAttacksTest, TheChainHandsAnInterruptingHitToTheFirstCounterThatTakesIt) {
  // Added first but answering Shoot alone, so an Attack has to be passed on to the second counter.
  auto refuses = Model(CounterAttackActionType::Evade, SkillType::Shoot);
  auto defends = Model(CounterAttackActionType::Defence);
  defends->actions.defenceAnimation = 2;
  counters->Add(refuses);
  counters->Add(defends);
  dummy->Health()->SetCurrentHp(60);
  // A blocked hit loses half its damage: 10 becomes 5, and 60 falls to 55.
  dummy->StatsManager()->StaticStats.AddStat(game::Stat("defDamageDecrease", 0.5f));
  dummy->TakeHit(HeroHit(10));
  EXPECT_TRUE(counters->Get(defends)->IsActive());
  EXPECT_EQ(Running(), std::vector<ReactionType>{ReactionType::Defence});
  EXPECT_EQ(dummy->Health()->CurrentHp(), 55) << "the counter's block takes its share only";
  EXPECT_EQ(dummy->UnitAnimator()->Anim()->GetInteger(game::AbstractUnitAnimator::defendTriggerIndex), 2);
  w.Steps(10);
  EXPECT_FALSE(counters->HasActive()) << "the block's end ends the counter";
  defends->cooldown = 100;  // (the model is shared: the next burst waits)
  dummy->TakeHit(HeroHit(10));
  EXPECT_TRUE(counters->Get(defends)->IsActive()) << "the second counter of the burst";
  dummy->TakeHit(HeroHit(10));
  // Two more blocked hits of 5 each take 55 to 45; the unblocked one below takes the full 10,
  // leaving 35.
  EXPECT_EQ(dummy->Health()->CurrentHp(), 45) << "a hit during the block is blocked too (the unit is in DEFEND)";
  w.Steps(10);
  dummy->TakeHit(HeroHit(10));
  EXPECT_EQ(Running(), std::vector<ReactionType>{ReactionType::Hit}) << "cooling down: the hit lands";
  EXPECT_EQ(dummy->Health()->CurrentHp(), 35);
}

TEST_F(CounterAttacksTest, WhileACounterRunsHitsTakeHealthAndPlayNoReaction) {
  auto strikes = Model(CounterAttackActionType::Attack);
  strikes->cooldown = 100;
  game::ICounterAttack* counter = Add(strikes);
  // The first hit is countered and costs nothing. The next takes 4, leaving 11, and the one of 20
  // stops at 0 instead of going below.
  dummy->Health()->SetCurrentHp(15);
  dummy->TakeHit(HeroHit(10));
  ASSERT_TRUE(counter->IsActive());
  dummy->TakeHit(HeroHit(4));
  EXPECT_EQ(dummy->Health()->CurrentHp(), 11);
  EXPECT_TRUE(Running().empty());
  dummy->TakeHit(HeroHit(20));
  EXPECT_EQ(dummy->Health()->CurrentHp(), 0);
  EXPECT_FALSE(dummy->StatsManager()->IsDead()) << "no death while the counter owns the unit";
  // Ending the skill ends the counter. Its long cooldown then keeps it from taking the next hit,
  // which reaches the unit as usual.
  tasks->skill->End(SkillStatus::Success);
  // Health is already 0, so this hit is what lets the postponed death happen.
  dummy->TakeHit(HeroHit(1));
  EXPECT_TRUE(dummy->StatsManager()->IsDead());
}

TEST_F(CounterAttacksTest, AnEvadeCounterAnswersEvenWhileADodgeRuns) {
  auto evades = Model(CounterAttackActionType::Evade);
  evades->actions.evadeAnimation = 0;
  game::ICounterAttack* counter = Add(evades);
  hub->LastHit.dmg = HeroHit();
  // Starts a dodge that belongs to no counter, so two evades meet: the new one cuts this one
  // short, and the end of the old must not be taken for the end of the new.
  hub->StartReaction(ReactionType::Evade, hub->LastHit.dmg);
  EXPECT_TRUE(counter->TryBlock(SkillType::Attack, 0));
  EXPECT_TRUE(counter->IsActive()) << "the earlier dodge's end does not end the new counter";
  EXPECT_EQ(Running(), std::vector<ReactionType>{ReactionType::Evade});
  // Half a second, enough for the counter's own dodge to finish and end it.
  w.Steps(25);
  EXPECT_FALSE(counter->IsActive());
}

TEST_F(CounterAttacksTest, AnAttackCounterUsesItsSkillOnceAndEndsWithIt) {
  auto strikes = Model(CounterAttackActionType::Attack);
  game::ICounterAttack* counter = Add(strikes);
  dummy->TakeHit(HeroHit());
  EXPECT_TRUE(counter->IsActive());
  EXPECT_EQ(tasks->skill->uses, 1);
  EXPECT_EQ(tasks->added, 1);
  EXPECT_TRUE(Running().empty());
  // The counter hears the skill's end directly: no frame is stepped before it is found inactive
  // and its skill removed.
  tasks->skill->End(SkillStatus::Success);
  EXPECT_FALSE(counter->IsActive());
  EXPECT_EQ(tasks->removed, 1);

  // A skill the task manager gives already running is left to run.
  tasks->skill->status = SkillStatus::Running;
  // Block starts the counter without the questions TryBlock asks first, so only the handling of a
  // running skill is tested.
  counter->Block(SkillType::Attack);
  // Still the one use from before: a second use would have restarted a skill that was already
  // running.
  EXPECT_EQ(tasks->skill->uses, 1);
  EXPECT_TRUE(counter->IsActive());
  counters->Remove(strikes);
  EXPECT_EQ(tasks->skill->status, SkillStatus::Failed) << "removing the counter ends its skill";

  // No skill to use: a warning, and the counter ends at once, so the unit's hits react again.
  strikes->cooldown = 100;
  // Remove dropped the counter of this model, so adding the model again makes another one.
  game::ICounterAttack* again = Add(strikes);
  tasks->gives = false;
  dummy->TakeHit(HeroHit());
  EXPECT_FALSE(again->IsActive());
  EXPECT_TRUE(w.log().Contains(engine::LogType::Warning, "Counter attack without skill on Dummy"));
  dummy->TakeHit(HeroHit());
  // The failed counter still counts as an action, so the cooldown holds it back and the second hit
  // plays its reaction.
  EXPECT_EQ(Running(), std::vector<ReactionType>{ReactionType::Hit});
}

TEST_F(CounterAttacksTest, ATakeHitCounterReplaysTheCounteredHitOnceAFrameLater) {
  auto takes = Model(CounterAttackActionType::TakeHit);
  game::ICounterAttack* counter = Add(takes);
  dummy->Health()->SetCurrentHp(60);
  // The counter keeps this hit and takes its damage one frame later: 60 stays for now, the newer
  // hit of 3 makes it 57, and the replayed 10 then makes it 47.
  dummy->TakeHit(HeroHit(10));
  EXPECT_TRUE(counter->IsActive());
  EXPECT_EQ(dummy->Health()->CurrentHp(), 60) << "countered: nothing yet";
  // A newer hit in the same frame lands on its own and is not replayed in place of the first.
  dummy->TakeHit(HeroHit(3));
  EXPECT_EQ(dummy->Health()->CurrentHp(), 57);
  w.Steps(1);
  EXPECT_EQ(dummy->Health()->CurrentHp(), 47) << "the countered hit of 10, once";
  EXPECT_FALSE(counter->IsActive());
  EXPECT_TRUE(Running().empty()) << "the replay plays no reaction";
  w.Steps(3);
  // Three more frames with no change show that the replay does not repeat.
  EXPECT_EQ(dummy->Health()->CurrentHp(), 47);
}

TEST_F(CounterAttacksTest, AWebCounterReplaysTheWebHitWithoutItsHoldAndHidesTheWrap) {
  // IgnoreEffects with WebShoot as the only family is what selects the web counter.
  auto shakes = Model(CounterAttackActionType::IgnoreEffects, SkillType::WebShoot);
  game::ICounterAttack* counter = Add(shakes);
  dummy->Health()->SetCurrentHp(60);
  game::DamageObject hit = CombatTestWorld::StandardHit();
  hit.skillInvoker = SkillType::WebShoot;
  hit.overridedData.reaction = ReactionType::WebDisable;
  hit.overridedData.duration = 3;
  dummy->TakeHit(CombatTestWorld::From(hero, hit));
  EXPECT_TRUE(counter->IsActive());
  w.Steps(1);
  // One frame later the replay has taken the hit's 10 damage, while the 3 s hold it asked for is
  // left out.
  EXPECT_EQ(dummy->Health()->CurrentHp(), 50);
  EXPECT_FALSE(counter->IsActive());
  // A wrap that is begun and interrupted ends as Success, so Inactive tells a wrap that is not
  // played from one cut short.
  EXPECT_EQ(hub->ReactionManager()->GetReaction(ReactionType::WebDisable)->Status(), SkillStatus::Inactive);
}

}  // namespace
