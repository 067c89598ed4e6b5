#pragma once
// The running level: its stages' progress and the three events the game flow follows.
// OnLevelComplete never fires inside StartLevel: the fight state subscribes after the
// start, so completion always comes on a later frame.

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/reactive/ReadOnlyReactiveProperty.h"

namespace game {

class ILevelManager {
 public:
  virtual ~ILevelManager() = default;

  virtual engine::Event<>& OnLevelComplete() = 0;
  virtual engine::Event<>& OnStageComplete() = 0;
  virtual engine::Event<>& OnNextStageStart() = 0;
  // 0 to 1.
  virtual const engine::ReadOnlyReactiveProperty<float>& Progress() const = 0;
  virtual int TotalStages() const = 0;
  virtual int CompletedStages() const = 0;
  // (left border x, right border x); the left border lies at the larger x.
  virtual engine::Vector2 LevelRange() const = 0;
  virtual void StartLevel() = 0;
  // Removes the level's objects.
  virtual void DestroyLevel() = 0;
};

}  // namespace game
