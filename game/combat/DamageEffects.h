#pragma once
// What a hit shows and plays: slow motion, zoom, camera shake, the animation variants of the
// victim, the hit effect and the sounds. Tunable: the number and flag fields can be overridden
// from remote JSON by name. The three selectors are shared between a description and its
// copies.

#include <memory>

#include "game/effects/EffectSelector.h"
#include "game/foundation/config/TunableSettings.h"
#include "game/foundation/sound/SoundSelector.h"
#include "game/core/HumanBodyBones.h"
#include "game/units/SlowMotionSettings.h"
#include "game/units/ZoomSettings.h"

namespace game {

struct DamageEffects : TunableSettings<DamageEffects> {
  bool slowMotion = false;
  SlowMotionSettings slowMotionConfig;
  ZoomSettings zoom;
  float shakeCamera = 0;
  int knockDownAnimationIndex = 0;
  int standUpAnimationIndex = 0;
  int evasionIndex = -1;
  int defenceIndex = -1;
  int hitAnimationIndex = -1;
  int deathAnimationIndex = -1;
  HumanBodyBones targetBone{};
  bool showFX = true;
  std::shared_ptr<EffectSelector> effect = std::make_shared<EffectSelector>("hitEffect");
  std::shared_ptr<SoundSelector> sound = std::make_shared<SoundSelector>();
  std::shared_ptr<SoundSelector> soundMiss = std::make_shared<SoundSelector>();

  DamageEffects() = default;
  // The copy of a hand-over: numbers, flags and bone copied, slow motion and zoom settings as
  // new copies, the selectors shared.
  DamageEffects(const DamageEffects&) = default;
  DamageEffects& operator=(const DamageEffects&) = default;

  static const engine::FieldTable<DamageEffects>& JsonFields();
};

}  // namespace game
