#pragma once
// The limbs an inverse-kinematics goal can hold.

namespace game {

enum class AvatarIKGoal {
  LeftFoot = 0,
  RightFoot = 1,
  LeftHand = 2,
  RightHand = 3,
};

}  // namespace game
