// The skill finders: the windows ahead and behind (bounds included), the state filter, the
// pick rules (nearest in depth for the target finder and the web shot, smallest front-edge x
// for the reaction finder), the unit-in-between ray, and where a jump is headed.
//
// The scene: the hero at x = 0 facing Right (toward -x); every unit gets a capsule radius of
// 0.25, so the hero's front edge is -0.25 and a range (0, 1.5) ahead reaches -1.75.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/skills/targeting/TargetFinder.h"
#include "game/skills/targeting/TargetPositionProvider.h"
#include "game/skills/targeting/UnitWithReactionFinder.h"
#include "game/skills/targeting/WebTargetFinder.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitState.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;

namespace {

constexpr DIRECTION Left = DIRECTION::Left;
constexpr DIRECTION Right = DIRECTION::Right;

// Stands in for the level's borders: a test writes the span into the public field and the finders
// read it through the interface. The other methods do nothing, as these tests need the horizontal
// axis alone.
class Borders : public IGameBordersService {
 public:
  // The x component is the left border and y the right one, so x is the larger number: {5, -1} is
  // a stage from x = 5 down to x = -1.
  engine::Vector2 horizontal;
  engine::Vector2 HorizontalAxis() const override { return horizontal; }
  engine::Vector2 VerticalAxis() const override { return {}; }
  void SetVerticalAxis(engine::Vector2) override {}
  void InitLevel(std::shared_ptr<ILevelManager>) override {}
};

// A reaction manager that reports the given reactions as running.
class ScriptedReactions : public IUnitReactionManager {
 public:
  explicit ScriptedReactions(std::vector<ReactionType> running) : _running(std::move(running)) {}
  engine::Event<ReactionType, SkillStatus>& ReactionSwitchState() override { return _switch; }
  // Stays empty even when types are reported as running. Only ActiveReactionTypes and
  // HasActiveReactions carry the script, so code that walks this list would see no reaction.
  const std::vector<std::pair<ReactionType, IUnitReaction*>>& Reactions() const override { return _none; }
  std::vector<ReactionType> ActiveReactionTypes() const override { return _running; }
  bool HasActiveReactions() const override { return !_running.empty(); }
  void InterruptAll() override {}
  void TryStart(ReactionType, const DamageObjectPtr&) override {}
  void TryStart(const std::vector<UnitReactionDataPtr>&) override {}
  IUnitReaction* GetReaction(ReactionType) const override { return nullptr; }

 private:
  std::vector<ReactionType> _running;
  engine::Event<ReactionType, SkillStatus> _switch;
  std::vector<std::pair<ReactionType, IUnitReaction*>> _none;
};

// One dummy's place on the floor. The default facing suits units ahead of a hero who faces Right:
// at negative x, a unit facing Left looks back at the hero, so its front edge is x + 0.25. A unit
// placed at positive x needs Right to face the hero, which makes its front edge x - 0.25.
struct Spot {
  float x;
  float z = 0;
  DIRECTION facing = Left;
};

// Builds the stage, the hero and one dummy per spot, in the order of the spots. That order
// matters: expected results are indices into it, and a tie in depth goes to the earlier dummy.
struct FinderWorld {
  combat_test::CombatTestWorld w;
  PlayerController* hero = nullptr;
  std::vector<DummyEnemy*> dummies;

  explicit FinderWorld(const std::vector<Spot>& spots, DIRECTION heroFacing = Right) {
    w.Stage();
    hero = w.Hero({0, 0, 0}, heroFacing);
    hero->Capsule()->radius = 0.25f;
    // Sets the depth limit to 1, so the cases below use 0.8 and 0.9 as depths within reach and 1.5
    // as one beyond it.
    hero->StatsManager()->StaticStats.AddStat(Stat(StaticStatsUtility::HIT_Z_RANGE, 1));
    for (const Spot& s : spots) {
      DummyEnemy* dummy = w.Enemy({s.x, 0, s.z}, s.facing);
      dummy->Capsule()->radius = 0.25f;
      dummies.push_back(dummy);
    }
    // These steps come before the direction is set, so that a hero meant to face Left is turned
    // after its locomotion has started, not before.
    w.Steps(2);
    hero->Movement()->SetDirection(heroFacing);  // the hero's locomotion starts facing Right
    w.Steps(1);
  }
  CombatManager* Hub() const { return combat_test::CombatTestWorld::Hub(hero); }
  // The empty state list with an excluding filter rules out no state, so a finder made here
  // selects by position and by standing on the ground. Tests of the state filter build their own
  // finder.
  TargetFinder Finder(engine::Vector2 range = {0, 1.5f}, bool forwardOnly = true, bool rangeSkill = false) const {
    return TargetFinder(Hub(), range, forwardOnly, true, rangeSkill, false, {});
  }
  // The index of `unit` among the dummies; -1 for none.
  int IndexOf(AbstractUnit* unit) const {
    // A null unit matches no dummy and also gives -1, so a search that finds nothing can be
    // compared with the expected index directly.
    for (std::size_t i = 0; i < dummies.size(); ++i)
      if (dummies[i] == unit) return static_cast<int>(i);
    return -1;
  }
  // Replaces the dummy's whole reaction manager, so a second call discards the reactions of the
  // first instead of adding to them.
  void Running(DummyEnemy* dummy, std::vector<ReactionType> reactions) {
    combat_test::CombatTestWorld::Hub(dummy)->SetReactionManager(std::make_unique<ScriptedReactions>(std::move(reactions)));
  }
};

}  // namespace

