#pragma once
// A timed way for an enemy to move while it waits for its turn to attack (the controller
// draws one from its tactic lists, steps it once per tree update and draws anew when it is
// finished).
// - Move(): the first call only starts it (Running, complete time = now + duration); each
//   later call marks it Success once now >= the complete time, then still runs its step
//   (OnMove) that same call, then turns the enemy to its target when lookAtTarget is set.
// - Stop(): the enemy stands, when its state is one it moves in. IsFinished: Success or Failed.
// - MockMoveStrategy stands in when there is none: always finished, does nothing.
// Helpers for the strategies: points are clamped into the level (x into the horizontal
// borders and z into the depth band, each narrowed by the enemy's radius; an axis whose two
// borders are equal, no level set, is left alone); walking to a point uses the settings'
// speed, stop radius 0.3 and walking pace; a missing target stops the enemy.

#include <cstddef>

#include "engine/core/BlockPool.h"
#include "engine/math/Vector3.h"
#include "game/core/SkillType.h"
#include "game/enemies/WaitTacticSettings.h"

namespace game {

class AbstractUnit;
class EnemyController;

class IEnemyMoveStrategy {
 public:
  virtual ~IEnemyMoveStrategy() = default;
  // An enemy draws a new strategy at every tactic change: their blocks are recycled.
  static void* operator new(std::size_t bytes) { return engine::BlockPool::Allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { engine::BlockPool::Deallocate(block, bytes); }
  virtual SkillStatus Status() const = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Move() = 0;
  virtual bool IsFinished() const = 0;
};

class MockMoveStrategy : public IEnemyMoveStrategy {
 public:
  SkillStatus Status() const override { return SkillStatus::Success; }
  void Start() override {}
  void Stop() override {}
  void Move() override {}
  bool IsFinished() const override { return true; }
};

class AbstractEnemyMoveStrategy : public IEnemyMoveStrategy {
 public:
  AbstractEnemyMoveStrategy(EnemyController& enemy, const MoveSettings& settings);

  SkillStatus Status() const override { return _status; }
  void Start() override;
  void Stop() override;
  void Move() override;
  bool IsFinished() const override { return _status == SkillStatus::Success || _status == SkillStatus::Failed; }

  float duration = 0;
  float startTime = 0;
  float completeTime = 0;
  bool lookAtTarget = false;

 protected:
  virtual void OnMove() = 0;
  virtual void OnStart() {}

  AbstractUnit* Target() const;
  bool TargetOnGround() const;
  bool WalkTo(engine::Vector3 point) const;
  void Stand() const;
  float Radius() const;
  engine::Vector3 ClampIntoLevel(engine::Vector3 point) const;

  EnemyController& enemy;
  float moveSpeed = -1;
  SkillStatus _status = SkillStatus::Inactive;
};

class IdleStrategy : public AbstractEnemyMoveStrategy {
 public:
  using AbstractEnemyMoveStrategy::AbstractEnemyMoveStrategy;

 protected:
  void OnMove() override { Stop(); }
};

}  // namespace game
