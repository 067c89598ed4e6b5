#pragma once
// How an enemy waits between attacks (the "waitTactics" block of its preset's behaviour):
// two weighted lists of tactics, one drawn while it waits for its turn ("waitTacticList")
// and one right after an attack ("afterAttackTacticList"), and one settings record per
// tactic. Pairs of two floats are a min and a max.
// - EnemyWalkList: cut points "arr" in [0, 1] and one tactic name per slot ("values");
//   an empty or unsized list draws Idle; an unknown name draws Idle with a logged warning.
// - MoveSettings: "duration" (seconds), "moveSpeed" (-1: the unit's own), "lookAtTarget".
//   MoveRandomSettings adds "moveRadius", "xAxisBorder", "stayDelay"; MoveBehindSettings
//   "distance", "enemyInFrontOfPlayer"; KeepDistanceSettings "distance" (near, far) and
//   "behaviourNearWalls" ("Exit", "RunBehind", "Stay"); FakeMoveSettings "rushDistance";
//   RetreatSettings "angle" (degrees).

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"

namespace game {

enum class ENEMYWAITTACTIC { Idle = 0, MoveRandom = 1, MoveBehind = 2, KeepDistance = 3, KeepMinDistance = 4, FakeMove = 5, Retreat = 6 };
enum class BehaviourForBadPosition { Exit = 0, RunBehind = 1, Stay = 2 };

// Tactic names as content and trees spell them, in enum order.
const std::vector<std::string>& WaitTacticNames();

struct EnemyWalkList {
  std::vector<float> arr;
  std::vector<std::string> values{"Idle"};

  ENEMYWAITTACTIC Draw(engine::RandomSource& random) const;
  static const engine::FieldTable<EnemyWalkList>& JsonFields();
};

struct MoveSettings {
  engine::Vector2 duration{1, 1};
  float moveSpeed = -1;
  bool lookAtTarget = true;
  // A uniform draw in duration, anew on every call.
  float Duration(engine::RandomSource& random) const;
  static const engine::FieldTable<MoveSettings>& JsonFields();
};

struct MoveRandomSettings : MoveSettings {
  float moveRadius = 2;
  float xAxisBorder = 4;
  engine::Vector2 stayDelay{0.5f, 1};
  static const engine::FieldTable<MoveRandomSettings>& JsonFields();
};

struct MoveBehindSettings : MoveSettings {
  engine::Vector2 distance{1, 2};
  int enemyInFrontOfPlayer = 1;
  static const engine::FieldTable<MoveBehindSettings>& JsonFields();
};

struct KeepDistanceSettings : MoveSettings {
  engine::Vector2 distance{2, 3};
  BehaviourForBadPosition behaviourNearWalls = BehaviourForBadPosition::Exit;
  static const engine::FieldTable<KeepDistanceSettings>& JsonFields();
};

struct FakeMoveSettings : KeepDistanceSettings {
  engine::Vector2 rushDistance{1, 1.5f};
  static const engine::FieldTable<FakeMoveSettings>& JsonFields();
};

struct RetreatSettings : KeepDistanceSettings {
  engine::Vector2 angle{-30, 30};
  static const engine::FieldTable<RetreatSettings>& JsonFields();
};

struct WaitTacticSettings {
  EnemyWalkList waitTacticList;
  EnemyWalkList afterAttackTacticList;
  MoveSettings idle;
  MoveRandomSettings randomMove;
  MoveBehindSettings behindMove;
  KeepDistanceSettings keepDistance;
  KeepDistanceSettings keepMinDistance;
  FakeMoveSettings fakeMove;
  RetreatSettings retreat;

  ENEMYWAITTACTIC waitTactic(engine::RandomSource& random) const { return waitTacticList.Draw(random); }
  ENEMYWAITTACTIC waitAttackTactic(engine::RandomSource& random) const { return afterAttackTacticList.Draw(random); }
  static const engine::FieldTable<WaitTacticSettings>& JsonFields();
};

}  // namespace game
