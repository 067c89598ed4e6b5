#pragma once
// The model's named bones, as the animator presets name them ("Hips", "UpperChest", ...).
// Hips is the first: the default target bone of a hit.

namespace game {

enum class HumanBodyBones {
  Hips = 0,
  Chest,
  UpperChest,
  Head,
  LeftHand,
  RightHand,
  LeftFoot,
  RightFoot,
};

// The bone's name in the animator presets.
const char* BoneName(HumanBodyBones bone);

}  // namespace game
