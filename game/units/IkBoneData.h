#pragma once
// One inverse-kinematics goal of a model: a target position and rotation with their weights.
// Visual only: InitAnimator records what the model's IK pass would apply.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/units/AvatarIKGoal.h"

namespace game {

class IkBoneData {
 public:
  explicit IkBoneData(AvatarIKGoal goal = AvatarIKGoal::LeftFoot) : _goal(goal) {}

  engine::Vector3 position;
  float positionWeight = 0;
  engine::Quaternion rotation = engine::Quaternion::identity();
  float rotationWeight = 0;

  AvatarIKGoal Goal() const { return _goal; }
  void SetPosition(const engine::Vector3& p, float weight) {
    position = p;
    positionWeight = weight;
  }
  void SetRotation(const engine::Quaternion& q, float weight) {
    rotation = q;
    rotationWeight = weight;
  }
  void SetAllWeights(float weight) {
    positionWeight = weight;
    rotationWeight = weight;
  }
  // The IK pass applies both weights and both targets for the goal; counted for inspection.
  void InitAnimator() { ++_applied; }
  int AppliedCount() const { return _applied; }

 private:
  AvatarIKGoal _goal;
  int _applied = 0;
};

}  // namespace game
