// The skill tree's rules: the first start, opening children when parents are maxed (through
// every operation that raises a level), lending and taking back, and the tree order.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/EncryptedPrefs.h"
#include "game/skills/progression/SkillsService.h"
#include "tests/game/skills/progression/ProgressionTestSupport.h"

using namespace progression_test;
using game::SkillsService;
using S = game::SkillName;

// The initial skill starts at 0, open but not owned, and every other name starts locked, including
// names the tree does not mention.
TEST(SkillsServiceTest, AFirstStartOpensOnlyTheInitialSkill) {
  struct Case {
    const char* name;
    std::vector<game::SkillConfiguration> tree;
    S initial;
  };
  // The marked skill is second in its list, so position does not decide. Evasion is the fallback
  // even when the tree has no entry for it.
  const std::vector<Case> cases = {
      {"marked initial", {Skill(S::WebStrike, 1), Skill(S::AirCombo, 2, {}, true)}, S::AirCombo},
      {"none marked: Evasion", {Skill(S::AirCombo, 2)}, S::Evasion},
      {"empty tree: Evasion", {}, S::Evasion},
  };
  for (const Case& c : cases) {
    SkillsWorld world;
    world.tree = Tree(c.tree);
    SkillsService& service = world.Start();
    EXPECT_EQ(service.InitialSkill(), c.initial) << c.name;
    // Goes through the whole enumeration and not just the configured skills, since each name has a
    // level in the store.
    for (int i = 0; i < game::SkillNameCount; ++i) {
      const S s = static_cast<S>(i);
      EXPECT_EQ(service.GetSkillLevel(s), s == c.initial ? 0 : SkillsService::LOCKED_SKILL_LEVEL)
          << c.name << " " << game::SkillNameText(s);
    }
    // A level of 0 does not count as having the skill.
    EXPECT_FALSE(service.HasAnySkill()) << c.name;
    EXPECT_EQ(service.GetPurchasedSkillsCount(), 0) << c.name;
    // Saved under the name followed by the store's name, in both stores.
    EXPECT_EQ(engine::EncryptedPrefs::GetInt(game::SkillNameText(c.initial) + "_SKILLS_V1", 99), 0) << c.name;
    // The default of 99 is no real level, so a key that was never written would show up as 99
    // instead of passing as -1.
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("Skill20_SKILLS_V1", 99), -1) << c.name;
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("Skill20_temporarySkills", 99), -1) << c.name;
  }
}