// ---- TargetFinder ----------------------------------------------------------------------------

struct WindowCase {
  const char* name;
  std::vector<Spot> spots;
  bool forwardOnly;
  bool rangeSkill;
  int expected;  // index of the dummy found; -1 none
};

TEST(TargetFinderTest, SearchesAheadThenBehindWithinTheWindowAndTheDepth) {
  // Front edges decide the bounds. At x = -2.0 the edge is -2.0 + 0.25 = -1.75, exactly on the far
  // bound; at -2.02 it is -1.77 and outside. In the two-sided case the unit behind has depth 0
  // against 0.8 ahead, yet the one ahead wins, because the rear is searched only when the front
  // yields nobody. With depths 0.9 and 0.4 the second is chosen although it is farther along x.
  const std::vector<WindowCase> cases = {
      {"front edge exactly on the far bound", {{-2.0f}}, true, false, 0},
      {"front edge just beyond the far bound", {{-2.02f}}, true, false, -1},
      {"behind, forward only", {{1.0f, 0, Right}}, true, false, -1},
      {"behind, both sides", {{1.0f, 0, Right}}, false, false, 0},
      {"ahead wins over a nearer depth behind", {{1.0f, 0, Right}, {-1.0f, 0.8f}}, false, false, 1},
      {"equal depth distance keeps the first", {{-1.0f, 0.5f}, {-1.5f, -0.5f}}, true, false, 0},
      {"the nearest in depth", {{-1.0f, 0.9f}, {-1.5f, 0.4f}}, true, false, 1},
      {"beyond hitZRange", {{-1.0f, 1.5f}}, true, false, -1},
      {"a range skill has no depth limit", {{-1.0f, 1.5f}}, true, true, 0},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps units of earlier cases out of the search.
    FinderWorld f(c.spots);
    TargetFinder finder = f.Finder({0, 1.5f}, c.forwardOnly, c.rangeSkill);
    EXPECT_EQ(f.IndexOf(finder.Find()), c.expected);
  }
}

TEST(TargetFinderTest, TheStateFilterAdmitsTheListedStatesOrAllOthers) {
  struct Row {
    std::vector<UNITSTATE> states;
    bool include;
    UNITSTATE state;
    bool admitted;
  };
  // The flag gives the list its meaning: true admits only the listed states, false admits all but
  // those. An empty list therefore admits nobody in the first form and everybody in the second.
  const std::vector<Row> rows = {
      {{}, true, UNITSTATE::IDLE, false},  // an empty list that includes admits nobody
      {{}, false, UNITSTATE::KNOCKDOWN, true},
      {{UNITSTATE::HIT}, true, UNITSTATE::HIT, true},
      {{UNITSTATE::HIT}, true, UNITSTATE::IDLE, false},
      {{UNITSTATE::KNOCKDOWN}, false, UNITSTATE::KNOCKDOWN, false},
      {{UNITSTATE::KNOCKDOWN}, false, UNITSTATE::HIT, true},
  };
  FinderWorld f({Spot{-1.0f}});
  DummyEnemy* dummy = f.dummies[0];
  for (const Row& r : rows) {
    // No frame is stepped between setting the state and the checks, so nothing in the simulation
    // can move the dummy on to another state first.
    dummy->State()->State(r.state);
    TargetFinder finder(f.Hub(), {0, 1.5f}, true, true, false, r.include, r.states);
    EXPECT_EQ(finder.PassesStateFilter(dummy), r.admitted) << UnitStateName(r.state);
    // The same answer is required from the full search, which shows that Find applies the filter.
    // The dummy's position is valid in each row, so only the state can make it fail.
    EXPECT_EQ(finder.Find() == dummy, r.admitted) << UnitStateName(r.state);
  }
}

