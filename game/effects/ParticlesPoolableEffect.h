#pragma once
// A pooled particle effect; a class of its own, so it gets pools of its own.

#include "game/effects/EffectPoolableElement.h"

namespace game {

class ParticlesPoolableEffect : public EffectPoolableElement {};

}  // namespace game