// Each case: a tree, levels set before, then steps; after each step the listed levels.
TEST(SkillsServiceTest, ChildrenOpenOnlyWhenEveryParentIsOwnedAtItsLastLevel) {
  using Levels = std::map<S, int>;
  // Only the skills listed in a step are compared, so a case names just the levels it is about.
  struct Step {
    std::function<void(SkillsService&)> act;
    Levels expected;
  };
  struct Case {
    const char* name;
    std::vector<game::SkillConfiguration> tree;
    Levels before;
    std::vector<Step> steps;
  };
  // Each helper wraps one way of raising a level, because the three differ in how far they open
  // the tree.
  auto levelUp = [](S s) { return [s](SkillsService& service) { service.LevelUpSkill(s); }; };
  auto obtain = [](S s) { return [s](SkillsService& service) { service.ObtainSkill(s); }; };
  auto purchase = [](S s) { return [s](SkillsService& service) { service.PurchaseSkill(s); }; };
  const S E = S::Evasion, A = S::AirCombo, B = S::WebStrike, C = S::PowerStrike;
  // When a skill reaches its last level, its children go from -1 to 0, provided all their other
  // parents are maxed as well. With LevelUpSkill and PurchaseSkill, a child that is itself maxed
  // hands the unlock on: raising Evasion with AirCombo already at 1 of 1 also opens WebStrike.
  // ObtainSkill stops at the direct children. In the cycle, AirCombo and WebStrike point at each
  // other, and the call must still return.
  const std::vector<Case> cases = {
      {"chain",
       {Skill(E, 1, {A}, true), Skill(A, 2, {B}), Skill(B, 1)},
       {},
       {{levelUp(E), {{E, 1}, {A, 0}, {B, -1}}}, {levelUp(A), {{A, 1}, {B, -1}}}, {levelUp(A), {{A, 2}, {B, 0}}}}},
      {"two parents",
       {Skill(E, 1, {A, B}, true), Skill(A, 1, {C}), Skill(B, 2, {C}), Skill(C, 1)},
       {},
       {{levelUp(E), {{A, 0}, {B, 0}, {C, -1}}},
        {levelUp(A), {{A, 1}, {C, -1}}},  // one parent maxed is not enough
        {levelUp(B), {{B, 1}, {C, -1}}},
        {levelUp(B), {{B, 2}, {C, 0}}}}},
      {"a maxed child passes the unlock on",
       {Skill(E, 1, {A}, true), Skill(A, 1, {B}), Skill(B, 1)},
       {{A, 1}},
       {{levelUp(E), {{E, 1}, {A, 1}, {B, 0}}}}},
      {"purchase passes it on too",
       {Skill(E, 1, {A}, true), Skill(A, 1, {B}), Skill(B, 1)},
       {{A, 1}},
       {{purchase(E), {{E, 1}, {A, 1}, {B, 0}}}}},
      {"obtaining does not pass it on",
       {Skill(E, 1, {A}, true), Skill(A, 1, {B}), Skill(B, 1)},
       {{A, 1}},
       {{obtain(E), {{E, 1}, {A, 1}, {B, -1}}}}},
      {"obtaining a one-level skill opens its children",
       {Skill(E, 1, {A}, true), Skill(A, 1)},
       {},
       {{obtain(E), {{E, 1}, {A, 0}}}}},
      {"obtaining a skill with more levels opens nothing",
       {Skill(E, 2, {A}, true), Skill(A, 1)},
       {},
       {{obtain(E), {{E, 1}, {A, -1}}}}},
      {"obtaining never lowers a level", {Skill(E, 3, {}, true)}, {{E, 2}}, {{obtain(E), {{E, 2}}}}},
      {"a level past the last opens nothing",
       {Skill(E, 1, {A}, true), Skill(A, 1)},
       {{E, 1}},
       {{levelUp(E), {{E, 2}, {A, -1}}}}},
      {"a skill without configuration never maxes",
       {Skill(E, 1, {A}, true), Skill(B, 1)},
       {},
       {{levelUp(E), {{E, 1}, {A, 0}}}, {levelUp(A), {{A, 1}}}}},
      {"a cycle in the content ends",
       {Skill(E, 1, {A}, true), Skill(A, 1, {B}), Skill(B, 1, {A})},
       {{A, 1}, {B, 1}},
       {{levelUp(E), {{E, 1}, {A, 1}, {B, 1}}}}},
  };
  for (const Case& c : cases) {
    SkillsWorld world;
    world.tree = Tree(c.tree);
    SkillsService& service = world.Start();
    // SetSkillLevel writes the level and opens no children. That is what lets a case begin with a
    // maxed skill whose child is still locked.
    for (const auto& [skill, level] : c.before) service.SetSkillLevel(skill, level);
    // The steps of a case build on each other over the same service.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i].act(service);
      for (const auto& [skill, level] : c.steps[i].expected)
        EXPECT_EQ(service.GetSkillLevel(skill), level)
            << c.name << ", step " << i << ", " << game::SkillNameText(skill);
    }
  }
}