TEST(TargetFinderTest, AKeptTargetStaysWhileValidAndIsReplacedOnceItIsNot) {
  FinderWorld f({{-1.0f}, {-1.5f, 0.5f}});
  DummyEnemy* first = f.dummies[0];
  DummyEnemy* second = f.dummies[1];
  TargetFinder finder = f.Finder();
  // Find has not been called here: asking the finder for its target is enough to get one.
  ASSERT_TRUE(finder.HasTarget());
  EXPECT_EQ(finder.Target(), first);

  // Still valid though no longer the best: kept.
  finder.Target(second);
  EXPECT_EQ(finder.Target(), second);

  // In the air while grounded targets are required: a new search.
  second->transform().setPosition({-1.5f, 3, 0.5f});
  f.w.Steps(1);
  EXPECT_EQ(finder.Target(), first);

  // Dead: a new search, and nobody is left in reach on the ground.
  first->Health()->SetCurrentHp(0);
  // Only the health changes and no frame is stepped, so validity is checked at the moment of the
  // call. The second dummy is still in the air, which leaves no replacement.
  EXPECT_FALSE(finder.HasTarget());
  EXPECT_EQ(finder.Target(), nullptr);
}

TEST(TargetFinderTest, AUnitOutsideTheStageIsNoTarget) {
  // The centre is at -1.2, the front edge at -0.95 and the back edge at -1.45. A border at -1.0
  // rejects the unit though its front edge is inside, and one at -1.4 accepts it though its back
  // edge is outside, so the centre decides.
  FinderWorld f({Spot{-1.2f}});
  Borders borders;
  borders.horizontal = {5, -1.0f};  // the left border lies at the larger x
  f.hero->Construct(&borders);
  EXPECT_EQ(f.Finder().Find(), nullptr);
  // Changed in place without another Construct: the hero refers to this same object, and the next
  // search sees the new border.
  borders.horizontal = {5, -1.4f};
  EXPECT_EQ(f.Finder().Find(), f.dummies[0]);
}

// ---- UnitWithReactionFinder ------------------------------------------------------------------

TEST(UnitWithReactionFinderTest, OnlyUnitsInASearchedReactionAreFound) {
  FinderWorld f({Spot{-1.0f}});
  UnitWithReactionFinder finder(f.hero, {ReactionType::Stun, ReactionType::WebDisable}, 1, 2, true, true);
  EXPECT_EQ(finder.Find(), nullptr);
  f.Running(f.dummies[0], {ReactionType::Hit});
  EXPECT_EQ(finder.Find(), nullptr);
  // One match among the running reactions is enough; the unlisted Hit beside it does not matter,
  // nor does the absence of Stun.
  f.Running(f.dummies[0], {ReactionType::Hit, ReactionType::WebDisable});
  EXPECT_EQ(finder.Find(), f.dummies[0]);
  f.dummies[0]->Health()->SetCurrentHp(0);
  EXPECT_EQ(finder.Find(), nullptr) << "a dead unit is never found";
}

TEST(UnitWithReactionFinderTest, TakesTheSmallestFrontEdgeXWhateverTheFacing) {
  {
    SCOPED_TRACE("facing Right: the farther one");
    // The front edges are -0.75 and -1.35, so the second dummy has the smaller x. Both are 0.4 off
    // in depth, on opposite sides, so depth cannot settle the choice.
    FinderWorld f({{-1.0f, 0.4f}, {-1.6f, -0.4f}}, Right);
    for (DummyEnemy* d : f.dummies) f.Running(d, {ReactionType::Stun});
    UnitWithReactionFinder finder(f.hero, {ReactionType::Stun}, 1, 2, true, true);
    EXPECT_EQ(finder.Find(), f.dummies[1]);
  }
  {
    SCOPED_TRACE("facing Left: the nearer one");
    // Mirrored, the front edges are 0.75 and 1.35. The smallest x now belongs to the nearer dummy,
    // so the same rule gives the opposite result in terms of distance.
    FinderWorld f({{1.0f, 0.4f, Right}, {1.6f, -0.4f, Right}}, Left);
    for (DummyEnemy* d : f.dummies) f.Running(d, {ReactionType::Stun});
    UnitWithReactionFinder finder(f.hero, {ReactionType::Stun}, 1, 2, true, true);
    EXPECT_EQ(finder.Find(), f.dummies[0]);
  }
}

