/*
 * Maps each bone to its fixed text name.
 */
#include "game/core/HumanBodyBones.h"

namespace game {

const char* BoneName(HumanBodyBones bone) {
  switch (bone) {
    case HumanBodyBones::Hips: return "Hips";
    case HumanBodyBones::Chest: return "Chest";
    case HumanBodyBones::UpperChest: return "UpperChest";
    case HumanBodyBones::Head: return "Head";
    case HumanBodyBones::LeftHand: return "LeftHand";
    case HumanBodyBones::RightHand: return "RightHand";
    case HumanBodyBones::LeftFoot: return "LeftFoot";
    case HumanBodyBones::RightFoot: return "RightFoot";
  }
  // Reached only by a value outside the enumerators, which then counts as Hips, the default target
  // bone.
  return "Hips";
}

}  // namespace game