TEST(SkillsServiceTest, GainsRaiseTheEventAndReportTheOwnedCount) {
  SkillsWorld w;
  w.tree = Tree({Skill(S::Evasion, 2, {S::AirCombo}, true), Skill(S::AirCombo, 1)});
  SkillsService& service = w.Start();
  // Raises Evasion from 0 to 1, and the purchase below takes it to 2, its last level.
  service.LevelUpSkill(S::Evasion);
  service.PurchaseSkill(S::Evasion);
  service.ObtainSkill(S::AirCombo);        // no event
  service.SetSkillLevel(S::WebStrike, 0);  // no analytics at 0
  // Obtaining AirCombo and setting WebStrike to 0 leave no trace in this list.
  EXPECT_EQ(w.levelUps, (std::vector<std::pair<S, int>>{{S::Evasion, 1}, {S::Evasion, 2}}));
  const auto purchases = w.sink.Events("SkillPurchase");
  // The three records come from the level-up, the purchase and the obtaining.
  ASSERT_EQ(purchases.size(), 3u);
  EXPECT_EQ(purchases[0].params, (engine::AnalyticsParams{{"SkillName", "Evasion"}, {"Count", 1}}));
  // Count is the number of owned skills and not a level: Evasion at level 2 counts once, and
  // AirCombo makes it two.
  EXPECT_EQ(purchases[2].params, (engine::AnalyticsParams{{"SkillName", "AirCombo"}, {"Count", 2}}));
  EXPECT_TRUE(service.HasAnySkill());
  // Both configured skills are at their last level here, and that alone does not make all skills
  // purchased.
  EXPECT_FALSE(service.AllSkillsPurchased());
}

TEST(SkillsServiceTest, ALentSkillFightsAtLevelOneAndGoesBackAfterTheLevel) {
  SkillsWorld w;
  w.tree = Tree({Skill(S::Evasion, 1, {S::AirCombo}, true), Skill(S::AirCombo, 2), Skill(S::WebStrike, 1)});
  SkillsService& service = w.Start();
  service.LevelUpSkill(S::Evasion);  // opens AirCombo

  // AirCombo is open at 0 and WebStrike is locked at -1, so both kinds can be lent. The difference
  // matters only when they are taken back.
  ASSERT_TRUE(service.UnlockSkillForTrying(S::AirCombo));
  ASSERT_TRUE(service.UnlockSkillForTrying(S::WebStrike));
  EXPECT_EQ(service.GetSkillLevel(S::AirCombo), 1);
  // While lent, a skill answers as purchased, yet the count below leaves it out.
  EXPECT_TRUE(service.IsSkillPurchased(S::WebStrike));
  EXPECT_EQ(service.GetPurchasedSkillsCount(), 1);  // only Evasion is really owned
  // Lending raises the level-up event like a real gain.
  EXPECT_EQ(w.levelUps.back(), (std::pair<S, int>{S::WebStrike, 1}));
  w.world.Step();  // saved on the frame after the change
  // The lent level is kept in a store of its own, apart from the owned levels.
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("AirCombo_temporarySkills"), 1);

  // Lending an owned or an already lent skill would overwrite (and later lose) its level.
  EXPECT_FALSE(service.UnlockSkillForTrying(S::Evasion));
  // A refused second lending must not list the skill twice, which the next line checks.
  EXPECT_FALSE(service.UnlockSkillForTrying(S::AirCombo));
  EXPECT_EQ(service.SkillsToTry(), (std::vector<S>{S::AirCombo, S::WebStrike}));
  EXPECT_EQ(service.GetSkillLevel(S::Evasion), 1);

  // Taken before the skills go back, to show that taking them back raises no event.
  const std::size_t events = w.levelUps.size();
  service.RemoveSkillsForTrying();
  EXPECT_EQ(service.GetSkillLevel(S::AirCombo), 0);    // a purchased, maxed parent opened it
  EXPECT_EQ(service.GetSkillLevel(S::WebStrike), -1);  // nothing opened it
  w.world.Step();
  // The value in the temporary store is locked again even for AirCombo, whose visible level is 0.
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("AirCombo_temporarySkills"), -1);
  EXPECT_TRUE(service.SkillsToTry().empty());
  EXPECT_EQ(w.levelUps.size(), events);
}

