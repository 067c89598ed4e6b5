// Stats: decorators in list order, unknown names, values kept per unit, and a unit's stats
// made from its level table (InitStats).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/EncryptedPrefs.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/units/HealthSystem.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitDecoratedStatsStorage.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UpdateStatsDecorator.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;

namespace {

// Pins how a unit's stats are layered and read. Decorators built from lists of operations sit over
// a storage's defaults, and a read applies them in list order while the defaults stay as they
// were. The later tests follow InitStats, which takes the level table's entry for the saved level,
// merges it into the stat lists and fills health and resources. Any saved level goes into the
// prefs, and a HealthSystem onto the object, before InitStats runs.
std::shared_ptr<IStatsDecorator> Op(std::vector<StatOperationModel> ops) {
  return std::make_shared<UpdateStatsDecorator>(std::move(ops));
}
StatOperationModel Model(const std::string& name, StatOperation op, float value) { return {name, op, value}; }

TEST(UnitStatsTest, DecoratorsApplyInListOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, std::shared_ptr<IStatsDecorator>>> added;  // (at start, decorator)
    float expected;
  };
  // Both decorators are shared by several cases, so the results also rely on a read leaving the
  // decorator itself unchanged.
  const auto plus2 = Op({Model("critChance", StatOperation::Plus, 2)});
  const auto times3 = Op({Model("critChance", StatOperation::Multiplie, 3)});
  // Each case starts from the default 1. Plus then times gives (1 + 2) * 3 = 9, times first gives
  // 1 * 3 + 2 = 5. With one name repeated inside a decorator, 1 + 2 = 3 stands; applying both
  // operations would give 8.
  const Case cases[] = {
      {"no decorator gives the default", {}, 1},
      {"plus 2 then times 3, both at the end", {{false, plus2}, {false, times3}}, 9},
      {"times 3 added at the start runs first", {{false, plus2}, {true, times3}}, 5},
      {"two operations on one name: the first only",
       {{false, Op({Model("critChance", StatOperation::Plus, 2), Model("critChance", StatOperation::Plus, 5)})}},
       3},
      {"minus subtracts the operation's value", {{false, Op({Model("critChance", StatOperation::Minus, 0.2f)})}}, 0.8f},
      {"an operation on another name changes nothing", {{false, Op({Model("critValue", StatOperation::Plus, 4)})}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    UnitDecoratedStatsStorage storage(Stats({Stat("critChance", 1)}));
    for (const auto& [atStart, d] : c.added) atStart ? storage.AddDecoratorAtStart(d) : storage.AddDecoratorAtEnd(d);
    EXPECT_FLOAT_EQ(storage.GetStat("critChance"), c.expected);
    EXPECT_FLOAT_EQ(storage.defaultStats.GetStat("critChance"), 1) << "defaults are never changed";
  }
}

// The default is 0, so the stat counts the entries still in the list. Two effects can hold the
// same decorator, and ending one must not end the other: removing every equal pointer would read 0
// after the first call instead of 1.
TEST(UnitStatsTest, SameDecoratorTwiceStacksAndRemovalTakesOneAtOnce) {
  testing_support::TestWorld w;
  UnitDecoratedStatsStorage storage(StatsUtility::GetUnitStats());
  const auto invulnerable = Op({Model(StatsUtility::INVULNERABLE, StatOperation::Plus, 1)});
  storage.AddDecoratorAtEnd(invulnerable);
  storage.AddDecoratorAtEnd(invulnerable);
  EXPECT_FLOAT_EQ(storage.GetStat("invulnerable"), 2);
  storage.RemoveDecorator(invulnerable);
  EXPECT_FLOAT_EQ(storage.GetStat("invulnerable"), 1) << "still invulnerable";
  storage.RemoveDecorator(invulnerable);
  EXPECT_FLOAT_EQ(storage.GetStat("invulnerable"), 0);
}

TEST(UnitStatsTest, UnknownStatLogsAndReadsZero) {
  testing_support::TestWorld w;
  Stats plain = StaticStatsUtility::GetUnitStats();
  UnitDecoratedStatsStorage decorated(StatsUtility::GetUnitStats());
  decorated.AddDecoratorAtEnd(Op({}));
  EXPECT_EQ(plain.GetStat("speed"), 0);
  EXPECT_EQ(decorated.GetStat("speed"), 0);
  EXPECT_EQ(w.log().Count(engine::LogType::Error, "Attemp to get uninitialized stat speed. Returned 0"), 2);
  // Counted after the misses, so a read that quietly inserted the unknown name would show. A stat
  // added to either default list changes these numbers too.
  EXPECT_EQ(plain.stats.size(), 12u);
  EXPECT_EQ(decorated.AllStats().size(), 22u);
}

// Two units made from one level table: a change to one never reaches the other or the table.
TEST(UnitStatsTest, StatsAreKeptByValue) {
  testing_support::TestWorld w;
  std::vector<Stat> table{Stat("baseDamage", 1)};
  Stats a, b;
  for (const Stat& s : table) {
    a.AddStat(s);
    b.AddStat(s);
  }
  a.UpdateStat("baseDamage", 5);
  EXPECT_EQ(b.GetStat("baseDamage"), 1);
  EXPECT_EQ(table[0].Value, 1);
}

// InitStats over a three-entry table, with the unit's level as it was saved.
TEST(UnitStatsTest, InitStatsUsesTheSavedLevelsEntry) {
  struct Case {
    const char* name;
    int savedLevel;  // -1: nothing saved
    float health;
    float damage;
  };
  // Level n takes entry n - 1, and a level outside 1..3 is held to the nearest end: 0 reads the
  // first entry, 7 the third, with health 300 and damage 3.
  const Case cases[] = {{"no saved level: level 1", -1, 100, 1},
                        {"level 0 uses the first entry", 0, 100, 1},
                        {"level 2", 2, 200, 2},
                        {"level 7 uses the last entry", 7, 300, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    units_test::UnitTestWorld w;
    w.provider.power.attackPowerLimit = 40;
    const std::string key = "unit-key";
    // The name must match the one InitStats reads, prefix and key joined. For -1 nothing is
    // written, and the missing value counts as level 1.
    if (c.savedLevel >= 0) engine::EncryptedPrefs::SetInt("unitLevel" + key, c.savedLevel);
    LevelPumpingModel levels;
    // The default list lacks speed, so that stat can reach the unit only by being appended.
    for (int i = 1; i <= 3; ++i)
      levels.statsForEachLevel.push_back({100.0f * i, {Stat("baseDamage", static_cast<float>(i)), Stat("speed", 4)}});
    UnitStats stats;
    stats.KnockdownStandUpTime = 0.7f;
    stats.deathDelay = 2;

    engine::GameObject* obj = w.engine().CreateGameObject("unit");
    obj->AddComponent<HealthSystem>();
    auto* manager = obj->AddComponent<UnitStatsManager>();
    manager->InitStats(key, stats, levels, StatsUtility::GetUnitStats(), StaticStatsUtility::GetUnitStats(), 55);

    EXPECT_EQ(manager->MaxHP(), c.health);
    EXPECT_EQ(manager->CurrentHP(), c.health);
    EXPECT_FLOAT_EQ(manager->ChangeableStats.GetStat("baseDamage"), c.damage);
    EXPECT_FLOAT_EQ(manager->ChangeableStats.GetStat("speed"), 4) << "names outside the list are appended";
    EXPECT_FLOAT_EQ(manager->ChangeableStats.GetStat("knockStandupDuration"), 0.7f);
    EXPECT_FLOAT_EQ(manager->ChangeableStats.GetStat("attackPowerScaler"), 0.14f);
    EXPECT_FLOAT_EQ(manager->StaticStats.GetStat("deathDelay"), 2);
    EXPECT_FLOAT_EQ(manager->StaticStats.GetStat("hitZRange"), 2);
    // The starting amount is kept although it is above the provider's limit of 40: InitStats does
    // not cut it down.
    EXPECT_EQ(manager->Resources->Amount(UnitResourcesList::attackPower), 55);
    EXPECT_EQ(manager->Resources->ResourceStorage().GetResourceLimit(UnitResourcesList::attackPower)->Value(), 40);
    EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
  }
}

// With no entry to hold the level to, InitStats logs an error naming the key and still finishes:
// the unit gets 1 health, enough to count as alive.
TEST(UnitStatsTest, EmptyLevelTableStillMakesTheUnit) {
  units_test::UnitTestWorld w;
  engine::GameObject* obj = w.engine().CreateGameObject("unit");
  obj->AddComponent<HealthSystem>();
  auto* manager = obj->AddComponent<UnitStatsManager>();
  manager->InitStats("empty", UnitStats{}, LevelPumpingModel{}, StatsUtility::GetUnitStats(),
                     StaticStatsUtility::GetUnitStats(), 0);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "LevelPumpingModel of empty has no entries"));
  EXPECT_EQ(manager->MaxHP(), 1);
  EXPECT_TRUE(manager->IsAlive());
}

}  // namespace
