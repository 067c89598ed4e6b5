#pragma once
// A level wall: a box collider on the "stage" layer, solid (the level's borders, a stage's
// block wall) or a trigger (the next-stage trigger). As a trigger it runs its exit action
// once, the first time a collider of an object tagged "Player" leaves it toward lower x (the
// way into the level); leaving toward larger x, or any later exit, does nothing.

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
}

namespace game {

class TriggerWall : public engine::Component {
 public:
  TriggerWall() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  // Adds the box collider when there is none; sets trigger or solid and the size.
  void InitCollider(engine::Vector3 size, bool isTrigger);
  void SetAction(std::function<void()> action) {
    _exitAction = std::move(action);
    _fired = false;
  }
  engine::BoxCollider* trigger() const { return _trigger; }
  // Half the box's width along x (world scale).
  float HalfWidth() const;

  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::BoxCollider* _trigger = nullptr;
  std::function<void()> _exitAction;
  bool _fired = false;
};

// Makes the walls of a level: a new object with that name on "stage" holding a TriggerWall.
struct LevelWallsGenerator {
  static TriggerWall* CreateWall(const std::string& name, bool isTrigger, engine::Vector3 position,
                                 engine::Vector3 size);
};

}  // namespace game