TEST(SkillsServiceTest, BuyingALentSkillGivesTheFirstLevelAndEndsTheLending) {
  SkillsWorld w;
  w.tree = Tree({Skill(S::Evasion, 1, {}, true), Skill(S::AirCombo, 3)});
  SkillsService& service = w.Start();
  ASSERT_TRUE(service.UnlockSkillForTrying(S::AirCombo));
  // The visible level is already 1 from the lending, but the purchase counts from the real level,
  // so the result is 1 and not 2.
  service.PurchaseSkill(S::AirCombo);
  EXPECT_EQ(service.GetSkillLevel(S::AirCombo), 1);  // not a free second level
  EXPECT_TRUE(service.SkillsToTry().empty());
  // The lending ended with the purchase, so there is nothing left to take back and the bought
  // level stays.
  service.RemoveSkillsForTrying();
  EXPECT_EQ(service.GetSkillLevel(S::AirCombo), 1);

  ASSERT_TRUE(service.UnlockSkillForTrying(S::Evasion));
  // ObtainSkill has to end the lending as well; otherwise the removal on the next line would take
  // the bought level away.
  service.ObtainSkill(S::Evasion);  // bought on an offer card while lent
  service.RemoveSkillsForTrying();
  EXPECT_EQ(service.GetSkillLevel(S::Evasion), 1);
  // Both skills now count as owned, which neither did while it was only lent.
  EXPECT_EQ(service.GetPurchasedSkillsCount(), 2);
}

TEST(SkillsServiceTest, ALendingNeverOutlivesTheRun) {
  SkillsWorld w;
  w.tree = Tree({Skill(S::Evasion, 1, {S::AirCombo}, true), Skill(S::AirCombo, 2)});
  w.Start().LevelUpSkill(S::Evasion);
  ASSERT_TRUE(w.service->UnlockSkillForTrying(S::AirCombo));
  // The frame saves the lending, so the next start really finds a lent skill in the data and has
  // to clear it.
  w.world.Step();
  // The run ends without the level being completed; the next start takes the skill back.
  SkillsService& next = w.Start();
  EXPECT_EQ(next.GetSkillLevel(S::Evasion), 1);
  // AirCombo returns to 0 and not to -1, because its only parent, Evasion, is owned at its last
  // level.
  EXPECT_EQ(next.GetSkillLevel(S::AirCombo), 0);
  EXPECT_TRUE(next.SkillsToTry().empty());
  EXPECT_EQ(next.GetPurchasedSkillsCount(), 1);
}

