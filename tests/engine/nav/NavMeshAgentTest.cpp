// Navigation strip and agent: planned paths and their status, arrival at the stopping
// distance, destinations refused outside the band, warps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavStrip.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct NavFixture : ::testing::Test {
  TestWorld world;
  NavStrip* strip = world.engine().CreateGameObject("level")->AddComponent<NavStrip>();
  GameObject* enemyAgent = world.engine().CreateGameObject("EnemyAgent");
  NavMeshAgent* agent = enemyAgent->AddComponent<NavMeshAgent>();

  NavFixture() { strip->SetBounds(20.0f, -20.0f, 1.0f, -1.0f); }  // ends in either order
  float PlanarDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

}  // namespace

TEST_F(NavFixture, PathsAreStraightAndClampedIntoTheReachableStretch) {
  strip->AddObstacle(8.0f, 10.0f);
  strip->AddObstacle(9.0f, 12.0f);  // overlaps: one obstacle from 8 to 12
  struct Case {
    const char* name;
    Vector3 from, to;
    NavMeshPathStatus status;
    Vector3 start, end;
  };
  const Case cases[] = {
      {"inside", {0, 0, 0}, {5, 2, 0.5f}, NavMeshPathStatus::Complete, {0, 0, 0}, {5, 2, 0.5f}},
      {"onto the border", {0, 0, 0}, {-20, 0, -1}, NavMeshPathStatus::Complete, {0, 0, 0}, {-20, 0, -1}},
      {"beyond x", {0, 0, 0}, {-30, 0, 0}, NavMeshPathStatus::Partial, {0, 0, 0}, {-20, 0, 0}},
      {"beyond the depth", {0, 0, 0}, {3, 0, 4}, NavMeshPathStatus::Partial, {0, 0, 0}, {3, 0, 1}},
      {"behind the obstacle", {0, 0, 0}, {15, 0, 0}, NavMeshPathStatus::Partial, {0, 0, 0}, {8, 0, 0}},
      {"inside the obstacle", {14, 0, 0}, {10, 0, 0}, NavMeshPathStatus::Partial, {14, 0, 0}, {12, 0, 0}},
      {"on the obstacle's end", {0, 0, 0}, {8, 0, 0}, NavMeshPathStatus::Complete, {0, 0, 0}, {8, 0, 0}},
      {"start off the strip", {0, 3, 5}, {2, 0, 0}, NavMeshPathStatus::Complete, {0, 3, 1}, {2, 0, 0}},
      {"start inside the obstacle", {11, 0, 0}, {18, 0, 0}, NavMeshPathStatus::Complete, {12, 0, 0}, {18, 0, 0}},
      {"not a number", {0, 0, 0}, {NAN, 0, 0}, NavMeshPathStatus::Partial, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshPath path;
    ASSERT_TRUE(strip->CalculatePath(c.from, c.to, path));
    EXPECT_EQ(path.status, c.status);
    ASSERT_EQ(path.cornerCount(), 2);
    EXPECT_EQ(path.corners[0], c.start);
    EXPECT_EQ(path.corners[1], c.end);
  }
  NavStrip* empty = world.engine().CreateGameObject("nothing")->AddComponent<NavStrip>();
  NavMeshPath path;
  EXPECT_FALSE(empty->CalculatePath({0, 0, 0}, {1, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavFixture, TheAgentStopsExactlyAtItsStoppingDistance) {
  struct Case {
    float stoppingDistance;
    float speed;
    float acceleration;
    Vector3 target;
  };
  for (const Case& c : {Case{0.0f, 3.5f, 8.0f, {-6, 0, 0.5f}}, Case{1.5f, 5.0f, 20.0f, {7, 0, -0.5f}},
                        Case{0.3f, 2.0f, 0.0f, {-1, 0, 0}}}) {
    SCOPED_TRACE(c.stoppingDistance);
    ASSERT_TRUE(agent->Warp({0, 0.5f, 0}));
    agent->stoppingDistance = c.stoppingDistance;
    agent->speed = c.speed;
    agent->acceleration = c.acceleration;
    ASSERT_TRUE(agent->SetDestination(c.target));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_NEAR(agent->remainingDistance(), PlanarDistance({0, 0, 0}, c.target), 1e-5f);

    float lastDistance = agent->remainingDistance();
    float topSpeed = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
      world.Step(1.0 / 60.0);
      const float d = agent->remainingDistance();
      ASSERT_LE(d, lastDistance + 1e-6f);        // never overshoots and comes back
      ASSERT_GE(d, c.stoppingDistance - 1e-4f);  // never passes the stopping point
      topSpeed = std::max(topSpeed, agent->velocity().Magnitude());
      lastDistance = d;
    }
    EXPECT_NEAR(agent->remainingDistance(), c.stoppingDistance, 1e-4f);
    EXPECT_NEAR(PlanarDistance(enemyAgent->transform().position(), c.target), c.stoppingDistance, 1e-4f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_LE(topSpeed, c.speed + 1e-4f);
    EXPECT_GT(topSpeed, c.speed * 0.9f);
    EXPECT_EQ(enemyAgent->transform().position().y, 0.5f);  // heights are left alone
    EXPECT_TRUE(agent->hasPath());                          // kept until reset
  }
}

TEST_F(NavFixture, ADestinationOutsideTheBandIsRefusedAndThePathKept) {
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_FALSE(agent->SetDestination({5, 0, 3}));
  EXPECT_FALSE(agent->SetDestination({25, 0, 0}));
  EXPECT_EQ(agent->destination(), Vector3(5, 0, 0));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);

  // The same point through CalculatePath clamps and reports Partial.
  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({25, 0, 3}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  EXPECT_EQ(path.corners.back(), Vector3(20, 0, 1));

  // Behind an obstacle the destination is accepted and the path is Partial.
  strip->AddObstacle(2.0f, 3.0f);
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
  EXPECT_EQ(agent->destination(), Vector3(2, 0, 0));
  world.StepSeconds(3.0);
  EXPECT_NEAR(enemyAgent->transform().position().x, 2.0f, 1e-4f);
}

TEST_F(NavFixture, WarpTeleportsAndClearsThePath) {
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  world.StepFrames(10);
  EXPECT_GT(agent->velocity().x, 0.0f);
  ASSERT_TRUE(agent->Warp({-4, 1, 0.25f}));
  EXPECT_EQ(enemyAgent->transform().position(), Vector3(-4, 1, 0.25f));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  world.StepFrames(10);
  EXPECT_EQ(enemyAgent->transform().position(), Vector3(-4, 1, 0.25f));
  ASSERT_TRUE(agent->Warp({-40, 1, 9}));  // off the strip: the nearest walkable point
  EXPECT_EQ(enemyAgent->transform().position(), Vector3(-20, 1, 1));
}

TEST_F(NavFixture, StoppedOrDetachedAgentsKeepTheirTransform) {
  agent->isStopped = true;
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  world.StepFrames(30);
  EXPECT_EQ(enemyAgent->transform().position(), Vector3::zero());
  EXPECT_EQ(agent->velocity(), Vector3::zero());

  agent->isStopped = false;
  agent->updatePosition = false;
  world.StepFrames(120);
  EXPECT_EQ(enemyAgent->transform().position(), Vector3::zero());
  EXPECT_NEAR(agent->nextPosition().x, 4.0f, 1e-4f);
  EXPECT_NEAR(agent->remainingDistance(), 0.0f, 1e-4f);

  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Invalid);
}

TEST(NavMeshAgentTest, WithoutAStripNothingMovesAndOneWarningIsLogged) {
  TestWorld w;
  auto* agent = w.engine().CreateGameObject("lost")->AddComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->SetDestination({1, 0, 0}));
  EXPECT_FALSE(agent->Warp({1, 0, 0}));
  EXPECT_EQ(w.log().Count(LogType::Warning, "no navigation strip"), 1);
}
