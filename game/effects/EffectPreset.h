#pragma once
// How the unit animator shows one pooled effect: which effect, for how long, where (a bone
// plus an offset), turned how, scaled how, and what it stays attached to
// (AbstractUnitAnimator::PlayEffect).

#include "engine/json/FieldTable.h"
#include "engine/math/Vector3.h"
#include "game/effects/EffectSelector.h"
#include "game/core/HumanBodyBones.h"

namespace game {

struct EffectPreset {
  EffectSelector Effect;
  float Lifetime = 1;
  bool AttachToBoneRotation = false;
  bool AttachToBoneTranslation = false;
  HumanBodyBones Bone = HumanBodyBones::Hips;
  engine::Vector3 Offset;
  bool boneRotation = false;
  engine::Vector3 Rotation;  // Euler degrees
  bool setScale = false;
  engine::Vector3 Scale{1, 1, 1};

  static const engine::FieldTable<EffectPreset>& JsonFields();
};

}  // namespace game