// The level after a lending is worked out from the tree and is not a remembered earlier value.
TEST(SkillsServiceTest, ATakenBackSkillIsOpenExactlyWhenTheTreeWouldOpenItWithoutTheLending) {
  struct Case {
    const char* name;
    std::vector<S> owned;  // maxed before the lending
    S lent;
    int after;
  };
  // Evasion (initial) opens AirCombo; Evasion and WebStrike together open FatalityMelee.
  const Case cases[] = {{"the initial skill", {}, S::Evasion, 0},
                        {"a child of a maxed parent", {S::Evasion}, S::AirCombo, 0},
                        {"a child of a parent not owned", {}, S::AirCombo, -1},
                        {"one of two parents maxed", {S::Evasion}, S::FatalityMelee, -1},
                        {"both parents maxed", {S::Evasion, S::WebStrike}, S::FatalityMelee, 0},
                        {"a skill outside every parent", {}, S::PowerStrike, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillsWorld w;
    w.tree = Tree({Skill(S::Evasion, 1, {S::AirCombo, S::FatalityMelee}, true), Skill(S::AirCombo, 2),
                   Skill(S::WebStrike, 1, {S::FatalityMelee}), Skill(S::FatalityMelee, 1), Skill(S::PowerStrike, 1)});
    SkillsService& service = w.Start();
    // Because this opens no children, AirCombo is still at -1 when it is lent in the second case,
    // and yet it must come back as 0. For FatalityMelee one maxed parent gives -1 and two give 0.
    for (S skill : c.owned) service.SetSkillLevel(skill, 1);
    ASSERT_TRUE(service.UnlockSkillForTrying(c.lent));
    service.RemoveSkillsForTrying();
    EXPECT_EQ(service.GetSkillLevel(c.lent), c.after);
  }
}

// ObtainSkill raises a skill to level 1 at least: AirCombo stays at 3, while Evasion goes from 0
// to 1.
TEST(SkillsServiceTest, ObtainingNeverLowersAHigherLevel) {
  SkillsWorld w;
  w.tree = Tree({Skill(S::Evasion, 1, {}, true), Skill(S::AirCombo, 3)});
  SkillsService& service = w.Start();
  service.SetSkillLevel(S::AirCombo, 3);
  service.ObtainSkill(S::AirCombo);
  EXPECT_EQ(service.GetSkillLevel(S::AirCombo), 3);
  service.ObtainSkill(S::Evasion);
  EXPECT_EQ(service.GetSkillLevel(S::Evasion), 1);
}

TEST(SkillsServiceTest, LevelsGoDownToLockedAndNoFurther) {
  SkillsWorld w;
  w.tree = Tree({Skill(S::Evasion, 3, {}, true)});
  SkillsService& service = w.Start();
  service.SetSkillLevel(S::Evasion, 1);
  // Starting from 1, the four calls give 0, -1, -1 and -1, so the last two run against the lower
  // limit.
  for (int i = 0; i < 4; ++i) service.RemoveSkill(S::Evasion);
  EXPECT_EQ(service.GetSkillLevel(S::Evasion), -1);
  // A level below -1 is stored as -1 and not refused.
  service.SetSkillLevel(S::Evasion, -7);
  EXPECT_EQ(service.GetSkillLevel(S::Evasion), -1);
  service.SetSkillLevel(S::Evasion, 2);
  // The start value depends on the skill: it is 0 here because Evasion is the initial one.
  service.SetSkill(SkillsService::SkillId(S::Evasion), S::Evasion);  // back to the start value
  EXPECT_EQ(service.GetSkillLevel(S::Evasion), 0);
}

// The order is a breadth-first walk from the initial skill, with children in the order in which
// their parent lists them.
TEST(SkillsServiceTest, TheTreeListsSkillsRowByRowOnceEach) {
  const S E = S::Evasion, A = S::AirCombo, B = S::WebStrike, C = S::PowerStrike, D = S::YankEnemy, F = S::ThrowEnemy,
          G = S::FatalityMelee;
  struct Case {
    const char* name;
    std::vector<game::SkillConfiguration> tree;
    std::vector<S> order;
  };
  // In the first case Evasion gives AirCombo and WebStrike, and AirCombo then gives PowerStrike
  // and YankEnemy. WebStrike adds only ThrowEnemy and FatalityMelee, since YankEnemy is already
  // listed. FatalityMelee has no configuration and still appears. In the last case the walk starts
  // at Evasion, so the configured AirCombo is never reached.
  const std::vector<Case> cases = {
      {"rows, a diamond and an unconfigured leaf",
       {Skill(E, 1, {A, B}, true), Skill(A, 1, {C, D}), Skill(B, 1, {D, F, G}), Skill(C, 1), Skill(D, 1, {F}),
        Skill(F, 1)},
       {E, A, B, C, D, F, G}},
      {"a cycle back to the root", {Skill(E, 1, {A}, true), Skill(A, 1, {B}), Skill(B, 1, {E, A})}, {E, A, B}},
      {"a root without configuration", {Skill(A, 1)}, {E}},
  };
  for (const Case& c : cases) {
    SkillsWorld world;
    world.tree = Tree(c.tree);
    // The returned order also shows that the walk ends: in the cycle case WebStrike points back to
    // both skills above it.
    EXPECT_EQ(world.Start().GetSkillTree(), c.order) << c.name;
  }
}
