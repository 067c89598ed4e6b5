#pragma once
// One stage of a running level (rules in AbstractLevelStage.h).

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/levels/LevelScheme.h"

namespace game {

class AbstractUnit;

class ILevelStage {
 public:
  virtual ~ILevelStage() = default;

  engine::Event<ILevelStage*> OnComplete;
  engine::Event<ILevelStage*> OnStartNext;
  engine::Event<float> OnSetProgress;

  // Lays the stage out from `position` (its start, the larger x) and makes its enemies;
  // answers where the next stage starts.
  virtual engine::Vector3 Init(Stage& stage, engine::Vector3 position, float nextStageSize) = 0;
  virtual void PrepareStage() = 0;
  virtual void StartStage(AbstractUnit* player) = 0;
  virtual void Destroy() = 0;
  virtual bool IsStarted() const = 0;
  virtual bool IsReady() const = 0;
  virtual bool IsComplete() const = 0;
  virtual float Progress() const = 0;
  // (start x, the block wall's inner face x).
  virtual engine::Vector2 Range() const = 0;
  virtual int CurrentWave() const = 0;
};

}  // namespace game