TEST(UnitWithReactionFinderTest, AUnitStandingInBetweenHidesTheOneBehindIt) {
  // Both dummies share the hero's depth, which puts the first one squarely on the line to the
  // second.
  FinderWorld f({{-1.0f}, {-2.0f}});
  for (DummyEnemy* d : f.dummies) f.Running(d, {ReactionType::Stun});
  EXPECT_TRUE(UnitWithReactionFinder::HasTargetBetween(f.hero, f.dummies[1]));
  EXPECT_FALSE(UnitWithReactionFinder::HasTargetBetween(f.hero, f.dummies[0])) << "the finder's own body is no obstacle";

  UnitWithReactionFinder throughRay(f.hero, {ReactionType::Stun}, 1, 2.5f, true, true);
  EXPECT_EQ(throughRay.Find(), f.dummies[1]) << "smallest front-edge x";
  // The last argument is false here, so units in between do block. The hidden dummy is dropped as
  // a candidate and the search goes on to the other one rather than ending with nobody.
  UnitWithReactionFinder blocked(f.hero, {ReactionType::Stun}, 1, 2.5f, true, false);
  EXPECT_EQ(blocked.Find(), f.dummies[0]);
}

// ---- WebTargetFinder -------------------------------------------------------------------------

TEST(WebTargetFinderTest, KnockedDownDeadAndGroundHitUnitsAreNoTargets) {
  const std::vector<std::pair<UNITSTATE, bool>> rows = {
      {UNITSTATE::IDLE, true},       {UNITSTATE::STUNN, true},    {UNITSTATE::HIT, true},
      {UNITSTATE::DEATH, false},     {UNITSTATE::KNOCKDOWN, false}, {UNITSTATE::KNOCKDOWNGROUNDED, false},
      {UNITSTATE::GROUNDHIT, false},
  };
  FinderWorld f({Spot{-1.0f}});
  for (const auto& [state, valid] : rows) {
    f.dummies[0]->State()->State(state);
    EXPECT_EQ(WebTargetFinder::IsTargetStateValid(f.dummies[0]), valid) << UnitStateName(state);
    // The window and the stage hold the dummy in each row, so the state alone decides whether the
    // search returns it.
    EXPECT_EQ(WebTargetFinder::FindTarget(f.hero, {0, 2}, {-10, 10}) == f.dummies[0], valid) << UnitStateName(state);
  }
}

TEST(WebTargetFinderTest, MeasuresFromTheUnitsCentreAndPicksTheNearestInDepth) {
  // Centres at -2.0 and -1.0: a window (0, 2) from the hero's x (not its front edge) holds
  // both; the second is nearer in depth.
  FinderWorld f({{-2.0f, 0.8f}, {-1.0f, -0.3f}});
  EXPECT_EQ(WebTargetFinder::FindTarget(f.hero, {0, 2}, {-10, 10}), f.dummies[1]);
  // The nearer bound now excludes the centre at -1.0, 1 m away. The centre at -2.0 lies exactly on
  // the far bound and still counts.
  EXPECT_EQ(WebTargetFinder::FindTarget(f.hero, {1.5f, 2}, {-10, 10}), f.dummies[0]);
  EXPECT_EQ(WebTargetFinder::FindTarget(f.hero, {0, 2}, {-1.5f, 10}), f.dummies[1]) << "the stage cuts the first";
  EXPECT_EQ(WebTargetFinder::FindTarget(f.hero, {0, -2}, {-10, 10}), nullptr) << "a negated range looks behind";
}

// ---- TargetPositionProvider ------------------------------------------------------------------

TEST(TargetPositionProviderTest, FollowsItsTargetAndKeepsTheLastPositionOnceItIsGone) {
  testing_support::TestWorld w;
  TargetPositionProvider fixed(engine::Vector3(1, 2, 3));
  fixed.SetOffset({0, 1, 0});
  EXPECT_EQ(fixed.Position(), engine::Vector3(1, 3, 3));

  engine::GameObject* target = w.engine().CreateGameObject("Target");
  target->transform().setPosition({4, 0, 0});
  TargetPositionProvider follow(&target->transform());
  // The offset is added to the target's position at each read: 4 - 1 = 3 here, and 6 - 1 = 5 after
  // the move.
  follow.SetOffset({-1, 0, 0});
  EXPECT_EQ(follow.Position(), engine::Vector3(3, 0, 0));
  target->transform().setPosition({6, 0, 1});
  EXPECT_EQ(follow.Position(), engine::Vector3(5, 0, 1)) << "read afresh on every call";

  w.engine().Destroy(target);
  // The step lets the destruction take effect before the provider is asked again. The position it
  // then returns comes from the previous call, made while the target still existed.
  w.StepFrames(1);
  EXPECT_EQ(follow.Position(), engine::Vector3(5, 0, 1)) << "the last position read, not the origin";
}
