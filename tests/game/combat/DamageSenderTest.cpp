/*
 * Runs hits through damage sender chains and checks what comes out in three places: the sender's
 * LastAttack, the hubs of the victims, and the attacker's own health and attack power. The fixture
 * gives the hero a chain and neutral stats, and victims get a hub that stores the delivered
 * pointer together with the damage it carried on arrival. Tests that send through a built chain
 * script the rolls first, because the crit roll and then, when there are targets, the life steal
 * roll are drawn from one static queue. Two tests work on links by themselves: one inserts and
 * cuts links that record their names, the other runs the miss sound against a recording sounds
 * manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/combat/DamageSenderUtility.h"
#include "game/combat/DamageSenders.h"
#include "game/combat/DamageViewUtility.h"
#include "game/foundation/sound/ISoundsManager.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using game::StatsUtility;

// Holds both the pointer and a copy of the damage: the pointer shows whether victims share one
// object, and the copy keeps the value as it was on arrival even if the object changes later.
struct Delivery {
  game::AbstractUnit* victim;
  game::DamageObjectPtr hit;
  float damage;
};

// A victim's hub that only records what reaches it (no copy, no handler chain).
class RecordingHub : public game::CombatManager {
 public:
  // Borrowed, not owned. While it is null, hits are dropped silently.
  std::vector<Delivery>* deliveries = nullptr;

  // The base class is not called, so a recorded hit costs the victim no health and starts no
  // reaction; the same victim can be hit again and again in a loop.
  void TakeHit(const game::DamageObjectPtr& receivedDamage) override {
    if (deliveries) deliveries->push_back({Unit(), receivedDamage, receivedDamage->data.damage});
  }
  void ComboCompleted() override {}
  void ComboInterrupted() override {}
  float MinDistanceToTarget() override { return 0; }
  bool IsNearbyEnemyDown() override { return false; }
  std::vector<game::AbstractUnit*> EnemyAround() const override { return {}; }
};

class DamageSenderTest : public testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    // Built before the stats are set, yet later SetStats calls still change the outcome of a hit,
    // so the links must read the stats when a hit is sent and not when the chain is made.
    Hub(hero)->SetDamageSender(game::DamageSenderUtility::GetDamageSender(hero));
    // Neutral stats: only what a test sets changes the hit. Chance 0 still succeeds on a
    // roll of 0, so tests script every roll.
    SetStats(hero, {{StatsUtility::BASE_DAMAGE, 1},
                    {StatsUtility::CRIT_CHANCE, 0},
                    {StatsUtility::CRIT_VALUE, 0},
                    {StatsUtility::VAMPIRISM_CHANCE, 0},
                    {StatsUtility::VAMPIRISM_VALUE, 0},
                    {StatsUtility::ATTACK_POWER_HEALTH_BONUS_SCALER, 0},
                    {StatsUtility::ATTACK_POWER_COMBO_BONUS_SCALER, 0}});
    w.Steps(1);
  }

  static game::CombatManager* Hub(game::AbstractUnit* unit) { return combat_test::CombatTestWorld::Hub(unit); }
  // Adding a stat that already exists replaces its value. SetUp gives base damage 1, and a test
  // that then sets 2 gets a factor of 2, not 3. Tests rely on this to change one stat inside a
  // loop.
  static void SetStats(game::AbstractUnit* unit, const std::vector<game::Stat>& stats) {
    for (const game::Stat& stat : stats) unit->StatsManager()->ChangeableStats.AddStat(stat);
  }
  static game::IntResourcesService& Resources(game::AbstractUnit* unit) { return *unit->StatsManager()->Resources; }
  static int AttackPower(game::AbstractUnit* unit) { return Resources(unit).Amount(game::UnitResourcesList::attackPower); }
  // Sets the absolute amount, so a loop case does not inherit what the previous case was awarded.
  static void SetAttackPower(game::AbstractUnit* unit, int value) {
    Resources(unit).ResourceOperations().Set(game::UnitResourcesList::attackPower, value);
  }

  // A dummy enemy whose hub records the hits handed to it.
  game::DummyEnemy* Victim(float x) {
    game::DummyEnemy* enemy = w.units.Enemy({x, 0, 0});
    // All victims write to the same list, so its order is the order of delivery across victims,
    // not just within one of them.
    enemy->gameObject().AddComponent<RecordingHub>()->deliveries = &deliveries;
    return enemy;
  }

  // The damage of the hero's last sent hit.
  float LastDamage() { return Hub(hero)->LastAttack.dmg->data.damage; }

  // Members are destroyed in reverse order of declaration, so w goes first, while the raw pointers
  // that its hubs hold to this list are still valid. Declared after w, the list would be gone
  // before them.
  std::vector<Delivery> deliveries;  // outlives the world's teardown
  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
};

// The order of the links fixes the arithmetic of the other tests: focus multiplier, then crit,
// then vampirism, so life steal is taken from damage that is already scaled. GetDamageSender picks
// the chain by unit and closes it with HitDamageSender; the three more specific builders return
// chains without that link.
TEST_F(DamageSenderTest, ChainsListTheirLinksInOrder) {
  game::DummyEnemy* enemy = w.Enemy();
  const std::vector<std::string> common = {"LogDamageSender",
                                           "DebugDamageSender",
                                           "LayerCheckDamageSender",
                                           "CalculationsDamageSender",
                                           "AnimatorDamageSender",
                                           "FocusMultiplierDamageSender",
                                           "CritDamageSender",
                                           "VampirismDamageSender",
                                           "StoreLastTargetDamageSender"};
  // The longer lists are copies, so common keeps the nine shared names that the enemy and default
  // builders are compared with further down.
  std::vector<std::string> heroNames = common;
  heroNames.push_back("AttackPowerDamageSender");
  heroNames.push_back("HitDamageSender");
  std::vector<std::string> enemyNames = common;
  enemyNames.push_back("HitDamageSender");

  EXPECT_EQ(Hub(hero)->DamageSender()->SenderNames(), heroNames);
  EXPECT_EQ(game::DamageSenderUtility::GetDamageSender(enemy)->SenderNames(), enemyNames);
  EXPECT_EQ(game::DamageSenderUtility::GetEnemyDamageSender(enemy)->SenderNames(), common);
  EXPECT_EQ(game::DamageSenderUtility::GetDefaultDamageSender(hero)->SenderNames(), common);
  std::vector<std::string> playerNames = common;
  playerNames.push_back("AttackPowerDamageSender");
  EXPECT_EQ(game::DamageSenderUtility::GetPLayerDamageSender(hero)->SenderNames(), playerNames);
}

// One SendDamage call is one pass through the chain, however many targets it has: one calculation,
// one set of rolls, one award, and one shared object handed to each victim in turn.
TEST_F(DamageSenderTest, SendToThreeTargetsScalesOnceAndDeliversOneObjectInListOrder) {
  game::DummyEnemy* a = Victim(-1.2f);
  game::DummyEnemy* b = Victim(-2.4f);
  game::DummyEnemy* c = Victim(-3.6f);
  // Chance 50 against a roll of 0 succeeds both times. Crit multiplies by 1 + its value, here 1 +
  // 1 = 2. Attack power is still 0, so the focus multiplier adds nothing to the product.
  SetStats(hero, {{StatsUtility::BASE_DAMAGE, 2},
                  {StatsUtility::CRIT_CHANCE, 50},
                  {StatsUtility::CRIT_VALUE, 1},
                  {StatsUtility::VAMPIRISM_CHANCE, 50},
                  {StatsUtility::VAMPIRISM_VALUE, 0.1f}});
  // Leaves the hero at 50 of 100, so the heal has room to show: 50 + 0.1 x 40 = 54. Life steal per
  // target would give 62.
  hero->Health()->SubstractHealth(50);
  game::DamageObject hit = combat_test::CombatTestWorld::StandardHit();
  hit.data.focus = 3;
  // The spare detects extra rolls: were life steal rolled for each target, the three targets and
  // the crit would need four rolls and nothing would be left over.
  game::CombatRolls::Script({0, 0, 77});  // crit, life steal, one spare

  // The list order differs from both the order of creation and the order of distance (c stands
  // farthest away), so matching deliveries can only come from the list itself.
  Hub(hero)->DamageSender()->SendDamage(hit, {c, a, b});

  // 10 x base 2 x crit 2, once.
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_EQ(deliveries[0].victim, c);
  EXPECT_EQ(deliveries[1].victim, a);
  EXPECT_EQ(deliveries[2].victim, b);
  for (const Delivery& d : deliveries) {
    EXPECT_EQ(d.hit, deliveries[0].hit);
    EXPECT_FLOAT_EQ(d.damage, 40);
  }
  EXPECT_NE(deliveries[0].hit.get(), &hit);
  EXPECT_FLOAT_EQ(hit.data.damage, 10);  // the caller's description is untouched
  EXPECT_EQ(game::CombatRolls::Left(), 1);
  EXPECT_FLOAT_EQ(hero->Health()->CurrentHp(), 54);  // one life steal of 0.1 x 40
  EXPECT_EQ(AttackPower(hero), 3);                    // one award

  // LastAttack refers to the very object the victims got, not to another copy, so a later change
  // to that object is visible from both sides.
  const game::LastAttackData& last = Hub(hero)->LastAttack;
  EXPECT_EQ(last.dmg, deliveries[0].hit);
  ASSERT_EQ(last.targets.size(), 3u);
  EXPECT_EQ(last.targets[0].Get(), c);
  EXPECT_EQ(last.targets[2].Get(), b);
}

// An empty list is valid input and differs from a missing one, which stops at the first link.
// Damage is still calculated, the animator is still told and LastAttack is still stored, with no
// targets in it.
TEST_F(DamageSenderTest, EmptyTargetListRunsEveryStepButLifeStealAndAward) {
  // Shows that the chain does not look for targets by itself: this enemy would record a hit if it
  // did.
  Victim(-1.2f);  // in front of the hero, but not in the list
  // Life steal is set up to succeed if it were rolled: chance 99 against the second roll of 0
  // would heal 22 and lift the hero from 50 to 72.
  SetStats(hero, {{StatsUtility::BASE_DAMAGE, 2},
                  {StatsUtility::VAMPIRISM_CHANCE, 99},
                  {StatsUtility::VAMPIRISM_VALUE, 1}});
  // 50 of the limit 100 is a share of 0.5, which gives the multiplier 1.1 in the expected damage:
  // 10 x 2 x 1.1 = 22.
  SetAttackPower(hero, 50);
  hero->Health()->SubstractHealth(50);
  game::AbstractUnitAnimator* animator = hero->UnitAnimator();
  // A value game time cannot have, so finding the current time here afterwards proves that this
  // send wrote it.
  animator->lastActionTime = -1;
  game::DamageObject hit = combat_test::CombatTestWorld::StandardHit();
  hit.data.focus = 3;
  game::CombatRolls::Script({99, 0});  // the crit roll; the second would be life steal

  Hub(hero)->DamageSender()->SendDamage(hit, {});

  EXPECT_EQ(game::CombatRolls::Left(), 1);  // only the crit roll was drawn
  EXPECT_FLOAT_EQ(LastDamage(), 10 * 2 * 1.1f);
  EXPECT_TRUE(Hub(hero)->LastAttack.targets.empty());
  EXPECT_EQ(Hub(hero)->DamageViewer()->lastAttack, Hub(hero)->LastAttack.dmg);
  EXPECT_FLOAT_EQ(animator->lastActionTime, engine::Time::time());
  EXPECT_FLOAT_EQ(hero->Health()->CurrentHp(), 50);
  EXPECT_EQ(AttackPower(hero), 50);
  EXPECT_TRUE(deliveries.empty());
  // The built chains never write their log text.
  EXPECT_FALSE(w.log().Contains("send damage"));
}

TEST_F(DamageSenderTest, FocusMultiplierFollowsAttackPower) {
  // Records ((0, 0.5) -> 1.1) and ((0.5, 1) -> 1.3); the upper end belongs to the range.
  struct Case {
    int attackPower;
    float multiplier;
  };
  // Attack power counts as a share of its limit, 100. The lower end of a range is open, so 0
  // matches no record and keeps 1.0; 50 gives 0.5, still the first range; 51 gives 0.51 and falls
  // in the second.
  for (const Case& c : {Case{0, 1.0f}, Case{50, 1.1f}, Case{51, 1.3f}, Case{100, 1.3f}}) {
    SCOPED_TRACE(c.attackPower);
    SetAttackPower(hero, c.attackPower);
    // One roll is enough because an empty list draws no life steal roll. The list is empty for a
    // second reason: without targets there is no award to move the attack power just set.
    game::CombatRolls::Script({99});
    Hub(hero)->DamageSender()->SendDamage(combat_test::CombatTestWorld::StandardHit(), {});
    EXPECT_FLOAT_EQ(LastDamage(), 10 * c.multiplier);
  }
}

// The comparison includes equality: chance 5 succeeds on a roll of 5 and fails on 6, and chance 0
// succeeds on 0. A crit multiplies by 1 + 1.5, so 10 becomes 25.
TEST_F(DamageSenderTest, CritWhenChanceReachesTheRoll) {
  struct Case {
    float chance;
    int roll;
    float damage;
  };
  SetStats(hero, {{StatsUtility::CRIT_VALUE, 1.5f}});
  for (const Case& c : {Case{0, 0, 25}, Case{5, 5, 25}, Case{5, 6, 10}}) {
    SCOPED_TRACE(testing::Message() << "chance " << c.chance << " roll " << c.roll);
    SetStats(hero, {{StatsUtility::CRIT_CHANCE, c.chance}});
    game::CombatRolls::Script({c.roll});
    Hub(hero)->DamageSender()->SendDamage(combat_test::CombatTestWorld::StandardHit(), {});
    EXPECT_FLOAT_EQ(LastDamage(), c.damage);
    // Stays false in the two crit cases as well, so this flag does not tell whether the roll
    // succeeded; only the damage shows it.
    EXPECT_FALSE(Hub(hero)->LastAttack.dmg->overridedData.isCrit);
  }
}

// The award is focus x (1 + health scaler + combo scaler), truncated, and the combo scaler joins
// only when comboIsFull is set. From 98 the award of 5 would reach 103 and is held at 100.
TEST_F(DamageSenderTest, AttackPowerAwardScalesFocusAndStopsAtTheLimit) {
  struct Case {
    bool comboIsFull;
    int start;
    int expected;
  };
  // A real target is needed here, since an empty list gives no award at all.
  game::DummyEnemy* target = Victim(-1.2f);
  SetStats(hero, {{StatsUtility::ATTACK_POWER_HEALTH_BONUS_SCALER, 0.5f},
                  {StatsUtility::ATTACK_POWER_COMBO_BONUS_SCALER, 0.25f}});
  // trunc(1.75 x 3) = 5 on a full combo, trunc(1.5 x 3) = 4 otherwise.
  for (const Case& c : {Case{true, 0, 5}, Case{false, 0, 4}, Case{true, 98, 100}}) {
    SCOPED_TRACE(testing::Message() << "full " << c.comboIsFull << " start " << c.start);
    SetAttackPower(hero, c.start);
    game::DamageObject hit = combat_test::CombatTestWorld::StandardHit();
    hit.data.focus = 3;
    hit.overridedData.comboIsFull = c.comboIsFull;
    // With a target both rolls are drawn, crit first and life steal second; 99 against chance 0
    // fails both.
    game::CombatRolls::Script({99, 99});
    Hub(hero)->DamageSender()->SendDamage(hit, {target});
    EXPECT_EQ(AttackPower(hero), c.expected);
  }
}

TEST_F(DamageSenderTest, EnemyNeverAwardsAttackPower) {
  game::DummyEnemy* enemy = w.Enemy();
  // SetUp equips only the hero's hub, so the enemy needs its chain set by hand. That chain has no
  // AttackPowerDamageSender, which is why focus 3 leaves its attack power at 0 while the hit still
  // arrives.
  Hub(enemy)->SetDamageSender(game::DamageSenderUtility::GetDamageSender(enemy));
  SetStats(enemy, {{StatsUtility::CRIT_CHANCE, 0}, {StatsUtility::VAMPIRISM_CHANCE, 0}});
  game::DummyEnemy* target = Victim(-2.4f);
  game::DamageObject hit = combat_test::CombatTestWorld::StandardHit();
  hit.data.focus = 3;
  game::CombatRolls::Script({99, 99});

  Hub(enemy)->DamageSender()->SendDamage(hit, {target});

  EXPECT_EQ(AttackPower(enemy), 0);
  EXPECT_EQ(deliveries.size(), 1u);
}

// The first link checks for both pointers and ends the pass when one is null. The evidence is one
// error in the log, an undrawn roll and an untouched LastAttack.
TEST_F(DamageSenderTest, MissingDescriptionOrTargetsStopsAtTheFirstLink) {
  std::vector<game::AbstractUnit*> targets;
  struct Case {
    bool withHit;
    bool withTargets;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << "hit " << c.withHit << " targets " << c.withTargets);
    // Cleared for each case, so the expected count of one error belongs to this case alone.
    w.log().Clear();
    game::CombatRolls::Script({99});
    // The arguments are built by hand because the two-argument SendDamage takes a list and cannot
    // express a missing one. In the first case the list is empty but present, so the null hit
    // alone causes the stop.
    game::DamageSenderArguments arguments(
        "", c.withHit ? std::make_shared<game::DamageObject>(combat_test::CombatTestWorld::StandardHit()) : nullptr,
        c.withTargets ? &targets : nullptr);
    Hub(hero)->DamageSender()->First()->SendDamage(arguments);

    EXPECT_EQ(w.log().Count(engine::LogType::Error,
                            "LogDamageSender receiver haven't handlers or damage in arguments"),
              1);
    EXPECT_EQ(game::CombatRolls::Left(), 1);
    EXPECT_EQ(Hub(hero)->LastAttack.dmg, nullptr);
  }
}

// A link that records its name when it runs.
class NamedSender : public game::LinearDamageSender {
 public:
  // There is no unit behind this link, so it suits chains whose links do not need one. The list is
  // borrowed and must outlive the link.
  NamedSender(std::string name, std::vector<std::string>* ran)
      : game::LinearDamageSender(nullptr), _name(std::move(name)), _ran(ran) {}
  const std::string& Name() const override { return _name; }

 protected:
  void ExecuteReceiveDamageStep(game::DamageSenderArguments&) override { _ran->push_back(_name); }

 private:
  std::string _name;
  std::vector<std::string>* _ran;
};

// Two separate runs, a-b-c and x-y, are joined to show that SetNextSender inserts the whole run it
// is given and keeps the former successors.
TEST(DamageSenderChainTest, SetNextSenderInsertsARunAndCuts) {
  std::vector<std::string> ran;
  auto make = [&ran](const char* name) { return std::make_shared<NamedSender>(name, &ran); };
  auto a = make("a");
  auto b = make("b");
  auto c = make("c");
  auto x = make("x");
  auto y = make("y");
  a->SetNextSender(b);
  b->SetNextSender(c);
  x->SetNextSender(y);

  // x and y go right after a; the former successor b (with c) follows y.
  EXPECT_EQ(a->SetNextSender(x), c.get());
  // The value returned by SetNextSender is the new end of the chain, the same link that Last()
  // finds.
  EXPECT_EQ(a->Last(), c.get());
  std::vector<game::AbstractUnit*> targets;
  game::DamageSenderArguments arguments("", std::make_shared<game::DamageObject>(), &targets);
  a->SendDamage(arguments);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "x", "y", "b", "c"}));

  // Null cuts the chain after the link.
  EXPECT_EQ(x->SetNextSender(nullptr), x.get());
  // After the cut y, b and c can no longer be reached from a, and x returned itself because it is
  // now the end. The local shared pointers keep the detached links alive.
  EXPECT_EQ(x->Next(), nullptr);
  EXPECT_EQ(a->Last(), x.get());
}

class RecordingSounds : public game::ISoundsManager {
 public:
  std::vector<std::pair<std::string, engine::Vector3>> played;
  // Both overloads write to one list; this one has no position to store and records a default one.
  void Play(const std::string& key) override { played.push_back({key, {}}); }
  void Play(const std::string& key, const engine::Vector3& position) override { played.push_back({key, position}); }
  void StopAll() override {}
  bool Enabled() const override { return true; }
  void Enabled(bool) override {}
  void Mute() override {}
  void UnMute() override {}
};

// An empty target list is what counts as a miss. The link ends the chain whether or not it plays,
// so anything linked behind it does not run.
TEST_F(DamageSenderTest, MissSoundPlaysOnlyForAMissAndEndsTheChain) {
  RecordingSounds sounds;
  std::vector<std::string> ran;
  auto miss = std::make_shared<game::MissSoundDamageSender>(hero, &sounds);
  // Would write to ran if the sound link ever passed the arguments on; the check at the end covers
  // both sends.
  miss->SetNextSender(std::make_shared<NamedSender>("after", &ran));
  EXPECT_EQ(miss->Name(), "MissSound sender");
  game::DamageObjectPtr hit = std::make_shared<game::DamageObject>(combat_test::CombatTestWorld::StandardHit());
  // The key is read from the hit, so a value set here must come back out of the sounds manager.
  hit->effects.soundMiss->Key = "whoosh";

  std::vector<game::AbstractUnit*> none;
  game::DamageSenderArguments missed("", hit, &none);
  miss->SendDamage(missed);
  ASSERT_EQ(sounds.played.size(), 1u);
  EXPECT_EQ(sounds.played[0].first, "whoosh");
  EXPECT_EQ(sounds.played[0].second, hero->transform().position());

  // The same hit with one target in the list: the count of played sounds must stay at the one from
  // the miss.
  std::vector<game::AbstractUnit*> one{Victim(-1.2f)};
  game::DamageSenderArguments landed("", hit, &one);
  miss->SendDamage(landed);
  EXPECT_EQ(sounds.played.size(), 1u);
  EXPECT_TRUE(ran.empty());
}

}  // namespace
